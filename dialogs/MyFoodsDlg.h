#pragma once
#include "foodtable/UserFoods.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

#include <QCoreApplication>
#include <cstddef>
#include <functional>

// Lists the user's own foods and removes one at a time, after asking. The
// removal itself is the caller's: m_removeFood is asked to take food `index`
// away and says whether it did; the list then shows the foods as they are.
class CMyFoodsDlg : public CDialog {
    Q_DECLARE_TR_FUNCTIONS(CMyFoodsDlg)

public:
    explicit CMyFoodsDlg(const UserFoods& foods, CWnd* pParent = nullptr);

    CString m_tablePath; // where the foods are kept, shown above the list
    std::function<bool(std::size_t index)> m_removeFood;
    CListBox m_foodList;

protected:
    void createForm(QDialog* window) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(int id) override;

private:
    void FillList(int select);
    void OnSelChange();
    void OnRemove();

    const UserFoods& m_foods;
};

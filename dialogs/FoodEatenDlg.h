#pragma once
#include "dialogs/FoodTreeSearch.h"
#include "platform/core/OleDateTime.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TreeCtrl.h"

// Picks a food from the food table, with servings, date and time of eating.
// The document owns one for its whole life and reuses it for every add and
// edit: callers set fields, run DoModal() and read the fields, which carry
// over from run to run. A cancelled run leaves exactly kCancelledTotal in
// m_totalGrams.
class CFoodEatenDlg : public CDialog {
public:
    // What a cancelled run leaves in m_totalGrams; callers test for it exactly.
    static constexpr double kCancelledTotal = -1.0;
    // The servings the dialog accepts.
    static constexpr double kMinServings = 0.0;
    static constexpr double kMaxServings = 9999.0;

    explicit CFoodEatenDlg(CWnd* pParent = nullptr);
    ~CFoodEatenDlg() override;

    CString m_foodType;
    CEdit m_servingsEdit;
    CTreeCtrl m_foodTree;
    CString m_foodName;
    double m_gramsPerServing;
    double m_totalGrams;
    double m_servings;
    COleDateTime m_date; // only its date is used
    COleDateTime m_time; // only its time of day is used
    // When set, the next show selects the food named by m_foodType and
    // m_foodName in the tree (the edit of an entry opens on its food).
    bool m_selectFoodOnShow = false;

protected:
    void createForm(QDialog* window) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnShowWindow() override;

private:
    void OnFoodSelChanged();
    void OnServingsChange();
    void OnDateTimeChange();
    void LeaveUnshowableDate();
    void UpdateTotal();
    void FillFoodTree();
    void ShowTotal();
    void SelectChosenFood();

    // Typing in the tree finds a food of any type.
    FoodTreeSearch m_treeSearch{m_foodTree};
};

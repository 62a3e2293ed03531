#pragma once
#include "platform/ui/Dialog.h"

// Shows the budget in force and takes a new one. The caller sets
// m_currentBudget, runs DoModal() and applies m_newBudget when m_result is 1.
class CBudgetDlg : public CDialog {
public:
    explicit CBudgetDlg(CWnd* pParent = nullptr);

    int m_result;       // 1 after an accepted OK, 0 otherwise
    double m_newBudget; // protein grams per day
    double m_currentBudget;

protected:
    void createForm(QDialog* window) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(int id) override;

private:
    void OnOkButton();
};

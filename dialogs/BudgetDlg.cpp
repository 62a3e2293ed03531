#include "dialogs/BudgetDlg.h"
#include "platform/ui/DataExchange.h"
#include "res/resource.h"
#include "ui_BudgetDlg.h"

namespace {
constexpr double kMinBudget = 0.0;
constexpr double kMaxBudget = 1.7e308;
} // namespace

// m_result starts as "not accepted", so a run that ends through neither OK
// nor Cancel never changes the budget.
CBudgetDlg::CBudgetDlg(CWnd* pParent)
    : CDialog(IDD_BUDGET_DIALOG, pParent), m_result(0), m_newBudget(0.0), m_currentBudget(0.0)
{
}

void CBudgetDlg::createForm(QDialog* window)
{
    Ui::BudgetDialog form;
    form.setupUi(window);
}

void CBudgetDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_NEWBUDGET, m_newBudget);
    DDV_MinMaxDouble(pDX, m_newBudget, kMinBudget, kMaxBudget);
    // The current budget is shown only. A log file can bring one that is not
    // a valid budget (NaN, infinite, negative); reading it back would then
    // refuse every OK.
    if (!pDX->m_bSaveAndValidate)
        DDX_Text(pDX, IDC_CURRENTBUDGET, m_currentBudget);
}

BOOL CBudgetDlg::OnCommand(int id)
{
    if (id == IDC_BUDGET_OK) {
        OnOkButton();
        return TRUE;
    }
    return CDialog::OnCommand(id);
}

void CBudgetDlg::OnOkButton()
{
    if (!UpdateData(TRUE))
        return;
    m_result = 1;
    EndDialog(IDOK);
}

// OK is button 1007; whatever else asks to accept goes the same way, so the
// result is never accepted without m_result saying so.
void CBudgetDlg::OnOK() { OnOkButton(); }

void CBudgetDlg::OnCancel()
{
    m_result = 0;
    CDialog::OnCancel();
}

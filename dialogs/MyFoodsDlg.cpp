/*
 * Shows the user's foods as list rows and lets one go after a question. The row number doubles as
 * the index into m_foods, so FillList() must add the rows in that order and run again after a
 * removal. OnRemove() hands the index to the m_removeFood callback and refills only when that
 * reports success; a refill ends in OnSelChange(), which allows Remove only while a row is
 * selected.
 */
#include "dialogs/MyFoodsDlg.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "res/resource.h"
#include "ui_MyFoodsDlg.h"

#include <algorithm>
#include <cstring>

namespace {
// strnlen keeps the read inside the field when its text fills all kFoodTextSize bytes without a
// closing zero.
QString fieldText(const char* field) { return toQString(CString(field, strnlen(field, kFoodTextSize))); }
} // namespace

CMyFoodsDlg::CMyFoodsDlg(const UserFoods& foods, CWnd* pParent) : CDialog(IDD_MYFOODS_DIALOG, pParent), m_foods(foods)
{
}

void CMyFoodsDlg::createForm(QDialog* window)
{
    Ui::MyFoodsDialog form;
    form.setupUi(window);
}

void CMyFoodsDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_MYFOODS_LIST, m_foodList); }

BOOL CMyFoodsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    bindListSelChange(IDC_MYFOODS_LIST, [this] { OnSelChange(); });
    FillList(0);
    return TRUE;
}

BOOL CMyFoodsDlg::OnCommand(int id)
{
    if (id == IDC_MYFOODS_REMOVE) {
        OnRemove();
        return TRUE;
    }
    return CDialog::OnCommand(id);
}

// Foods in the order of the table file, each type's together; select is the
// row to select afterwards (the last one when there are fewer).
void CMyFoodsDlg::FillList(int select)
{
    m_foodList.ResetContent();
    for (std::size_t i = 0; i < m_foods.size(); ++i) {
        const FoodRecord& food = m_foods.at(i);
        // One arg() call takes all three texts, so a "%3" inside a food's name is not filled in as
        // a place marker.
        m_foodList.AddString(toCString(
            tr("%1: %2, %3 g per serving")
                .arg(fieldText(food.ftype), fieldText(food.fname), toQString(formatControlNumber(food.pgrams)))));
    }
    const QString path = toQString(m_tablePath);
    CWnd(GetDlgItem(IDC_MYFOODS_NOTE))
        .SetWindowText(toCString(m_foods.empty() ? tr("You have no foods of your own yet. Intake > New Food adds one; "
                                                      "your foods are kept in %1.")
                                                       .arg(path)
                                                 : tr("Your own foods, kept in %1. Entries already logged keep their "
                                                      "protein grams when a food is removed.")
                                                       .arg(path)));
    // Removing row 2 of rows 0 to 2 leaves two rows, and min(2, 1) selects row 1; an empty list
    // gets -1.
    m_foodList.SetCurSel(m_foodList.GetCount() == 0 ? -1 : std::min(select, m_foodList.GetCount() - 1));
    OnSelChange();
}

void CMyFoodsDlg::OnSelChange() { CWnd(GetDlgItem(IDC_MYFOODS_REMOVE)).EnableWindow(m_foodList.GetCurSel() >= 0); }

void CMyFoodsDlg::OnRemove()
{
    const int row = m_foodList.GetCurSel();
    if (row < 0 || static_cast<std::size_t>(row) >= m_foods.size())
        return;
    const FoodRecord& food = m_foods.at(static_cast<std::size_t>(row));
    const QString question
        = tr("Remove \"%1\" (%2) from your foods?\n\nEntries already logged keep their protein grams.")
              .arg(fieldText(food.fname), fieldText(food.ftype));
    if (AfxMessageBox(toCString(question), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // An unset callback counts as a refusal, since calling an empty std::function would throw.
    if (m_removeFood && m_removeFood(static_cast<std::size_t>(row)))
        FillList(row);
}

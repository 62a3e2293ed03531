// The commands that change the log: Food Eaten, Change Budget, and editing
// or deleting the entry behind a list row.
#include "dialogs/BudgetDlg.h"
#include "foodtable/FoodTable.h"
#include "log/FormatDecimal.h"
#include "log/VoskelDoc.h"

#include <bit>
#include <cstdint>

namespace {

// The date of m_date with the time of day of m_time. A date that the pickers
// cannot show (one a file gave) comes back in both fields while neither
// picker was changed, and is kept as it is, status and all.
COleDateTime combinedDate(const CFoodEatenDlg& dialog)
{
    if (dialog.m_date.GetYear() < 0 && dialog.m_time.GetYear() < 0)
        return dialog.m_date;
    COleDateTime combined(0.0);
    combined.SetDateTime(dialog.m_date.GetYear(), dialog.m_date.GetMonth(), dialog.m_date.GetDay(),
                         dialog.m_time.GetHour(), dialog.m_time.GetMinute(), dialog.m_time.GetSecond());
    return combined;
}

// A cancelled Food Eaten run is recognised by the exact bits of its total.
bool isCancelValue(double value)
{
    return std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(CFoodEatenDlg::kCancelledTotal);
}

} // namespace

void CVoskelDoc::OnFoodEaten()
{
    m_foodDlg.m_time = COleDateTime::GetCurrentTime();
    m_foodDlg.m_date = COleDateTime::GetCurrentTime();
    m_foodDlg.DoModal();
    if (!(m_foodDlg.m_totalGrams > 0.0))
        return;
    const bool inStep = m_dateGrams.inStep(m_entries);
    m_entries.AddHead(std::make_unique<CFoodInfo>(m_foodDlg.m_foodName, m_foodDlg.m_foodType, combinedDate(m_foodDlg),
                                                  m_foodDlg.m_servings, m_foodDlg.m_totalGrams));
    m_dateGrams.addedAtHead(m_entries, inStep);
    RecalcTotals();
    UpdateAllViews(nullptr, 0, nullptr);
    SetModifiedFlag(TRUE);
}

void CVoskelDoc::OnChangeBudget()
{
    CBudgetDlg dialog(nullptr);
    dialog.m_currentBudget = m_budget;
    dialog.DoModal();
    if (dialog.m_result > 0) {
        m_budget = dialog.m_newBudget;
        RecalcTotals();
        UpdateAllViews(nullptr, 0, nullptr);
        SetModifiedFlag(TRUE);
    }
}

int CVoskelDoc::EditEntryByRow(CString foodName, CString foodType, CString dateText, CString servingsText)
{
    std::size_t index = 0;
    CFoodInfo* match = nullptr;
    for (const auto& entry : m_entries) {
        // In this order, stopping at the first difference: the texts are cheap
        // to compare, the date and servings have to be formatted first.
        if (entry->GetFoodName() == foodName && entry->GetFoodType() == foodType
            && entry->GetDate().Format("%c") == dateText && FormatDecimal(entry->GetServings(), 2) == servingsText) {
            match = entry;
            break;
        }
        ++index;
    }
    if (!match)
        return 0;

    m_foodDlg.m_foodName = foodName;
    m_foodDlg.m_foodType = foodType;
    m_foodDlg.m_date = match->GetDate();
    m_foodDlg.m_time = match->GetDate();
    // The dialog opens on the entry's own servings and its food's grams per
    // serving, so that OK at once leaves the entry as it was. A food that is
    // no longer in the table is priced from the entry itself.
    m_foodDlg.m_servings = match->GetServings();
    m_foodDlg.m_gramsPerServing = lookupProtein(foodType.c_str(), foodName.c_str());
    if (m_foodDlg.m_gramsPerServing == 0.0 && match->GetServings() > 0.0)
        m_foodDlg.m_gramsPerServing = match->GetProteinGrams() / match->GetServings();
    m_foodDlg.m_selectFoodOnShow = true;
    m_foodDlg.DoModal();
    m_foodDlg.m_selectFoodOnShow = false;

    const bool inStep = m_dateGrams.inStep(m_entries);
    if (m_foodDlg.m_totalGrams > 0.0) {
        match->Update(m_foodDlg.m_foodName, m_foodDlg.m_foodType, combinedDate(m_foodDlg), m_foodDlg.m_servings,
                      m_foodDlg.m_totalGrams);
        m_dateGrams.updated(m_entries, index, inStep);
    } else if (isCancelValue(m_foodDlg.m_totalGrams)) {
        return 1;
    } else {
        m_entries.RemoveAt(index);
        m_dateGrams.removed(m_entries, index, inStep);
    }
    RecalcTotals();
    UpdateAllViews(nullptr, 0, nullptr);
    SetModifiedFlag(TRUE);
    return 1;
}

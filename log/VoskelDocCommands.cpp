// The commands that change the log: Food Eaten, Change Budget, editing or
// deleting the entry behind a list row, and Log Again; each goes onto the
// undo stack as a command that makes its change through the changes below.
#include "dialogs/BodyWeightBudgetDlg.h"
#include "dialogs/BudgetDlg.h"
#include "foodtable/FoodTable.h"
#include "foodtable/UserFoods.h"
#include "log/BudgetCommand.h"
#include "log/EntryCommand.h"
#include "log/FormatDecimal.h"
#include "log/History.h"
#include "log/VoskelDoc.h"

#include <QSettings>

#include <bit>
#include <cmath>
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

// What an accepted edit makes of an entry. What the user left alone stays as
// the entry had it: its protein while neither the food nor the servings
// changed (the table may price the food otherwise now), and its date, to the
// fraction of a second the pickers do not show, while they show it unchanged.
CFoodInfo editedEntry(const CFoodInfo& entry, const CFoodEatenDlg& dialog)
{
    const bool sameFood = dialog.m_foodName == entry.GetFoodName() && dialog.m_foodType == entry.GetFoodType();
    const bool sameServings = dialog.m_servings == entry.GetServings();
    COleDateTime date = combinedDate(dialog);
    const COleDateTime was = entry.GetDate();
    if (date.GetStatus() == COleDateTime::valid && was.GetStatus() == COleDateTime::valid
        && date.GetYear() == was.GetYear() && date.GetMonth() == was.GetMonth() && date.GetDay() == was.GetDay()
        && date.GetHour() == was.GetHour() && date.GetMinute() == was.GetMinute()
        && date.GetSecond() == was.GetSecond())
        date = was;
    return CFoodInfo(dialog.m_foodName, dialog.m_foodType, date, dialog.m_servings,
                     sameFood && sameServings ? entry.GetProteinGrams() : dialog.m_totalGrams);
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
    m_undoStack.push(new EntryCommand(*this, 0, std::nullopt,
                                      CFoodInfo(m_foodDlg.m_foodName, m_foodDlg.m_foodType, combinedDate(m_foodDlg),
                                                m_foodDlg.m_servings, m_foodDlg.m_totalGrams)));
}

void CVoskelDoc::OnChangeBudget()
{
    CBudgetDlg dialog(nullptr);
    dialog.m_currentBudget = m_budget;
    dialog.DoModal();
    if (dialog.m_result > 0)
        m_undoStack.push(new BudgetCommand(*this, m_budget, dialog.m_newBudget));
}

// The weight and goal of the last accepted run are kept in the user's
// settings, so that the next run opens on them.
void CVoskelDoc::OnBudgetFromWeight()
{
    QSettings settings;
    CBodyWeightBudgetDlg dialog(nullptr);
    bool ok = false;
    const double weight = settings.value(QStringLiteral("bodyWeight/weight")).toDouble(&ok);
    if (ok && std::isfinite(weight) && weight > 0)
        dialog.m_weight = weight;
    dialog.m_unit = settings.value(QStringLiteral("bodyWeight/unit")).toString() == QLatin1String("lb")
        ? CBodyWeightBudgetDlg::Pounds
        : CBodyWeightBudgetDlg::Kilograms;
    const int goal = settings.value(QStringLiteral("bodyWeight/goal"), 0).toInt();
    dialog.m_goal = goal >= 0 && goal < static_cast<int>(CBodyWeightBudgetDlg::kGoals.size()) ? goal : 0;
    dialog.DoModal();
    if (dialog.m_result <= 0)
        return;
    settings.setValue(QStringLiteral("bodyWeight/weight"), dialog.m_weight);
    settings.setValue(QStringLiteral("bodyWeight/unit"),
                      dialog.m_unit == CBodyWeightBudgetDlg::Pounds ? QStringLiteral("lb") : QStringLiteral("kg"));
    settings.setValue(QStringLiteral("bodyWeight/goal"), dialog.m_goal);
    m_undoStack.push(new BudgetCommand(*this, m_budget, dialog.m_budget));
}

void CVoskelDoc::OnLogAgain(std::size_t item)
{
    const std::vector<RecentIntakes::Item>& items = recentIntakes();
    if (item >= items.size())
        return;
    const RecentIntakes::Item intake = items[item];
    if (!isLoggableAgain(intake))
        return;
    // Priced as the Food Eaten dialog prices a food chosen in its tree; a
    // food that is no longer in the table, as its own entry was.
    double gramsPerServing = lookupProtein(intake.foodType.c_str(), intake.foodName.c_str());
    if (gramsPerServing == 0.0)
        gramsPerServing = intake.proteinGrams / intake.servings;
    const double totalGrams = intake.servings * gramsPerServing;
    // What an accepted Food Eaten dialog would add nothing for.
    if (!(totalGrams > 0.0))
        return;
    // The moment as the dialog's two pickers would give it: to the second.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    COleDateTime eaten(0.0);
    eaten.SetDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(), now.GetSecond());
    m_undoStack.push(new EntryCommand(*this, 0, std::nullopt,
                                      CFoodInfo(intake.foodName, intake.foodType, eaten, intake.servings, totalGrams)));
}

void CVoskelDoc::OnLogAgainAtTime(std::size_t item)
{
    const std::vector<RecentIntakes::Item>& items = recentIntakes();
    if (item >= items.size() || !isLoggableAgain(items[item]))
        return;
    const RecentIntakes::Item intake = items[item];
    m_foodDlg.m_foodName = intake.foodName;
    m_foodDlg.m_foodType = intake.foodType;
    m_foodDlg.m_servings = intake.servings;
    // Priced as Log Again prices it.
    m_foodDlg.m_gramsPerServing = lookupProtein(intake.foodType.c_str(), intake.foodName.c_str());
    if (m_foodDlg.m_gramsPerServing == 0.0)
        m_foodDlg.m_gramsPerServing = intake.proteinGrams / intake.servings;
    m_foodDlg.m_selectFoodOnShow = true;
    OnFoodEaten();
    m_foodDlg.m_selectFoodOnShow = false;
}

void CVoskelDoc::forgetRemovedFood(std::string_view type, std::string_view name)
{
    if (m_foodDlg.m_foodType == type && m_foodDlg.m_foodName == name && !isInFoodTable(type, name)) {
        m_foodDlg.m_foodType.clear();
        m_foodDlg.m_foodName.clear();
        m_foodDlg.m_gramsPerServing = 0.0;
    }
}

bool CVoskelDoc::isLoggableAgain(const RecentIntakes::Item& item)
{
    return item.servings > 0.0 && item.servings <= CFoodEatenDlg::kMaxServings;
}

void CVoskelDoc::DeleteEntry(std::size_t index)
{
    if (index < m_entries.GetCount())
        m_undoStack.push(new EntryCommand(*this, index, *m_entries.GetAt(index), std::nullopt));
}

void CVoskelDoc::AddEntry(const CFoodInfo& entry) { m_undoStack.push(new EntryCommand(*this, 0, std::nullopt, entry)); }

void CVoskelDoc::InsertEntry(std::size_t index, const CFoodInfo& entry)
{
    m_historyKeeper.beforeEntriesChange();
    const bool inStep = m_dateGrams.inStep(m_entries);
    const bool recentInStep = m_recentIntakes.inStep(m_entries);
    if (index == 0) {
        m_entries.AddHead(std::make_unique<CFoodInfo>(entry));
        m_dateGrams.addedAtHead(m_entries, inStep);
        m_recentIntakes.addedAtHead(m_entries, recentInStep);
    } else {
        m_entries.InsertAt(index, std::make_unique<CFoodInfo>(entry));
        m_dateGrams.inserted(m_entries, index, inStep);
    }
    finishChange({Change::EntryChanged, index});
}

void CVoskelDoc::RemoveEntry(std::size_t index)
{
    m_historyKeeper.beforeEntriesChange();
    const bool inStep = m_dateGrams.inStep(m_entries);
    m_entries.RemoveAt(index);
    m_dateGrams.removed(m_entries, index, inStep);
    finishChange({Change::EntryRemoved, index});
}

void CVoskelDoc::ReplaceEntry(std::size_t index, const CFoodInfo& entry)
{
    m_historyKeeper.beforeEntriesChange();
    const bool inStep = m_dateGrams.inStep(m_entries);
    // All five fields in place, the texts shared with the command's copy.
    *m_entries.GetAt(index) = entry;
    m_dateGrams.updated(m_entries, index, inStep);
    m_recentIntakes.changedInPlace();
    finishChange({Change::EntryChanged, index});
}

void CVoskelDoc::SetBudget(double budget)
{
    m_budget = budget;
    finishChange({Change::BudgetChanged});
}

void CVoskelDoc::finishChange(Change change)
{
    RecalcTotals();
    m_changeBeingShown = change;
    UpdateAllViews(nullptr, 0, nullptr);
    m_changeBeingShown.reset();
    SetModifiedFlag(TRUE);
}

int CVoskelDoc::EditEntryByRow(CString foodName, CString foodType, CString dateText, CString servingsText)
{
    std::size_t index = 0;
    CFoodInfo* match = nullptr;
    for (const auto& entry : m_entries) {
        // In this order, stopping at the first difference: the texts are cheap
        // to compare, the date and servings have to be formatted first.
        if (entry->SharedFoodName() == foodName && entry->SharedFoodType() == foodType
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

    if (m_foodDlg.m_totalGrams > 0.0) {
        const CFoodInfo edited = editedEntry(*match, m_foodDlg);
        if (!sameRecord(edited, *match))
            m_undoStack.push(new EntryCommand(*this, index, *match, edited));
    } else if (!isCancelValue(m_foodDlg.m_totalGrams)) {
        m_undoStack.push(new EntryCommand(*this, index, *match, std::nullopt));
    }
    return 1;
}

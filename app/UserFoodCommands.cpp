#include "app/UserFoodCommands.h"
#include "dialogs/MyFoodsDlg.h"
#include "dialogs/NewFoodDlg.h"
#include "log/VoskelDoc.h"
#include "platform/ui/MessageBox.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// What adding or removing a food came to, when there is something to say.
void showOutcome(const UserFoodTable::Outcome& outcome)
{
    if (!outcome.message.empty())
        AfxMessageBox(outcome.message, outcome.done ? MB_OK | MB_ICONINFORMATION : MB_OK | MB_ICONERROR);
}

} // namespace

void UserFoodCommands::load()
{
    if (!CVoskelDoc::isFoodTableNeeded())
        return;
    m_userFoods.load(UserFoodTable::defaultPath());
    // The trace is for whoever watches standard output: show it now, not at exit.
    std::fflush(stdout);
}

void UserFoodCommands::OnNewFood()
{
    CNewFoodDlg dialog(nullptr);
    // A food that cannot be saved is offered again as it was typed, until it
    // is saved or the user gives up.
    for (;;) {
        dialog.m_result = 0;
        dialog.DoModal();
        if (dialog.m_result != 1)
            return;
        const std::optional<double> servingGrams
            = std::isnan(dialog.m_servingGrams) ? std::nullopt : std::optional<double>(dialog.m_servingGrams);
        const UserFoodTable::Outcome outcome = m_userFoods.add(dialog.record(), servingGrams);
        showOutcome(outcome);
        if (outcome.done)
            return;
    }
}

void UserFoodCommands::OnMyFoods(CVoskelDoc* log)
{
    CMyFoodsDlg dialog(m_userFoods.foods(), nullptr);
    dialog.m_tablePath = toCString(m_userFoods.path());
    dialog.m_removeFood = [this, log](std::size_t index) {
        const FoodRecord food = m_userFoods.foods().at(index);
        const UserFoodTable::Outcome outcome = m_userFoods.remove(index);
        showOutcome(outcome);
        if (outcome.done && log)
            log->forgetRemovedFood(food.ftype, food.fname);
        return outcome.done;
    };
    dialog.DoModal();
}

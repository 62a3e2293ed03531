#include "app/LogMenuItems.h"
#include "log/FormatDecimal.h"
#include "log/ShownName.h"
#include "log/VoskelDoc.h"
#include "platform/ui/CmdUI.h"
#include "res/resource.h"

#include <algorithm>

namespace {

// A text shown in a menu item as it stands: an ampersand in it marks no key.
QString literally(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

} // namespace

std::vector<LogMenuItems::Item> LogMenuItems::items()
{
    std::vector<Item> items;
    items.push_back({ID_EDIT_UNDO, [](CVoskelDoc& log, CCmdUI& ui) {
                         const QUndoStack& undoStack = log.undoStack();
                         ui.Enable(undoStack.canUndo());
                         ui.SetText(undoStack.canUndo() ? tr("&Undo %1\tCtrl+Z").arg(literally(undoStack.undoText()))
                                                        : tr("&Undo\tCtrl+Z"));
                     }});
    items.push_back({ID_EDIT_REDO, [](CVoskelDoc& log, CCmdUI& ui) {
                         const QUndoStack& undoStack = log.undoStack();
                         ui.Enable(undoStack.canRedo());
                         ui.SetText(undoStack.canRedo()
                                        ? tr("&Redo %1\tCtrl+Shift+Z").arg(literally(undoStack.redoText()))
                                        : tr("&Redo\tCtrl+Shift+Z"));
                     }});
    items.push_back({ID_INTAKE_LOGAGAIN, [](CVoskelDoc& log, CCmdUI& ui) {
                         ui.Enable(!log.GetEntries()->IsEmpty());
                         ui.SetPrompt(tr("Add a food you logged lately again, eaten now"));
                     }});
    items.push_back({ID_INTAKE_LOGAGAIN_AT, [](CVoskelDoc& log, CCmdUI& ui) {
                         ui.Enable(!log.GetEntries()->IsEmpty());
                         ui.SetPrompt(tr("Add a food you logged lately again, eaten at a day and time you choose"));
                     }});
    for (std::size_t i = 0; i < RecentIntakes::kMaxItems; ++i) {
        items.push_back({ID_INTAKE_LOGAGAIN1 + static_cast<UINT>(i),
                         [i](CVoskelDoc& log, CCmdUI& ui) { updateLogAgainItem(log, ui, i, false); }});
        items.push_back({ID_INTAKE_LOGAGAIN_AT1 + static_cast<UINT>(i),
                         [i](CVoskelDoc& log, CCmdUI& ui) { updateLogAgainItem(log, ui, i, true); }});
    }
    return items;
}

void LogMenuItems::updateLogAgainItem(CVoskelDoc& log, CCmdUI& ui, std::size_t i, bool atTime)
{
    const std::vector<RecentIntakes::Item>& items = log.recentIntakes();
    ui.Show(i < items.size());
    if (i >= items.size())
        return;
    const RecentIntakes::Item& item = items[i];
    const QString name = shownName(item.foodName);
    const QString type = shownName(item.foodType);
    const QString servings = toQString(FormatDecimal(item.servings, 2));
    // Two foods that show the same name are told apart by their types.
    const bool nameShared = std::any_of(items.begin(), items.end(), [&](const RecentIntakes::Item& other) {
        return (other.foodName != item.foodName || other.foodType != item.foodType)
            && shownName(other.foodName) == name;
    });
    const QString food = nameShared ? tr("%1 (%2)").arg(name, type) : name;
    ui.SetText(tr("&%1 %2 × %3").arg(i + 1).arg(literally(food), servings));
    ui.SetPrompt(atTime ? tr("Add %1 (%2) × %3 again, at a day and time you choose").arg(name, type, servings)
                        : tr("Add %1 (%2) × %3 again, eaten now").arg(name, type, servings));
    ui.Enable(CVoskelDoc::isLoggableAgain(item));
}

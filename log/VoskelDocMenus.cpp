// The menu items of the document's own commands: Edit > Undo and Redo, named
// after the command they take back or do again, and the items of Intake >
// Log Again and Log Again at Time, one for each recent intake.
#include "log/FormatDecimal.h"
#include "log/ShownName.h"
#include "log/VoskelDoc.h"
#include "res/resource.h"

namespace {

// A text shown in a menu item as it stands: an ampersand in it marks no key.
QString literally(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

} // namespace

void CVoskelDoc::bindMenuItems()
{
    onCommand(ID_EDIT_UNDO, [this] { m_undoStack.undo(); });
    onCommand(ID_EDIT_REDO, [this] { m_undoStack.redo(); });
    onUpdateCommand(ID_EDIT_UNDO, [this](CCmdUI& ui) {
        ui.Enable(m_undoStack.canUndo());
        ui.SetText(m_undoStack.canUndo() ? tr("&Undo %1\tCtrl+Z").arg(literally(m_undoStack.undoText()))
                                         : tr("&Undo\tCtrl+Z"));
    });
    onUpdateCommand(ID_EDIT_REDO, [this](CCmdUI& ui) {
        ui.Enable(m_undoStack.canRedo());
        ui.SetText(m_undoStack.canRedo() ? tr("&Redo %1\tCtrl+Shift+Z").arg(literally(m_undoStack.redoText()))
                                         : tr("&Redo\tCtrl+Shift+Z"));
    });

    onUpdateCommand(ID_INTAKE_LOGAGAIN, [this](CCmdUI& ui) {
        ui.Enable(!m_entries.IsEmpty());
        ui.SetPrompt(tr("Add a food you logged lately again, eaten now"));
    });
    onUpdateCommand(ID_INTAKE_LOGAGAIN_AT, [this](CCmdUI& ui) {
        ui.Enable(!m_entries.IsEmpty());
        ui.SetPrompt(tr("Add a food you logged lately again, eaten at a day and time you choose"));
    });
    for (std::size_t i = 0; i < RecentIntakes::kMaxItems; ++i) {
        const UINT now = ID_INTAKE_LOGAGAIN1 + static_cast<UINT>(i);
        const UINT atTime = ID_INTAKE_LOGAGAIN_AT1 + static_cast<UINT>(i);
        onCommand(now, [this, i] { OnLogAgain(i); });
        onCommand(atTime, [this, i] { OnLogAgainAtTime(i); });
        onUpdateCommand(now, [this, i](CCmdUI& ui) { updateLogAgainItem(ui, i, false); });
        onUpdateCommand(atTime, [this, i](CCmdUI& ui) { updateLogAgainItem(ui, i, true); });
    }
}

void CVoskelDoc::updateLogAgainItem(CCmdUI& ui, std::size_t i, bool atTime)
{
    const std::vector<RecentIntakes::Item>& items = recentIntakes();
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
    ui.Enable(isLoggableAgain(item));
}

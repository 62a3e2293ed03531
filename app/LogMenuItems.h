#pragma once
#include "platform/ui/Types.h"

#include <QCoreApplication>

#include <cstddef>
#include <functional>
#include <vector>

class CCmdUI;
class CVoskelDoc;

// The menu items that show the log as it stands: Edit > Undo and Redo, named
// after the step they take back or do again, and the items of Intake > Log
// Again and Log Again at Time, one for each recent intake. The commands
// themselves are the log document's; the main window binds these updates.
class LogMenuItems {
    Q_DECLARE_TR_FUNCTIONS(LogMenuItems)

public:
    struct Item {
        UINT id;
        std::function<void(CVoskelDoc& log, CCmdUI& ui)> update;
    };
    // Every such item with what its update shows.
    static std::vector<Item> items();

private:
    static void updateLogAgainItem(CVoskelDoc& log, CCmdUI& ui, std::size_t item, bool atTime);
};

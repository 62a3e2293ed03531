#include "log/VoskelDoc.h"
#include "foodtable/FoodTable.h"
#include "platform/ui/MessageBox.h"
#include "res/resource.h"

#include <cstdio>

CVoskelDoc::CVoskelDoc() : m_foodDlg(nullptr)
{
    onCommand(ID_INTAKE_CHANGEBUDGET, [this] { OnChangeBudget(); });
    onCommand(ID_INTAKE_FOODEATEN, [this] { OnFoodEaten(); });
    onCommand(ID_INTAKE_NEWFOOD, [this] { OnNewFood(); });
    onCommand(ID_INTAKE_MYFOODS, [this] { OnMyFoods(); });
    bindMenuItems();
    // After every step through the history, and whenever the step it comes
    // back to changes, the flag says whether the log is still as saved.
    const auto followHistory = [this] { CDocument::SetModifiedFlag(m_history.isClean() ? FALSE : TRUE); };
    QObject::connect(&m_history, &QUndoStack::indexChanged, followHistory);
    QObject::connect(&m_history, &QUndoStack::cleanChanged, followHistory);

    const int loaded = parseDatafile("datafile");
    if (loaded != 0)
        m_userFoods.load(UserFoodTable::defaultPath());
    // The trace is for whoever watches standard output: show it now, not at exit.
    std::fflush(stdout);
    if (loaded != 0)
        return;
    // Without a food table nothing can be logged: say so and stop before any
    // window of the program exists.
    AfxFatalError("Parse failed. Please check datafile or reinstall Voskel");
}

CVoskelDoc::~CVoskelDoc() = default;

BOOL CVoskelDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_todaysTotal = 0.0;
    m_weeklyAvg = 0.0;
    m_budget = 700.0;
    m_marker = 49;
    // A new log has no saved state to come back to: it stays modified
    // however far its history is undone.
    m_history.clear();
    m_history.resetClean();
    SetModifiedFlag(TRUE);
    return TRUE;
}

BOOL CVoskelDoc::OnOpenDocument(const CString& path)
{
    if (!CDocument::OnOpenDocument(path))
        return FALSE;
    m_history.clear();
    return TRUE;
}

void CVoskelDoc::SetModifiedFlag(BOOL modified)
{
    CDocument::SetModifiedFlag(modified);
    if (!modified)
        m_history.setClean();
}

void CVoskelDoc::DeleteContents() { m_entries.RemoveAll(); }

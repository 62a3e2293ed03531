#include "log/VoskelDoc.h"
#include "foodtable/FoodTable.h"
#include "foodtable/ServingWeights.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
bool g_foodTableNeeded = true;
CString g_foodTableFile = "datafile";
} // namespace

void CVoskelDoc::SetFoodTableNeeded(bool needed) { g_foodTableNeeded = needed; }

bool CVoskelDoc::isFoodTableNeeded() { return g_foodTableNeeded; }

void CVoskelDoc::setFoodTableFile(const CString& path) { g_foodTableFile = path; }

CVoskelDoc::CVoskelDoc() : m_foodDlg(nullptr), m_dayWatch([this] { OnNewDay(); }), m_historyKeeper(*this, m_entries)
{
    onCommand(ID_INTAKE_CHANGEBUDGET, [this] { OnChangeBudget(); });
    onCommand(ID_INTAKE_BUDGETFROMWEIGHT, [this] { OnBudgetFromWeight(); });
    onCommand(ID_INTAKE_FOODEATEN, [this] { OnFoodEaten(); });
    onCommand(ID_FILE_EXPORT_CSV, [this] { m_historyKeeper.chooseAndExportCsv(); });
    // What these items show is the main window's (app/LogMenuItems.h).
    onCommand(ID_EDIT_UNDO, [this] { m_undoStack.undo(); });
    onCommand(ID_EDIT_REDO, [this] { m_undoStack.redo(); });
    for (std::size_t i = 0; i < RecentIntakes::kMaxItems; ++i) {
        onCommand(ID_INTAKE_LOGAGAIN1 + static_cast<UINT>(i), [this, i] { OnLogAgain(i); });
        onCommand(ID_INTAKE_LOGAGAIN_AT1 + static_cast<UINT>(i), [this, i] { OnLogAgainAtTime(i); });
    }
    // The find field of Food Eaten puts the foods logged most often first.
    m_foodDlg.m_countLogged = [this](const FoodFinder& finder, std::vector<std::uint32_t>& counts) {
        for (const auto& entry : m_entries) {
            if (const std::optional<std::size_t> food = finder.foodNumber(entry->GetFoodType(), entry->GetFoodName()))
                ++counts[*food];
        }
    };
    // After every step of undo or redo, and whenever the step that stands for
    // the saved log changes, the flag says whether the log is still as saved.
    const auto followUndoStack = [this] { CDocument::SetModifiedFlag(m_undoStack.isClean() ? FALSE : TRUE); };
    QObject::connect(&m_undoStack, &QUndoStack::indexChanged, followUndoStack);
    QObject::connect(&m_undoStack, &QUndoStack::cleanChanged, followUndoStack);

    if (!g_foodTableNeeded)
        return;
    const int loaded = parseDatafile(g_foodTableFile.c_str());
    if (loaded != 0) {
        // What a serving of each shipped food weighs, beside the table: only
        // Food Eaten's weight box and New Food ask, so it is read when they do.
        servingWeights().clear();
        servingWeights().readWhenNeeded(g_foodTableFile + ".servings");
    }
    // The trace is for whoever watches standard output: show it now, not at exit.
    std::fflush(stdout);
    if (loaded != 0)
        return;
    // Without a food table nothing can be logged: say so and stop before any
    // window of the program exists.
    AfxFatalError(toCString(
        QCoreApplication::translate("CVoskelDoc", "Parse failed. Please check datafile or reinstall Voskel")));
}

CVoskelDoc::~CVoskelDoc()
{
    // The window closed as it should: its recovery file goes, before the undo
    // stack's own end reports steps that no longer need keeping.
    enableRecovery(false);
}

BOOL CVoskelDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_todaysTotal = 0.0;
    m_weeklyAvg = 0.0;
    m_budget = 700.0;
    m_marker = 49;
    // A new log has no file that it read or wrote.
    m_historyKeeper.forgetFiles();
    // A new log has no saved state to come back to: it stays modified
    // however far it is undone.
    m_undoStack.clear();
    m_undoStack.resetClean();
    SetModifiedFlag(TRUE);
    return TRUE;
}

BOOL CVoskelDoc::OnOpenDocument(const CString& path)
{
    if (!CDocument::OnOpenDocument(path))
        return FALSE;
    m_undoStack.clear();
    m_historyKeeper.opened();
    // The figures saved in the file are those of the day it was saved: what
    // the log shows as today's is today's. Saving writes what they are then.
    RecalcTotals();
    return TRUE;
}

void CVoskelDoc::OnNewDay()
{
    RecalcTotals();
    UpdateAllViews(nullptr, 0, nullptr);
}

void CVoskelDoc::SetModifiedFlag(BOOL modified)
{
    CDocument::SetModifiedFlag(modified);
    if (!modified) {
        m_undoStack.setClean();
        // Saved or opened: nothing unsaved is left to keep.
        updateRecovery();
    }
}

BOOL CVoskelDoc::OnSaveDocument(const CString& path)
{
    return m_historyKeeper.save(path, [this, &path] { return CDocument::OnSaveDocument(path) != FALSE; }) ? TRUE
                                                                                                          : FALSE;
}

void CVoskelDoc::DeleteContents()
{
    m_entries.RemoveAll();
    m_historyKeeper.cleared();
}

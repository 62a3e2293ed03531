#include "log/VoskelDoc.h"
#include "foodtable/FoodTable.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <cstdio>

CVoskelDoc::CVoskelDoc() : m_foodDlg(nullptr)
{
    onCommand(ID_INTAKE_CHANGEBUDGET, [this] { OnChangeBudget(); });
    onCommand(ID_INTAKE_FOODEATEN, [this] { OnFoodEaten(); });
    onCommand(ID_INTAKE_NEWFOOD, [this] { OnNewFood(); });
    onCommand(ID_INTAKE_MYFOODS, [this] { OnMyFoods(); });
    onCommand(ID_FILE_EXPORT_CSV, [this] { OnFileExportCsv(); });

    const int loaded = parseDatafile("datafile");
    if (loaded != 0)
        m_userFoods.load(UserFoodTable::defaultPath());
    // The trace is for whoever watches standard output: show it now, not at exit.
    std::fflush(stdout);
    if (loaded != 0)
        return;
    // Without a food table nothing can be logged: say so and stop before any
    // window of the program exists.
    AfxFatalError(toCString(
        QCoreApplication::translate("CVoskelDoc", "Parse failed. Please check datafile or reinstall Voskel")));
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
    SetModifiedFlag(TRUE);
    return TRUE;
}

void CVoskelDoc::DeleteContents()
{
    m_entries.RemoveAll();
    m_historyClaim = History();
}

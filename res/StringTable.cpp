#include "res/StringTable.h"
#include "res/resource.h"
#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <QtGlobal>

#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <unordered_map>

namespace {

const std::unordered_map<unsigned, const char*>& table()
{
    static const std::unordered_map<unsigned, const char*> strings = {
        {IDR_MAINFRAME, "Voskel\n\nVK\nVoskel Files (*.upf)\n.upf\nVoskel.Document\nVK Document"},
        {ID_INTAKE_FOODEATEN, "Add a food to the current day's total\nFood Eaten"},
        {ID_INTAKE_CHANGEBUDGET, "Enter a new daily budget\nChange Budget"},
        {ID_INTAKE_NEWFOOD, QT_TRANSLATE_NOOP("StringTable", "Add a food of your own to the food table\nNew Food")},
        {ID_INTAKE_MYFOODS, QT_TRANSLATE_NOOP("StringTable", "List or remove the foods of your own\nMy Foods")},
        {ID_FILE_EXPORT_CSV, QT_TRANSLATE_NOOP("StringTable", "Write the log and its history to a CSV file\nExport CSV")},
        {ID_VIEW_DAILYTOTALS,
         QT_TRANSLATE_NOOP("StringTable", "Show the protein of every day, with a chart\nDaily Totals")},
        {AFX_IDS_APP_TITLE, "Voskel"},
        {AFX_IDS_IDLEMESSAGE, "For Help, press F1"},
        {AFX_IDS_HELPMODEMESSAGE, "Select an object on which to get Help"},
        {ID_FILE_NEW, "Create a new datafile\nNew Datafile"},
        {ID_FILE_OPEN, "Open an existing datafile\nOpen Datafile"},
        {ID_FILE_CLOSE, "Close the active document\nClose"},
        {ID_FILE_SAVE, "Save the active datafile\nSave Datafile"},
        {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
        {ID_FILE_PAGE_SETUP, "Change the page layout of the printout\nPage Setup"},
        {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
        {ID_FILE_PRINT, "Print the active document\nPrint"},
        {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
        // Standard commands that no menu of the program carries.
        {ID_EDIT_CLEAR, "Erase the selected items\nErase"},
        {ID_EDIT_CLEAR_ALL, "Erase all items\nErase All"},
        {ID_EDIT_COPY, "Copy the selected items to the clipboard\nCopy"},
        {ID_EDIT_CUT, "Move the selected items to the clipboard\nCut"},
        {ID_EDIT_FIND, "Search for a text\nFind"},
        {ID_EDIT_PASTE, "Insert what the clipboard holds\nPaste"},
        {ID_EDIT_REPEAT, "Do the last action again\nRepeat"},
        {ID_EDIT_REPLACE, "Replace a text with another\nReplace"},
        {ID_EDIT_SELECT_ALL, "Select the whole document\nSelect All"},
        {ID_EDIT_UNDO, "Take back the last action\nUndo"},
        {ID_EDIT_REDO, "Do again the action last taken back\nRedo"},
        {ID_WINDOW_SPLIT, "Divide the active window into panes\nSplit"},
        {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
        {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
        {ID_HELP_INDEX, "List the Help index\nHelp Index"},
        {ID_HELP_FINDER, "List Help topics\nHelp Topics"},
        {ID_HELP_USING, "Show how to use Help\nHelp"},
        {ID_CONTEXT_HELP, "Display help for clicked on buttons, menus and windows\nHelp"},
        {ID_HELP, "Display help for current task or command\nHelp"},
        {ID_NEXT_PANE, "Move to the next window pane\nNext Pane"},
        {ID_PREV_PANE, "Move back to the previous window pane\nPrevious Pane"},
        {ID_INDICATOR_EXT, "EXT"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
        {ID_INDICATOR_OVR, "OVR"},
        {ID_INDICATOR_REC, "REC"},
        {61184, "Change the window size"},
        {61185, "Change the window position"},
        {61186, "Reduce the window to an icon"},
        {61187, "Enlarge the window to full size"},
        {61188, "Switch to the next document window"},
        {61189, "Switch to the previous document window"},
        {61190, "Close the active window and prompts to save the documents"},
        {61202, "Restore the window to normal size"},
        {61203, "Activate Task List"},
        {AFX_IDS_PREVIEW_CLOSE, "Close print preview mode\nCancel Preview"},
    };
    return strings;
}

} // namespace

CString voskelString(unsigned id)
{
    if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + 16)
        return "Open this document";
    const auto& strings = table();
    const auto it = strings.find(id);
    // A text without a translation comes back as it stands.
    return it == strings.end() ? CString() : toCString(QCoreApplication::translate("StringTable", it->second));
}

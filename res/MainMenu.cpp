#include "res/MainMenu.h"
#include "res/resource.h"

#include <QtGlobal>

#include <cstring>

const std::vector<PopupResource>& mainMenuResource()
{
    static const std::vector<PopupResource> menu = {
        {QT_TRANSLATE_NOOP("MainMenu", "&File"),
         {
             {QT_TRANSLATE_NOOP("MainMenu", "&New Datafile\tCtrl+N"), ID_FILE_NEW, 0},
             {QT_TRANSLATE_NOOP("MainMenu", "&Open Datafile\tCtrl+O"), ID_FILE_OPEN, 0},
             {QT_TRANSLATE_NOOP("MainMenu", "&Save Datafile\tCtrl+S"), ID_FILE_SAVE, 0},
             {QT_TRANSLATE_NOOP("MainMenu", "Save &As..."), ID_FILE_SAVE_AS, 0},
             {QT_TRANSLATE_NOOP("MainMenu", "&Export CSV..."), ID_FILE_EXPORT_CSV, 0},
             {nullptr, 0, 0},
             {QT_TRANSLATE_NOOP("MainMenu", "&Print...\tCtrl+P"), ID_FILE_PRINT, 0},
             {QT_TRANSLATE_NOOP("MainMenu", "Print Pre&view"), ID_FILE_PRINT_PREVIEW, 0},
             {QT_TRANSLATE_NOOP("MainMenu", "P&rint Setup..."), ID_FILE_PRINT_SETUP, 0},
             {nullptr, 0, 0},
             {QT_TRANSLATE_NOOP("MainMenu", "Recent File"), ID_FILE_MRU_FILE1, MF_GRAYED},
             {nullptr, 0, 0},
             {QT_TRANSLATE_NOOP("MainMenu", "Open &Last Log at Start-up"), ID_FILE_OPEN_LAST_AT_STARTUP, 0},
             {nullptr, 0, 0},
             {QT_TRANSLATE_NOOP("MainMenu", "E&xit"), ID_APP_EXIT, 0},
         }},
        {QT_TRANSLATE_NOOP("MainMenu", "&Edit"),
         {
             // The texts name the command they take back or do again, once the log has one.
             {QT_TRANSLATE_NOOP("MainMenu", "&Undo\tCtrl+Z"), ID_EDIT_UNDO, MF_GRAYED},
             {QT_TRANSLATE_NOOP("MainMenu", "&Redo\tCtrl+Shift+Z"), ID_EDIT_REDO, MF_GRAYED},
         }},
        {QT_TRANSLATE_NOOP("MainMenu", "&View"),
         {
             {QT_TRANSLATE_NOOP("MainMenu", "&Daily Totals"), ID_VIEW_DAILYTOTALS, 0},
             {QT_TRANSLATE_NOOP("MainMenu", "&Progress"), ID_VIEW_PROGRESS, 0},
         }},
        {QT_TRANSLATE_NOOP("MainMenu", "&Intake"),
         {
             {QT_TRANSLATE_NOOP("MainMenu", "&Food Eaten\tCtrl+F"), ID_INTAKE_FOODEATEN, 0},
             // One item for each recent intake, up to nine; their texts come with the log.
             {QT_TRANSLATE_NOOP("MainMenu", "Log &Again"),
              ID_INTAKE_LOGAGAIN,
              MF_POPUP | MF_GRAYED,
              {
                  {"&1", ID_INTAKE_LOGAGAIN1 + 0, 0},
                  {"&2", ID_INTAKE_LOGAGAIN1 + 1, 0},
                  {"&3", ID_INTAKE_LOGAGAIN1 + 2, 0},
                  {"&4", ID_INTAKE_LOGAGAIN1 + 3, 0},
                  {"&5", ID_INTAKE_LOGAGAIN1 + 4, 0},
                  {"&6", ID_INTAKE_LOGAGAIN1 + 5, 0},
                  {"&7", ID_INTAKE_LOGAGAIN1 + 6, 0},
                  {"&8", ID_INTAKE_LOGAGAIN1 + 7, 0},
                  {"&9", ID_INTAKE_LOGAGAIN1 + 8, 0},
              }},
             // The same intakes, each opening Food Eaten filled in, for another day or time.
             {QT_TRANSLATE_NOOP("MainMenu", "Log Again at &Time"),
              ID_INTAKE_LOGAGAIN_AT,
              MF_POPUP | MF_GRAYED,
              {
                  {"&1", ID_INTAKE_LOGAGAIN_AT1 + 0, 0},
                  {"&2", ID_INTAKE_LOGAGAIN_AT1 + 1, 0},
                  {"&3", ID_INTAKE_LOGAGAIN_AT1 + 2, 0},
                  {"&4", ID_INTAKE_LOGAGAIN_AT1 + 3, 0},
                  {"&5", ID_INTAKE_LOGAGAIN_AT1 + 4, 0},
                  {"&6", ID_INTAKE_LOGAGAIN_AT1 + 5, 0},
                  {"&7", ID_INTAKE_LOGAGAIN_AT1 + 6, 0},
                  {"&8", ID_INTAKE_LOGAGAIN_AT1 + 7, 0},
                  {"&9", ID_INTAKE_LOGAGAIN_AT1 + 8, 0},
              }},
             {QT_TRANSLATE_NOOP("MainMenu", "Change &Budget\tCtrl+B"), ID_INTAKE_CHANGEBUDGET, MF_HELP},
             {QT_TRANSLATE_NOOP("MainMenu", "Budget from Body &Weight..."), ID_INTAKE_BUDGETFROMWEIGHT, 0},
             {nullptr, 0, 0},
             {QT_TRANSLATE_NOOP("MainMenu", "&New Food..."), ID_INTAKE_NEWFOOD, 0},
             {QT_TRANSLATE_NOOP("MainMenu", "&My Foods..."), ID_INTAKE_MYFOODS, 0},
         }},
        {QT_TRANSLATE_NOOP("MainMenu", "&Help"),
         {
             {QT_TRANSLATE_NOOP("MainMenu", "&Help Topics"), ID_HELP_FINDER, MF_GRAYED},
             {nullptr, 0, 0},
             {QT_TRANSLATE_NOOP("MainMenu", "&About Voskel..."), ID_APP_ABOUT, 0},
         }},
    };
    return menu;
}

namespace {

// The keys an item shows after the tab of its text are the keys that do it.
void addShownKeys(const std::vector<MenuItemResource>& items, std::vector<AcceleratorResource>& accelerators)
{
    for (const MenuItemResource& item : items) {
        if (const char* tab = item.text ? std::strchr(item.text, '\t') : nullptr)
            accelerators.push_back({tab + 1, item.id});
        addShownKeys(item.items, accelerators);
    }
}

} // namespace

const std::vector<AcceleratorResource>& mainAcceleratorResource()
{
    static const std::vector<AcceleratorResource> accelerators = [] {
        std::vector<AcceleratorResource> keys;
        for (const PopupResource& popup : mainMenuResource())
            addShownKeys(popup.items, keys);
        // Keys no item shows. The Change Budget item shows Ctrl+B; Ctrl+C does
        // the same, as it always has.
        keys.insert(keys.end(),
                    {
                        {"Ctrl+C", ID_INTAKE_CHANGEBUDGET},
                        {"Ctrl+Y", ID_EDIT_REDO},
                        {"F1", ID_HELP},
                        {"Shift+F1", ID_CONTEXT_HELP},
                    });
        return keys;
    }();
    return accelerators;
}

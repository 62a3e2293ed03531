// The main window's caption and classes, its menus as they show and enable
// their items, and the status bar's prompts.
#include "tests/app/MainFrameTest.h"

#include "platform/ui/AppIdentity.h"
#include "res/resource.h"
#include "view/IntakeListModel.h"

#include <QAction>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QTableView>

#include <algorithm>

class TestMainFrameMenus : public MainFrameTest {
    Q_OBJECT
private slots:
    void caption();
    void windowsCastToTheirOwnClasses();
    void menuBarInDesktopOrder();
    void menus_data();
    void menus();
    void shownKeysEachHaveOneShortcut();
    void itemsEnabled_data();
    void itemsEnabled();
    void statusBarPrompts();
    void standardStrings_data();
    void standardStrings();
    void statusBarIdleWithoutPrompt_data();
    void statusBarIdleWithoutPrompt();
    void contextHelpMode();
};

void TestMainFrameMenus::caption()
{
    QCOMPARE(frame()->windowTitle(), QString("Untitled - Voskel"));
    QVERIFY(frame()->isVisible());
}

// The toolkit knows the frame, the view and the list's model by their own
// classes: its casts find them, and their texts are translated under their names.
void TestMainFrameMenus::windowsCastToTheirOwnClasses()
{
    QWidget* client = frame()->centralWidget();
    QCOMPARE(qobject_cast<CVoskelView*>(client), view());
    QCOMPARE(qobject_cast<CView*>(client), static_cast<CView*>(view()));
    QVERIFY(!qobject_cast<CFrameWnd*>(client));
    QCOMPARE(client->metaObject()->className(), "CVoskelView");

    QWidget* window = client->window();
    QCOMPARE(qobject_cast<CMainFrame*>(window), frame());
    QCOMPARE(qobject_cast<CFrameWnd*>(window), static_cast<CFrameWnd*>(frame()));
    QVERIFY(!qobject_cast<CView*>(window));
    QCOMPARE(window->metaObject()->className(), "CMainFrame");

    QCOMPARE(qobject_cast<IntakeListModel*>(view()->listControl()->model()), view()->model());
}

void TestMainFrameMenus::menuBarInDesktopOrder()
{
    QStringList titles;
    for (QAction* action : frame()->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Intake", "&Help"}));
}

void TestMainFrameMenus::menus_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File") << "&File"
                          << QStringList{"&New Datafile\tCtrl+N",
                                         "&Open Datafile\tCtrl+O",
                                         "&Save Datafile\tCtrl+S",
                                         "Save &As...",
                                         "&Export CSV...",
                                         "-",
                                         "&Print...\tCtrl+P",
                                         "Print Pre&view",
                                         "P&rint Setup...",
                                         "-",
                                         "Recent File",
                                         "-",
                                         "Open &Last Log at Start-up",
                                         "-",
                                         "E&xit"};
    QTest::newRow("Edit") << "&Edit" << QStringList{"&Undo\tCtrl+Z", "&Redo\tCtrl+Shift+Z"};
    QTest::newRow("View") << "&View" << QStringList{"&Daily Totals", "&Progress"};
    QTest::newRow("Intake")
        << "&Intake"
        << QStringList{"&Food Eaten\tCtrl+F",         "Log &Again", "Log Again at &Time", "Change &Budget\tCtrl+B",
                       "Budget from Body &Weight...", "-",          "&New Food...",       "&My Foods..."};
    QTest::newRow("Help") << "&Help" << QStringList{"&Help Topics", "-", "&About Voskel..."};
}

void TestMainFrameMenus::menus()
{
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    QSettings().remove("Recent File List");
    QMenu* qmenu = menuTitled(title);
    QVERIFY(qmenu);
    emit qmenu->aboutToShow();
    QStringList texts;
    for (QAction* action : qmenu->actions()) {
        if (action->isVisible())
            texts << (action->isSeparator() ? QString("-") : action->text());
    }
    QCOMPARE(texts, items);
}

// A key an item shows after its tab is a key that does something: the frame
// has exactly one shortcut for it (two for one key would both stay silent).
void TestMainFrameMenus::shownKeysEachHaveOneShortcut()
{
    QMap<QString, int> shortcuts;
    for (const QShortcut* shortcut : frame()->findChildren<QShortcut*>())
        ++shortcuts[shortcut->key().toString(QKeySequence::PortableText)];
    QStringList shown;
    for (QAction* title : frame()->menuBar()->actions()) {
        for (QAction* action : title->menu()->actions()) {
            if (const QString keys = action->text().section('\t', 1); !keys.isEmpty()) {
                shown << keys;
                QVERIFY2(shortcuts.contains(keys), qPrintable("no shortcut for " + keys + " (" + action->text() + ")"));
            }
        }
    }
    QVERIFY(shown.contains("Ctrl+F"));
    // Nor does any key have two.
    for (auto it = shortcuts.cbegin(); it != shortcuts.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(QString("%1 shortcuts for %2").arg(it.value()).arg(it.key())));
}

void TestMainFrameMenus::itemsEnabled_data()
{
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("newLog");
    QTest::addColumn<bool>("withEntries");
    QTest::newRow("File > New Datafile") << unsigned(ID_FILE_NEW) << "&New Datafile\tCtrl+N" << true << true;
    QTest::newRow("File > Open Datafile") << unsigned(ID_FILE_OPEN) << "&Open Datafile\tCtrl+O" << true << true;
    QTest::newRow("File > Save Datafile") << unsigned(ID_FILE_SAVE) << "&Save Datafile\tCtrl+S" << true << true;
    QTest::newRow("File > Save As") << unsigned(ID_FILE_SAVE_AS) << "Save &As..." << true << true;
    QTest::newRow("File > Export CSV") << unsigned(ID_FILE_EXPORT_CSV) << "&Export CSV..." << true << true;
    QTest::newRow("File > Print") << unsigned(ID_FILE_PRINT) << "&Print...\tCtrl+P" << true << true;
    QTest::newRow("File > Print Preview") << unsigned(ID_FILE_PRINT_PREVIEW) << "Print Pre&view" << true << true;
    QTest::newRow("File > Print Setup") << unsigned(ID_FILE_PRINT_SETUP) << "P&rint Setup..." << true << true;
    // The placeholder stands for the recent files while there are none.
    QTest::newRow("File > Recent File") << unsigned(ID_FILE_MRU_FILE1) << "Recent File" << false << false;
    QTest::newRow("File > Exit") << unsigned(ID_APP_EXIT) << "E&xit" << true << true;
    QTest::newRow("Edit > Undo") << unsigned(ID_EDIT_UNDO) << "&Undo\tCtrl+Z" << false << true;
    QTest::newRow("Edit > Redo") << unsigned(ID_EDIT_REDO) << "&Redo\tCtrl+Shift+Z" << false << false;
    QTest::newRow("View > Daily Totals") << unsigned(ID_VIEW_DAILYTOTALS) << "&Daily Totals" << true << true;
    QTest::newRow("Intake > Food Eaten") << unsigned(ID_INTAKE_FOODEATEN) << "&Food Eaten\tCtrl+F" << true << true;
    QTest::newRow("Intake > Log Again") << unsigned(ID_INTAKE_LOGAGAIN) << "Log &Again" << false << true;
    QTest::newRow("Intake > Log Again at Time")
        << unsigned(ID_INTAKE_LOGAGAIN_AT) << "Log Again at &Time" << false << true;
    QTest::newRow("Intake > Change Budget")
        << unsigned(ID_INTAKE_CHANGEBUDGET) << "Change &Budget\tCtrl+B" << true << true;
    QTest::newRow("Intake > Budget from Body Weight")
        << unsigned(ID_INTAKE_BUDGETFROMWEIGHT) << "Budget from Body &Weight..." << true << true;
    QTest::newRow("Intake > New Food") << unsigned(ID_INTAKE_NEWFOOD) << "&New Food..." << true << true;
    QTest::newRow("Intake > My Foods") << unsigned(ID_INTAKE_MYFOODS) << "&My Foods..." << true << true;
    // Grayed in the menu as it is loaded; the frame handles it, so it is enabled once the menu opens.
    QTest::newRow("Help > Help Topics") << unsigned(ID_HELP_FINDER) << "&Help Topics" << true << true;
    QTest::newRow("Help > About Voskel") << unsigned(ID_APP_ABOUT) << "&About Voskel..." << true << true;
}

// Each item as the menu shows it when it opens, on a new log and on a log with entries.
void TestMainFrameMenus::itemsEnabled()
{
    QFETCH(unsigned, command);
    QFETCH(QString, item);
    QFETCH(bool, newLog);
    QFETCH(bool, withEntries);
    QSettings().remove("Recent File List");
    QAction* action = frame()->actionFor(command);
    QVERIFY(action);
    openMenus();
    QCOMPARE(action->text(), item);
    QCOMPARE(action->isEnabled(), newLog);
    addEntry("Meat", "Beef 3oz", "2");
    openMenus();
    QCOMPARE(action->isEnabled(), withEntries);
}

void TestMainFrameMenus::statusBarPrompts()
{
    auto* pane = frame()->statusBar()->findChild<QLabel*>("messagePane");
    QVERIFY(pane);
    QCOMPARE(pane->text(), QString("For Help, press F1"));
    emit frame()->actionFor(ID_FILE_NEW)->hovered();
    QCOMPARE(pane->text(), QString("Create a new datafile"));
    emit frame()->actionFor(ID_INTAKE_CHANGEBUDGET)->hovered();
    QCOMPARE(pane->text(), QString("Enter a new daily budget"));
    emit frame()->actionFor(ID_INTAKE_NEWFOOD)->hovered();
    QCOMPARE(pane->text(), QString("Add a food of your own to the food table"));
    emit frame()->actionFor(ID_INTAKE_MYFOODS)->hovered();
    QCOMPARE(pane->text(), QString("List or remove the foods of your own"));
    emit frame()->actionFor(ID_FILE_EXPORT_CSV)->hovered();
    QCOMPARE(pane->text(), QString("Write the log and its history to a CSV file"));
    emit frame()->menuAt(0)->aboutToHide();
    QCOMPARE(pane->text(), QString("For Help, press F1"));
    // The indicator panes exist, in order, and hold their text only while on.
    QVERIFY(frame()->statusBar()->findChild<QLabel*>("CAP"));
    QVERIFY(frame()->statusBar()->findChild<QLabel*>("NUM"));
    QVERIFY(frame()->statusBar()->findChild<QLabel*>("SCRL"));
}

// The class library's standard strings for commands and panes the program does
// not use: the number each is found under, and its short name.
void TestMainFrameMenus::standardStrings_data()
{
    QTest::addColumn<unsigned>("number");
    QTest::addColumn<unsigned>("constant");
    QTest::addColumn<QString>("shortName"); // a pane's whole text
    QTest::addColumn<bool>("pane");
    const struct {
        unsigned number, constant;
        const char* shortName;
    } commands[] = {
        {57602, ID_FILE_CLOSE, "Close"},
        {57605, ID_FILE_PAGE_SETUP, "Page Setup"},
        {57632, ID_EDIT_CLEAR, "Erase"},
        {57633, ID_EDIT_CLEAR_ALL, "Erase All"},
        {57634, ID_EDIT_COPY, "Copy"},
        {57635, ID_EDIT_CUT, "Cut"},
        {57636, ID_EDIT_FIND, "Find"},
        {57637, ID_EDIT_PASTE, "Paste"},
        {57640, ID_EDIT_REPEAT, "Repeat"},
        {57641, ID_EDIT_REPLACE, "Replace"},
        {57642, ID_EDIT_SELECT_ALL, "Select All"},
        {57643, ID_EDIT_UNDO, "Undo"},
        {57644, ID_EDIT_REDO, "Redo"},
        {57653, ID_WINDOW_SPLIT, "Split"},
        {57666, ID_HELP_INDEX, "Help Index"},
        {57668, ID_HELP_USING, "Help"},
        {57680, ID_NEXT_PANE, "Next Pane"},
        {57681, ID_PREV_PANE, "Previous Pane"},
    };
    for (const auto& c : commands)
        QTest::addRow("%u %s", c.number, c.shortName) << c.number << c.constant << QString(c.shortName) << false;
    QTest::newRow("59136 EXT") << 59136u << unsigned(ID_INDICATOR_EXT) << "EXT" << true;
    QTest::newRow("59140 OVR") << 59140u << unsigned(ID_INDICATOR_OVR) << "OVR" << true;
    QTest::newRow("59141 REC") << 59141u << unsigned(ID_INDICATOR_REC) << "REC" << true;
}

void TestMainFrameMenus::standardStrings()
{
    QFETCH(unsigned, number);
    QFETCH(unsigned, constant);
    QFETCH(QString, shortName);
    QFETCH(bool, pane);
    QCOMPARE(constant, number);
    const QString text = QString::fromStdString(LoadResourceString(number));
    if (pane) {
        QCOMPARE(text, shortName);
        return;
    }
    // "prompt\nshort name", the prompt a sentence of its own.
    const QStringList parts = text.split('\n');
    QCOMPARE(parts.size(), 2);
    QVERIFY(!parts[0].isEmpty() && parts[0].at(0).isUpper());
    QCOMPARE(parts[1], shortName);
}

void TestMainFrameMenus::statusBarIdleWithoutPrompt_data()
{
    QTest::addColumn<int>("item");     // highlighted first: its prompt shows (in its menu)
    QTest::addColumn<QString>("away"); // where the pointer or the keyboard goes next
    QTest::addColumn<QString>("prompt");
    QTest::newRow("file: separator") << int(ID_FILE_SAVE_AS) << "separator"
                                     << "Save the active document with a new name";
    QTest::newRow("file: grayed placeholder") << int(ID_FILE_PRINT_SETUP) << "placeholder"
                                              << "Change the printer and printing options";
    QTest::newRow("file: off the menu") << int(ID_FILE_NEW) << "off the menu"
                                        << "Create a new datafile";
    QTest::newRow("file: escape") << int(ID_APP_EXIT) << "escape"
                                  << "Quit the application; prompts to save documents";
    QTest::newRow("intake: off the menu") << int(ID_INTAKE_FOODEATEN) << "off the menu"
                                          << "Add a food to the current day's total";
    QTest::newRow("help: separator") << int(ID_HELP_FINDER) << "separator"
                                     << "List Help topics";
    QTest::newRow("view: escape") << int(ID_VIEW_DAILYTOTALS) << "escape"
                                  << "Show the protein of every day, with a chart";
}

// With the pointer on an item the message pane shows its prompt; once no item
// with a prompt is highlighted it shows the idle message again.
void TestMainFrameMenus::statusBarIdleWithoutPrompt()
{
    QFETCH(int, item);
    QFETCH(QString, away);
    QFETCH(QString, prompt);
    QSettings().remove("Recent File List"); // the File menu shows its grayed placeholder
    while (QWidget* open = QApplication::activePopupWidget())
        open->close();
    auto* pane = frame()->statusBar()->findChild<QLabel*>("messagePane");
    QMenu* popup = qobject_cast<QMenu*>(frame()->actionFor(UINT(item))->parent());
    QVERIFY(popup);
    QMenuBar* bar = frame()->menuBar();
    // The pointer comes to the menu before it clicks, as a person's does: Qt
    // 6.8's menu takes the first move after it opened for no move at all when
    // it never saw the pointer before.
    QTest::mouseMove(bar, bar->actionGeometry(popup->menuAction()).center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup->menuAction()).center());
    QVERIFY(popup->isVisible());
    QCOMPARE(pane->text(), QString("For Help, press F1"));

    QAction* highlighted = frame()->actionFor(UINT(item));
    // Near an item's left end: a menu that opens where another one closed
    // takes no notice of the pointer at a place the other one last saw it.
    const QPoint onItem = popup->actionGeometry(highlighted).topLeft() + QPoint(4, 4);
    QTest::mouseMove(popup, onItem);
    QCOMPARE(popup->activeAction(), highlighted);
    QCOMPARE(pane->text(), prompt);

    if (away == "separator") {
        const QList<QAction*> actions = popup->actions();
        const auto separator = std::find_if(actions.begin() + actions.indexOf(highlighted), actions.end(),
                                            [](const QAction* a) { return a->isSeparator(); });
        QVERIFY(separator != actions.end());
        QTest::mouseMove(popup, popup->actionGeometry(*separator).center());
    } else if (away == "placeholder") {
        QAction* placeholder = frame()->actionFor(ID_FILE_MRU_FILE1);
        QVERIFY(placeholder->isVisible() && !placeholder->isEnabled());
        QTest::mouseMove(popup, popup->actionGeometry(placeholder).center());
    } else if (away == "off the menu") {
        QTest::mouseMove(view()->listControl(), view()->listControl()->rect().center());
    } else {
        QTest::keyClick(popup, Qt::Key_Escape);
    }
    QVERIFY(popup->activeAction() == nullptr);
    QCOMPARE(pane->text(), QString("For Help, press F1"));

    // Back on an item, its prompt shows again.
    if (popup->isVisible()) {
        QTest::mouseMove(popup, onItem);
        QCOMPARE(pane->text(), prompt);
        popup->hide();
    }
    QCOMPARE(pane->text(), QString("For Help, press F1"));
}

void TestMainFrameMenus::contextHelpMode()
{
    auto* pane = frame()->statusBar()->findChild<QLabel*>("messagePane");
    keyToWindow(Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(frame()->inContextHelpMode());
    QCOMPARE(pane->text(), QString("Select an object on which to get Help"));
    QTest::keyClick(view()->listControl(), Qt::Key_Escape);
    QVERIFY(!frame()->inContextHelpMode());
    QCOMPARE(pane->text(), QString("For Help, press F1"));
}

int main(int argc, char* argv[]) { return runMainFrameTest<TestMainFrameMenus>(argc, argv); }
#include "tst_mainframemenus.moc"

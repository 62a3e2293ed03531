#include "app/MainFrame.h"
#include "app/VoskelApp.h"
#include "app/VoskelIdentity.h"
#include "foodtable/FoodTable.h"
#include "log/FormatDecimal.h"
#include "log/VoskelDoc.h"
#include "platform/core/Clock.h"
#include "platform/ui/AppIdentity.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "res/resource.h"
#include "view/IntakeListModel.h"
#include "view/VoskelView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTableView>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>

namespace {

void pressEscape(CDialog& dialog)
{
    QWidget* target = dialog.window()->focusWidget() ? dialog.window()->focusWidget() : dialog.window();
    QTest::keyClick(target, Qt::Key_Escape);
}

const COleDateTime kNow(2026, 12, 22, 14, 30, 0);

QLineEdit* edit(CDialog& dialog, int id) { return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id)); }

// Selects food under type in the Food Eaten dialog's tree, as a click would.
void selectFood(CDialog& dialog, const QString& type, const QString& food)
{
    auto* tree = qobject_cast<QTreeWidget*>(dialog.GetDlgItem(IDC_FOODTREE));
    QVERIFY(tree);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* typeItem = tree->topLevelItem(i);
        if (typeItem->text(0) != type)
            continue;
        for (int j = 0; j < typeItem->childCount(); ++j) {
            if (typeItem->child(j)->text(0) == food) {
                tree->setCurrentItem(typeItem->child(j));
                return;
            }
        }
    }
    QFAIL(qPrintable("no food " + type + "/" + food));
}

// Empties the servings box and types text key by key.
void typeServings(CDialog& dialog, const QString& text)
{
    QLineEdit* servings = edit(dialog, IDC_SERVINGS);
    servings->selectAll();
    QTest::keyClick(servings, Qt::Key_Backspace);
    QTest::keyClicks(servings, text);
}

void pressOk(CDialog& dialog)
{
    QTest::mouseClick(qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK)), Qt::LeftButton);
}

} // namespace

class TestMainFrame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void caption();
    void menus_data();
    void menus();
    void itemsEnabledExactlyWithHandlers();
    void statusBarPrompts();
    void standardStrings_data();
    void standardStrings();
    void statusBarIdleWithoutPrompt_data();
    void statusBarIdleWithoutPrompt();
    void contextHelpMode();
    void foodEatenThroughTheWindow();
    void cancelChangesNothing();
    void changeBudgetKeys_data();
    void changeBudgetKeys();
    void doubleClickEditsAndDeletes();
    void doubleClickIgnoresSummaryRowsAndNoSelection();
    void topmostSelectedRowIsEdited();
    void editOpensOnTheEntrysOwnValues();
    void latin1FoodAddEditDelete();
    void columnsKeepTheirWidths();
    void cutOffCellShowsWholeText_data();
    void cutOffCellShowsWholeText();
    void fileNewAsksFirst();
    void recentFiles();
    void droppedFileOpens();

private:
    CMainFrame* frame() const { return static_cast<CMainFrame*>(m_app->docTemplate()->frame()); }
    CVoskelDoc* doc() const { return static_cast<CVoskelDoc*>(m_app->docTemplate()->document()); }
    CVoskelView* view() const { return static_cast<CVoskelView*>(frame()->GetActiveView()); }
    QStringList row(int r) const;
    QStringList column(int c) const;
    void keyToWindow(Qt::Key key, Qt::KeyboardModifiers modifiers);
    void addEntry(const QString& type, const QString& food, const QString& servings);

    std::unique_ptr<CVoskelApp> m_app;
    QTemporaryDir m_dir;
    FILE* m_devNull = nullptr;
    QStringList m_messages;
    QList<int> m_answers;
    QStringList m_fileAnswers;
    int m_dialogsShown = 0;
};

void TestMainFrame::initTestCase()
{
    installVoskelIdentity();
    QFile datafile(QDir::current().filePath("datafile"));
    QVERIFY(datafile.open(QIODevice::WriteOnly));
    datafile.write("Meat\tBeef 3oz\t22.5\nMeat\tPork chop\t21.0\nFish\tSalmon 3oz\t19.9\nDairy\tMilk 1 cup\t8.1\n"
                   "K\xe4serei\tK\xe4se 1oz\t7.0\n"); // a type and a food in Latin-1
    datafile.close();
    m_devNull = std::fopen("/dev/null", "w");
    setFoodTableTrace(m_devNull);
    QSettings::setDefaultFormat(QSettings::IniFormat);

    Clock::setFixed(kNow);
    m_app = std::make_unique<CVoskelApp>();
    m_app->setArguments({"voskel"});
    QVERIFY(m_app->InitInstance());
    QVERIFY(QTest::qWaitForWindowExposed(frame()));
}

void TestMainFrame::init()
{
    Clock::setFixed(kNow);
    m_messages.clear();
    m_answers.clear();
    m_fileAnswers.clear();
    m_dialogsShown = 0;
    setMessageBoxHandler([this](const CString& text, unsigned) {
        m_messages << QString::fromStdString(text);
        return m_answers.isEmpty() ? IDNO : m_answers.takeFirst();
    });
    setFileDialogHandler([this](const FileDialogRequest&) {
        return m_fileAnswers.isEmpty() ? CString() : m_fileAnswers.takeFirst().toStdString();
    });
    // Every test starts from a new, unmodified log.
    doc()->SetModifiedFlag(FALSE);
    m_app->OnFileNew();
    doc()->SetModifiedFlag(FALSE);
    QApplication::setActiveWindow(frame());
}

void TestMainFrame::cleanup()
{
    CDialog::setModalDriver({});
    setMessageBoxHandler({});
    setFileDialogHandler({});
}

QStringList TestMainFrame::row(int r) const
{
    QStringList texts;
    for (int c = 0; c < IntakeListModel::ColumnCount; ++c)
        texts << view()->model()->text(r, c);
    return texts;
}

QStringList TestMainFrame::column(int c) const
{
    QStringList texts;
    for (int r = 0; r < view()->model()->rowCount(); ++r)
        texts << view()->model()->text(r, c);
    return texts;
}

void TestMainFrame::keyToWindow(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // As a person would: the main window has the keyboard.
    QApplication::setActiveWindow(frame());
    view()->listControl()->setFocus();
    QTest::keyClick(view()->listControl(), key, modifiers);
}

void TestMainFrame::addEntry(const QString& type, const QString& food, const QString& servings)
{
    int shown = 0;
    CDialog::setModalDriver([&](CDialog& d) {
        ++shown;
        selectFood(d, type, food);
        typeServings(d, servings);
        pressOk(d);
    });
    keyToWindow(Qt::Key_F, Qt::ControlModifier);
    CDialog::setModalDriver({});
    QCOMPARE(shown, 1);
}

void TestMainFrame::caption()
{
    QCOMPARE(frame()->windowTitle(), QString("Untitled - Voskel"));
    QVERIFY(frame()->isVisible());
}

void TestMainFrame::menus_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File") << 0 << "&File"
        << QStringList{"&New Datafile\tCtrl+N", "&Open Datafile\tCtrl+O", "&Save Datafile\tCtrl+S", "Save &As...", "-",
                       "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "-", "Recent File", "-", "E&xit"};
    QTest::newRow("Intake") << 1 << "&Intake" << QStringList{"&Food Eaten\tCtrl+F", "Change &Budget\tCtrl+B"};
    QTest::newRow("Help") << 2 << "&Help" << QStringList{"&Help Topics", "-", "&About Voskel..."};
}

void TestMainFrame::menus()
{
    QFETCH(int, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    QMenu* qmenu = frame()->menuAt(menu);
    QVERIFY(qmenu);
    QCOMPARE(qmenu->title(), title);
    QStringList texts;
    for (QAction* action : qmenu->actions()) {
        if (action->isVisible())
            texts << (action->isSeparator() ? QString("-") : action->text());
    }
    QCOMPARE(texts, items);
}

void TestMainFrame::itemsEnabledExactlyWithHandlers()
{
    // The menus refresh their items as they open.
    for (int m = 0; m < 3; ++m)
        emit frame()->menuAt(m)->aboutToShow();
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
                    ID_FILE_PRINT_SETUP, ID_APP_EXIT, ID_INTAKE_FOODEATEN, ID_INTAKE_CHANGEBUDGET, ID_HELP_FINDER,
                    ID_APP_ABOUT}) {
        QAction* action = frame()->actionFor(id);
        QVERIFY(action);
        QCOMPARE(action->isEnabled(), frame()->isCommandEnabled(id));
    }
    QVERIFY(frame()->actionFor(ID_HELP_FINDER)->isEnabled()); // grayed in the menu, handled by the frame
    QVERIFY(frame()->actionFor(ID_INTAKE_FOODEATEN)->isEnabled());
    QVERIFY(frame()->actionFor(ID_FILE_NEW)->isEnabled());
}

void TestMainFrame::statusBarPrompts()
{
    auto* pane = frame()->statusBar()->findChild<QLabel*>("messagePane");
    QVERIFY(pane);
    QCOMPARE(pane->text(), QString("For Help, press F1"));
    emit frame()->actionFor(ID_FILE_NEW)->hovered();
    QCOMPARE(pane->text(), QString("Create a new datafile"));
    emit frame()->actionFor(ID_INTAKE_CHANGEBUDGET)->hovered();
    QCOMPARE(pane->text(), QString("Enter a new daily budget"));
    emit frame()->menuAt(0)->aboutToHide();
    QCOMPARE(pane->text(), QString("For Help, press F1"));
    // The indicator panes exist, in order, and hold their text only while on.
    QVERIFY(frame()->statusBar()->findChild<QLabel*>("CAP"));
    QVERIFY(frame()->statusBar()->findChild<QLabel*>("NUM"));
    QVERIFY(frame()->statusBar()->findChild<QLabel*>("SCRL"));
}

// The class library's standard strings for commands and panes the program does
// not use: the number each is found under, and its short name.
void TestMainFrame::standardStrings_data()
{
    QTest::addColumn<unsigned>("number");
    QTest::addColumn<unsigned>("constant");
    QTest::addColumn<QString>("shortName"); // a pane's whole text
    QTest::addColumn<bool>("pane");
    const struct {
        unsigned number, constant;
        const char* shortName;
    } commands[] = {
        {57602, ID_FILE_CLOSE, "Close"},       {57605, ID_FILE_PAGE_SETUP, "Page Setup"},
        {57632, ID_EDIT_CLEAR, "Erase"},       {57633, ID_EDIT_CLEAR_ALL, "Erase All"},
        {57634, ID_EDIT_COPY, "Copy"},         {57635, ID_EDIT_CUT, "Cut"},
        {57636, ID_EDIT_FIND, "Find"},         {57637, ID_EDIT_PASTE, "Paste"},
        {57640, ID_EDIT_REPEAT, "Repeat"},     {57641, ID_EDIT_REPLACE, "Replace"},
        {57642, ID_EDIT_SELECT_ALL, "Select All"}, {57643, ID_EDIT_UNDO, "Undo"},
        {57644, ID_EDIT_REDO, "Redo"},         {57653, ID_WINDOW_SPLIT, "Split"},
        {57666, ID_HELP_INDEX, "Help Index"},  {57668, ID_HELP_USING, "Help"},
        {57680, ID_NEXT_PANE, "Next Pane"},    {57681, ID_PREV_PANE, "Previous Pane"},
    };
    for (const auto& c : commands)
        QTest::addRow("%u %s", c.number, c.shortName) << c.number << c.constant << QString(c.shortName) << false;
    QTest::newRow("59136 EXT") << 59136u << unsigned(ID_INDICATOR_EXT) << "EXT" << true;
    QTest::newRow("59140 OVR") << 59140u << unsigned(ID_INDICATOR_OVR) << "OVR" << true;
    QTest::newRow("59141 REC") << 59141u << unsigned(ID_INDICATOR_REC) << "REC" << true;
}

void TestMainFrame::standardStrings()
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

void TestMainFrame::statusBarIdleWithoutPrompt_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("item");     // highlighted first: its prompt shows
    QTest::addColumn<QString>("away"); // where the pointer or the keyboard goes next
    QTest::addColumn<QString>("prompt");
    QTest::newRow("file: separator") << 0 << int(ID_FILE_SAVE_AS) << "separator" << "Save the active document with a new name";
    QTest::newRow("file: grayed placeholder") << 0 << int(ID_FILE_PRINT_SETUP) << "placeholder" << "Change the printer and printing options";
    QTest::newRow("file: off the menu") << 0 << int(ID_FILE_NEW) << "off the menu" << "Create a new datafile";
    QTest::newRow("file: escape") << 0 << int(ID_APP_EXIT) << "escape" << "Quit the application; prompts to save documents";
    QTest::newRow("intake: off the menu") << 1 << int(ID_INTAKE_FOODEATEN) << "off the menu" << "Add a food to the current day's total";
    QTest::newRow("help: separator") << 2 << int(ID_HELP_FINDER) << "separator" << "List Help topics";
}

// With the pointer on an item the message pane shows its prompt; once no item
// with a prompt is highlighted it shows the idle message again.
void TestMainFrame::statusBarIdleWithoutPrompt()
{
    QFETCH(int, menu);
    QFETCH(int, item);
    QFETCH(QString, away);
    QFETCH(QString, prompt);
    QSettings().remove("Recent File List"); // the File menu shows its grayed placeholder
    while (QWidget* open = QApplication::activePopupWidget())
        open->close();
    auto* pane = frame()->statusBar()->findChild<QLabel*>("messagePane");
    QMenu* popup = frame()->menuAt(menu);
    QMenuBar* bar = frame()->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup->menuAction()).center());
    QVERIFY(popup->isVisible());
    QCOMPARE(pane->text(), QString("For Help, press F1"));

    QAction* highlighted = frame()->actionFor(UINT(item));
    QTest::mouseMove(popup, popup->actionGeometry(highlighted).center());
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
        QTest::mouseMove(popup, popup->actionGeometry(highlighted).center());
        QCOMPARE(pane->text(), prompt);
        popup->hide();
    }
    QCOMPARE(pane->text(), QString("For Help, press F1"));
}

void TestMainFrame::contextHelpMode()
{
    auto* pane = frame()->statusBar()->findChild<QLabel*>("messagePane");
    keyToWindow(Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(frame()->inContextHelpMode());
    QCOMPARE(pane->text(), QString("Select an object on which to get Help"));
    QTest::keyClick(view()->listControl(), Qt::Key_Escape);
    QVERIFY(!frame()->inContextHelpMode());
    QCOMPARE(pane->text(), QString("For Help, press F1"));
}

void TestMainFrame::foodEatenThroughTheWindow()
{
    addEntry("Meat", "Beef 3oz", "2");
    QCOMPARE(view()->model()->rowCount(), 4);
    const QStringList entry = row(0);
    QCOMPARE(entry.mid(0, 2), QStringList({"Beef 3oz", "Meat"}));
    QCOMPARE(entry[2], QString::fromStdString(doc()->m_entries.GetHead()->GetDate().Format("%c")));
    QCOMPARE(entry.mid(3), QStringList({"2", "45"}));
    QCOMPARE(row(1), QStringList({"", "", "", "Todays Total", "45"}));
    QCOMPARE(row(2), QStringList({"", "", "", "Protein Left", "655"}));
    QCOMPARE(row(3), QStringList({"", "", "", "Weekly avg.", FormatDecimal(45.0 * 0.14285714285714285, 2).c_str()}));
    QVERIFY(doc()->IsModified());

    // A second entry stands below the first, directly above the summary rows.
    addEntry("Fish", "Salmon 3oz", "1.5");
    QCOMPARE(column(0).mid(0, 2), QStringList({"Beef 3oz", "Salmon 3oz"}));
    QCOMPARE(row(1)[4], QString("29.85"));
}

void TestMainFrame::cancelChangesNothing()
{
    addEntry("Meat", "Beef 3oz", "1");
    doc()->SetModifiedFlag(FALSE);
    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        selectFood(d, "Fish", "Salmon 3oz");
        pressEscape(d);
    });
    keyToWindow(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(m_dialogsShown, 1);
    QCOMPARE(doc()->m_entries.GetCount(), std::size_t(1));
    QVERIFY(!doc()->IsModified());
    QCOMPARE(doc()->m_foodDlg.m_totalGrams, -1.0);
}

void TestMainFrame::changeBudgetKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+B") << int(Qt::Key_B);
    QTest::newRow("Ctrl+C") << int(Qt::Key_C);
}

void TestMainFrame::changeBudgetKeys()
{
    QFETCH(int, key);
    QString shownCurrent;
    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        shownCurrent = edit(d, IDC_CURRENTBUDGET)->text();
        edit(d, IDC_NEWBUDGET)->setText("1200");
        QTest::keyClick(edit(d, IDC_NEWBUDGET), Qt::Key_Return);
    });
    keyToWindow(Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(m_dialogsShown, 1);
    QCOMPARE(shownCurrent, QString("700"));
    QCOMPARE(doc()->GetBudget(), 1200.0);
    QCOMPARE(row(1), QStringList({"", "", "", "Protein Left", "1200"}));
    QVERIFY(doc()->IsModified());

    // Cancel leaves budget and flag alone.
    doc()->SetModifiedFlag(FALSE);
    CDialog::setModalDriver([&](CDialog& d) { pressEscape(d); });
    keyToWindow(Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(doc()->GetBudget(), 1200.0);
    QVERIFY(!doc()->IsModified());
}

void TestMainFrame::doubleClickEditsAndDeletes()
{
    addEntry("Meat", "Beef 3oz", "2");
    addEntry("Fish", "Salmon 3oz", "1");
    QTableView* list = view()->listControl();
    const QRect first = list->visualRect(view()->model()->index(0, 0));

    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        typeServings(d, "3");
        pressOk(d);
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(m_dialogsShown, 1);
    QCOMPARE(row(0), (QStringList{"Beef 3oz", "Meat", row(0)[2], "3", "67.50"}));
    // Edited in place: still the older of the two, at the tail of the log.
    QCOMPARE(doc()->m_entries.GetTail()->GetServings(), 3.0);
    // The list is made anew by every update: nothing stays selected.
    QVERIFY(!list->selectionModel()->hasSelection());
    QVERIFY(!list->currentIndex().isValid());

    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        typeServings(d, "0");
        pressOk(d);
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(m_dialogsShown, 2);
    QCOMPARE(doc()->m_entries.GetCount(), std::size_t(1));
    QCOMPARE(view()->model()->rowCount(), 4);
    QCOMPARE(row(0)[0], QString("Salmon 3oz"));
    QCOMPARE(row(1)[4], QString("19.90"));
    QVERIFY(!list->selectionModel()->hasSelection());
}

void TestMainFrame::doubleClickIgnoresSummaryRowsAndNoSelection()
{
    addEntry("Meat", "Beef 3oz", "2");
    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        pressEscape(d);
    });
    view()->listControl()->clearSelection();
    view()->OnDblclk();
    QTableView* list = view()->listControl();
    const QRect summary = list->visualRect(view()->model()->index(2, 3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, summary.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, summary.center());
    QCOMPARE(m_dialogsShown, 0);
}

void TestMainFrame::topmostSelectedRowIsEdited()
{
    addEntry("Meat", "Beef 3oz", "2");
    addEntry("Fish", "Salmon 3oz", "1");
    QStringList editedFood;
    CDialog::setModalDriver([&](CDialog& d) {
        editedFood << edit(d, IDC_FOODNAME)->text();
        pressEscape(d);
    });
    QItemSelectionModel* selection = view()->listControl()->selectionModel();
    selection->clearSelection();
    selection->select(view()->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(view()->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view()->OnDblclk();
    QCOMPARE(editedFood, QStringList{"Beef 3oz"});
    QVERIFY(!doc()->IsModified() || doc()->m_entries.GetCount() == 2);
}

void TestMainFrame::editOpensOnTheEntrysOwnValues()
{
    addEntry("Meat", "Beef 3oz", "2");
    addEntry("Dairy", "Milk 1 cup", "5"); // the dialog now holds 5 servings of milk
    doc()->SetModifiedFlag(FALSE);
    QString servings, grams, selected;
    CDialog::setModalDriver([&](CDialog& d) {
        servings = edit(d, IDC_SERVINGS)->text();
        grams = edit(d, IDC_GRAMSPERSERVING)->text();
        auto* tree = qobject_cast<QTreeWidget*>(d.GetDlgItem(IDC_FOODTREE));
        const QList<QTreeWidgetItem*> items = tree->selectedItems();
        if (items.size() == 1 && items[0]->parent())
            selected = items[0]->parent()->text(0) + "/" + items[0]->text(0);
        pressOk(d);
    });
    QItemSelectionModel* selection = view()->listControl()->selectionModel();
    selection->select(view()->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view()->OnDblclk();
    QCOMPARE(servings, QString("2"));
    QCOMPARE(grams, QString("22.5"));
    QCOMPARE(selected, QString("Meat/Beef 3oz"));
    QVERIFY(!doc()->m_foodDlg.m_selectFoodOnShow);
    const CFoodInfo* beef = doc()->m_entries.GetTail();
    QCOMPARE(beef->GetFoodName(), CString("Beef 3oz"));
    QCOMPARE(beef->GetServings(), 2.0);
    QCOMPARE(beef->GetProteinGrams(), 45.0);
}

// A food table in Latin-1: its texts show as their characters everywhere, the
// entry can be edited and deleted from the list, and the log keeps the bytes.
void TestMainFrame::latin1FoodAddEditDelete()
{
    const QString type = QStringLiteral(u"K\u00e4serei");
    const QString food = QStringLiteral(u"K\u00e4se 1oz");
    const CString typeBytes = "K\xe4serei";
    const CString foodBytes = "K\xe4se 1oz";
    addEntry(type, food, "2"); // found in the tree by the text it shows
    QCOMPARE(doc()->m_entries.GetCount(), std::size_t(1));
    QCOMPARE(doc()->m_entries.GetHead()->GetFoodName(), foodBytes);
    QCOMPARE(doc()->m_entries.GetHead()->GetFoodType(), typeBytes);
    QCOMPARE(row(0).mid(0, 2), QStringList({food, type}));
    QCOMPARE(view()->model()->data(view()->model()->index(0, 0), Qt::DisplayRole).toString(), food);

    QTableView* list = view()->listControl();
    const QPoint first = list->visualRect(view()->model()->index(0, 0)).center();
    QString shownName, selected;
    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        shownName = edit(d, IDC_FOODNAME)->text();
        const QList<QTreeWidgetItem*> items = qobject_cast<QTreeWidget*>(d.GetDlgItem(IDC_FOODTREE))->selectedItems();
        if (items.size() == 1 && items[0]->parent())
            selected = items[0]->parent()->text(0) + "/" + items[0]->text(0);
        typeServings(d, "3");
        pressOk(d);
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
    QCOMPARE(m_dialogsShown, 1);
    QCOMPARE(shownName, food);
    QCOMPARE(selected, type + "/" + food);
    QCOMPARE(row(0), QStringList({food, type, row(0)[2], "3", "21"}));
    QCOMPARE(doc()->m_entries.GetHead()->GetFoodName(), foodBytes);
    QCOMPARE(doc()->m_entries.GetHead()->GetFoodType(), typeBytes);

    const QString path = m_dir.filePath("latin1.upf");
    QVERIFY(doc()->OnSaveDocument(path.toStdString()));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Each text is stored as its length and its bytes, exactly as in the table.
    for (const CString& text : {foodBytes, typeBytes})
        QVERIFY(bytes.contains(char(text.size()) + QByteArray::fromStdString(text)));
    QVERIFY(!bytes.contains("\xc3\xa4"));

    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        typeServings(d, "0");
        pressOk(d);
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
    QCOMPARE(m_dialogsShown, 2);
    QCOMPARE(doc()->m_entries.GetCount(), std::size_t(0));
    QCOMPARE(view()->model()->rowCount(), 3);
}

void TestMainFrame::columnsKeepTheirWidths()
{
    const QList<int> widths{200, 150, 150, 100, 150};
    const auto sections = [this] {
        QList<int> sizes;
        for (int c = 0; c < IntakeListModel::ColumnCount; ++c)
            sizes << view()->listControl()->horizontalHeader()->sectionSize(c);
        return sizes;
    };
    QCOMPARE(sections(), widths);
    const QSize before = frame()->size();
    for (const QSize size : {QSize(1600, 600), QSize(300, 200)}) {
        frame()->resize(size);
        QTRY_COMPARE(view()->listControl()->width() > 750, size.width() > 750);
        QCOMPARE(sections(), widths);
    }
    frame()->resize(before);
    // A column the user widened gets its width back with the next log.
    view()->listControl()->horizontalHeader()->resizeSection(4, 400);
    m_app->OnFileNew();
    QCOMPARE(sections(), widths);
}

void TestMainFrame::cutOffCellShowsWholeText_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cutOff");
    QTest::newRow("name fits") << 0 << 0 << 200 << false;
    QTest::newRow("name cut off") << 0 << 0 << 30 << true;
    QTest::newRow("latin-1 name cut off") << 1 << 0 << 30 << true;
    QTest::newRow("date cut off") << 0 << 2 << 40 << true;
    QTest::newRow("servings fit") << 0 << 3 << 100 << false;
    QTest::newRow("summary label cut off") << 2 << 3 << 20 << true;
    QTest::newRow("empty cell") << 2 << 0 << 5 << false;
}

// A cell too narrow for its text shows the whole text as its tool tip; one
// that shows all of it has none.
void TestMainFrame::cutOffCellShowsWholeText()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, width);
    QFETCH(bool, cutOff);
    addEntry("Meat", "Beef 3oz", "2");
    addEntry(QStringLiteral(u"K\u00e4serei"), QStringLiteral(u"K\u00e4se 1oz"), "1");
    QTableView* list = view()->listControl();
    list->horizontalHeader()->resizeSection(column, width);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    const QModelIndex index = view()->model()->index(row, column);
    const QPoint at = list->visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    if (cutOff) {
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), view()->model()->text(row, column));
    } else {
        QVERIFY(!QToolTip::isVisible());
    }
    QToolTip::hideText();
}

void TestMainFrame::fileNewAsksFirst()
{
    addEntry("Meat", "Beef 3oz", "2");
    m_answers << IDCANCEL;
    keyToWindow(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(m_messages, QStringList{"Save changes to Untitled?"});
    QCOMPARE(doc()->m_entries.GetCount(), std::size_t(1));
    m_answers << IDNO;
    keyToWindow(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(doc()->m_entries.GetCount(), std::size_t(0));
    QCOMPARE(doc()->GetBudget(), 700.0);
}

void TestMainFrame::recentFiles()
{
    QSettings().remove("Recent File List");
    QMenu* file = frame()->menuAt(0);
    emit file->aboutToShow();
    QAction* placeholder = frame()->actionFor(ID_FILE_MRU_FILE1);
    QVERIFY(placeholder->isVisible());
    QVERIFY(!placeholder->isEnabled());

    // One log in the working folder, one deep in long folders.
    const QString first = QDir::current().filePath("first.upf");
    QFile::remove(first);
    const QString deepFolder = m_dir.filePath("protein logs/two thousand twenty-six/the month of january");
    QVERIFY(QDir().mkpath(deepFolder));
    const QString second = deepFolder + "/second.upf";
    m_fileAnswers << first;
    keyToWindow(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(frame()->windowTitle(), QString("first.upf - Voskel"));
    m_app->OnFileNew();
    m_fileAnswers << second;
    frame()->routeCommand(ID_FILE_SAVE_AS);
    m_fileAnswers << first;
    keyToWindow(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(frame()->windowTitle(), QString("first.upf - Voskel"));

    emit file->aboutToShow();
    QVERIFY(!placeholder->isVisible());
    QStringList texts;
    for (QAction* action : file->actions()) {
        if (action->text().startsWith('&') && action->text().at(1).isDigit())
            texts << action->text();
    }
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0], QString("&1 first.upf"));
    // The long path keeps its first folder and its end, and the menu stays narrow.
    const QString firstFolder = "/" + second.section('/', 1, 1);
    QVERIFY2(texts[1].startsWith("&2 " + firstFolder + "/.../") && texts[1].endsWith("/second.upf")
                 && texts[1].size() <= 3 + 40,
             qPrintable(texts[1]));
    // Its prompt names the whole path.
    auto* pane = frame()->statusBar()->findChild<QLabel*>("messagePane");
    for (QAction* action : file->actions()) {
        if (action->text().startsWith("&2 "))
            emit action->hovered();
    }
    QCOMPARE(pane->text(), "Open this document: " + second);
    QSettings settings;
    QCOMPARE(settings.value("Recent File List/File1").toString(), first);
    QCOMPARE(settings.value("Recent File List/File2").toString(), second);
    QCOMPARE(QCoreApplication::organizationName(), QString("Local AppWizard-Generated Applications"));
    QCOMPARE(QCoreApplication::applicationName(), QString("Voskel"));

    // Choosing the second entry opens that log.
    for (QAction* action : file->actions()) {
        if (action->text().startsWith("&2 "))
            action->trigger();
    }
    QCOMPARE(frame()->windowTitle(), QString("second.upf - Voskel"));
    QFile::remove(first);
}

void TestMainFrame::droppedFileOpens()
{
    const QString path = m_dir.filePath("dropped.upf");
    doc()->OnSaveDocument(path.toStdString());
    m_app->OnFileNew();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(frame(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(frame(), &drop);
    QTRY_COMPARE(frame()->windowTitle(), QString("dropped.upf - Voskel"));
}

QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"

// Entries and the budget changed through the main window: Food Eaten, the
// user's own foods, editing and deleting from the list by mouse and keys, and
// the budget's two dialogs.
#include "tests/app/MainFrameTest.h"

#include "foodtable/FoodTable.h"
#include "log/FormatDecimal.h"
#include "platform/ui/MessageBox.h"
#include "res/resource.h"
#include "tests/support/DocumentTestAccess.h"
#include "tests/support/Files.h"
#include "view/IntakeListModel.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>

// Drives the main window as a user would and checks that the list, the document and the files on
// disk agree afterwards. Dialogs are modal, so a test first installs a driver callback, then sends
// the key, click or command; the callback fills in and closes the dialog before control comes back
// to the test. Results are then read as list rows, log entries, budget and modified flag. The list
// shows entries oldest first with three summary rows beneath, while the log keeps the newest at
// its head, so list row 0 is the log's tail. Answers to message boxes have to be queued before the
// action that raises them.
class TestMainFrameEntries : public MainFrameTest {
    Q_OBJECT
private slots:
    void foodEatenThroughTheWindow();
    void ownFoodThroughTheMenus();
    void cancelChangesNothing();
    // Qt Test pairs a slot with the one of the same name ending in _data, and runs the test once
    // for each row that slot adds.
    void changeBudgetKeys_data();
    void changeBudgetKeys();
    void doubleClickEditsAndDeletes();
    void doubleClickIgnoresSummaryRowsAndNoSelection();
    void topmostSelectedRowIsEdited();
    void editOpensOnTheEntrysOwnValues();
    void latin1FoodAddEditDelete();
    void budgetFromBodyWeightRemembersWeightAndGoal();
    void listKeys_data();
    void listKeys();
};

void TestMainFrameEntries::foodEatenThroughTheWindow()
{
    // Beef is 22.5 g a serving, so two servings make 45 g, and the budget of 700 leaves 655.
    addEntry("Meat", "Beef 3oz", "2");
    // One entry plus the three summary rows: total, protein left and weekly average.
    QCOMPARE(view()->model()->rowCount(), 4);
    const QStringList entry = row(0);
    QCOMPARE(entry.mid(0, 2), QStringList({"Beef 3oz", "Meat"}));
    // The time of logging can't be known beforehand, so the expected text is formatted from the
    // entry's own date.
    QCOMPARE(entry[2], QString::fromStdString(doc()->GetEntries()->GetHead()->GetDate().Format("%c")));
    QCOMPARE(entry.mid(3), QStringList({"2", "45"}));
    QCOMPARE(row(1), QStringList({"", "", "", "Todays Total", "45"}));
    QCOMPARE(row(2), QStringList({"", "", "", "Protein Left", "655"}));
    // A seventh of 45, about 6.43, goes through FormatDecimal so that the expected text has the
    // same form as a figure shown with two decimals.
    QCOMPARE(row(3), QStringList({"", "", "", "Weekly avg.", FormatDecimal(45.0 * 0.14285714285714285, 2).c_str()}));
    QVERIFY(doc()->IsModified());

    // A second entry stands below the first, directly above the summary rows.
    addEntry("Fish", "Salmon 3oz", "1.5");
    QCOMPARE(column(0).mid(0, 2), QStringList({"Beef 3oz", "Salmon 3oz"}));
    // 1.5 servings of 19.9 g each.
    QCOMPARE(row(1)[4], QString("29.85"));
}

// Intake > New Food adds a food that Food Eaten offers at once and that is
// logged like any other; Intake > My Foods takes it away again. Neither
// changes the log.
void TestMainFrameEntries::ownFoodThroughTheMenus()
{
    // The type is typed into the combo box's line edit instead of being picked, so it need not be
    // in the list yet.
    CDialog::setModalDriver([](CDialog& d) {
        qobject_cast<QComboBox*>(d.GetDlgItem(IDC_NEWFOOD_TYPE))->lineEdit()->setText("Nuts");
        edit(d, IDC_NEWFOOD_NAME)->setText("Cashews 1oz");
        edit(d, IDC_NEWFOOD_GRAMS)->setText("5.1");
        pressOk(d);
    });
    frame()->actionFor(ID_INTAKE_NEWFOOD)->trigger();
    CDialog::setModalDriver({});
    // The user's table holds one line per food: type, name and grams, separated by tabs and ended
    // by a newline.
    QCOMPARE(readFile(m_dataHome.userFoodTable()), QByteArray("Nuts\tCashews 1oz\t5.1\n"));
    QVERIFY(!doc()->IsModified());
    // Only the summary rows are there, because defining a food logs nothing.
    QCOMPARE(view()->model()->rowCount(), 3);

    addEntry("Nuts", "Cashews 1oz", "2");
    // The date cell is taken from the row itself and so is not tested here; the protein is 2 × 5.1
    // = 10.20.
    QCOMPARE(row(0), QStringList({"Cashews 1oz", "Nuts", row(0)[2], "2", "10.20"}));

    // Queued now because the removal happens inside the dialog, while the driver is still running
    // and the test can't step in.
    m_answers = {IDYES};
    QStringList listed;
    CDialog::setModalDriver([&](CDialog& d) {
        auto* list = qobject_cast<QListWidget*>(d.GetDlgItem(IDC_MYFOODS_LIST));
        // Read before the removal, which takes this item out of the list.
        listed << list->item(0)->text();
        list->setCurrentRow(0);
        QTest::mouseClick(qobject_cast<QPushButton*>(d.GetDlgItem(IDC_MYFOODS_REMOVE)), Qt::LeftButton);
        // Escape only closes the dialog here; the removal has already taken effect, as the checks
        // below show.
        pressEscape(d);
    });
    frame()->actionFor(ID_INTAKE_MYFOODS)->trigger();
    CDialog::setModalDriver({});
    QCOMPARE(listed, QStringList{"Nuts: Cashews 1oz, 5.1 g per serving"});
    // With its last food gone the user's table is deleted, not left empty, and looking the food up
    // gives 0. The logged entry keeps its own figures, so its row still reads 10.20.
    QVERIFY(!QFile::exists(m_dataHome.userFoodTable()));
    QCOMPARE(lookupProtein("Nuts", "Cashews 1oz"), 0.0);
    QCOMPARE(row(0).mid(3), QStringList({"2", "10.20"}));
}

void TestMainFrameEntries::cancelChangesNothing()
{
    addEntry("Meat", "Beef 3oz", "1");
    // Adding the entry marked the document modified; the flag is cleared so that the check after
    // the cancel can tell whether cancelling set it.
    doc()->SetModifiedFlag(FALSE);
    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        // Another food is chosen first, so that the cancel has a pending choice to discard.
        selectFood(d, "Fish", "Salmon 3oz");
        pressEscape(d);
    });
    keyToWindow(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(m_dialogsShown, 1);
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(1));
    QVERIFY(!doc()->IsModified());
    // A cancelled dialog leaves this marker in its total in place of an amount of protein.
    QCOMPARE(DocumentTestAccess::foodEatenDialog(*doc()).m_totalGrams, CFoodEatenDlg::kCancelledTotal);
}

void TestMainFrameEntries::changeBudgetKeys_data()
{
    // Both shortcuts open the same budget dialog, so the test body is identical for each.
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+B") << int(Qt::Key_B);
    QTest::newRow("Ctrl+C") << int(Qt::Key_C);
}

void TestMainFrameEntries::changeBudgetKeys()
{
    QFETCH(int, key);
    QString shownCurrent;
    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        shownCurrent = edit(d, IDC_CURRENTBUDGET)->text();
        edit(d, IDC_NEWBUDGET)->setText("1200");
        // Return is pressed in the edit field itself, which checks that the dialog accepts from
        // the keyboard without a click on OK.
        QTest::keyClick(edit(d, IDC_NEWBUDGET), Qt::Key_Return);
    });
    keyToWindow(Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(m_dialogsShown, 1);
    QCOMPARE(shownCurrent, QString("700"));
    QCOMPARE(doc()->GetBudget(), 1200.0);
    // With nothing logged the summary starts at row 0, which puts Protein Left at row 1 with the
    // whole new budget.
    QCOMPARE(row(1), QStringList({"", "", "", "Protein Left", "1200"}));
    QVERIFY(doc()->IsModified());

    // Cancel leaves budget and flag alone.
    doc()->SetModifiedFlag(FALSE);
    CDialog::setModalDriver([&](CDialog& d) { pressEscape(d); });
    keyToWindow(Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(doc()->GetBudget(), 1200.0);
    QVERIFY(!doc()->IsModified());
}

void TestMainFrameEntries::doubleClickEditsAndDeletes()
{
    addEntry("Meat", "Beef 3oz", "2");
    addEntry("Fish", "Salmon 3oz", "1");
    QTableView* list = view()->listControl();
    // The rectangle is taken once and reused: row 0 stays in the same place although its contents
    // change.
    const QRect first = list->visualRect(view()->model()->index(0, 0));

    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        typeServings(d, "3");
        pressOk(d);
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(m_dialogsShown, 1);
    // 3 × 22.5 = 67.50; the salmon entry below is not touched.
    QCOMPARE(row(0), (QStringList{"Beef 3oz", "Meat", row(0)[2], "3", "67.50"}));
    // Edited in place: still the older of the two, at the tail of the log.
    QCOMPARE(doc()->GetEntries()->GetTail()->GetServings(), 3.0);
    // The list is made anew by every update, and the keyboard is left on the
    // entry just edited, selected.
    QCOMPARE(list->selectionModel()->selectedRows(), QModelIndexList{view()->model()->index(0, 0)});
    QCOMPARE(list->currentIndex(), view()->model()->index(0, 0));

    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        // Accepting zero servings deletes the entry being edited, without a separate delete
        // command.
        typeServings(d, "0");
        pressOk(d);
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(m_dialogsShown, 2);
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(1));
    // The remaining entry and the three summary rows.
    QCOMPARE(view()->model()->rowCount(), 4);
    QCOMPARE(row(0)[0], QString("Salmon 3oz"));
    QCOMPARE(row(1)[4], QString("19.90"));
    // The deleted entry's neighbour now stands in its row and has the keyboard.
    QCOMPARE(list->selectionModel()->selectedRows(), QModelIndexList{view()->model()->index(0, 0)});
}

void TestMainFrameEntries::doubleClickIgnoresSummaryRowsAndNoSelection()
{
    addEntry("Meat", "Beef 3oz", "2");
    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        pressEscape(d);
    });
    view()->listControl()->clearSelection();
    // The handler is called directly, because a real double-click would have to land somewhere and
    // could select a row on the way.
    view()->OnDblclk();
    QTableView* list = view()->listControl();
    // With one entry, row 2 is Protein Left, and column 3 holds its caption.
    const QRect summary = list->visualRect(view()->model()->index(2, 3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, summary.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, summary.center());
    // Checked once for both attempts: neither the empty selection nor the summary row may open the
    // dialog.
    QCOMPARE(m_dialogsShown, 0);
}

void TestMainFrameEntries::topmostSelectedRowIsEdited()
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
    // Row 1 is selected before row 0, so going by the order of selection would open Salmon; only
    // going by position in the list gives Beef.
    selection->select(view()->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(view()->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view()->OnDblclk();
    QCOMPARE(editedFood, QStringList{"Beef 3oz"});
    // The flag may still be set from adding the entries, as it isn't cleared here; in that case
    // both entries must still be in the log.
    QVERIFY(!doc()->IsModified() || doc()->GetEntries()->GetCount() == 2);
}

void TestMainFrameEntries::editOpensOnTheEntrysOwnValues()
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
        // Only an item with a parent is a food; a top-level item is a type. If a type or nothing
        // is selected, the string stays empty and the comparison below fails.
        if (items.size() == 1 && items[0]->parent())
            selected = items[0]->parent()->text(0) + "/" + items[0]->text(0);
        // Accepted without any change, so the entry must come out with the values it went in with.
        pressOk(d);
    });
    QItemSelectionModel* selection = view()->listControl()->selectionModel();
    selection->select(view()->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view()->OnDblclk();
    QCOMPARE(servings, QString("2"));
    QCOMPARE(grams, QString("22.5"));
    QCOMPARE(selected, QString("Meat/Beef 3oz"));
    // The request to select a food when the dialog shows must be used up by now, or it would carry
    // over to the next opening.
    QVERIFY(!DocumentTestAccess::foodEatenDialog(*doc()).m_selectFoodOnShow);
    const CFoodInfo* beef = doc()->GetEntries()->GetTail();
    QCOMPARE(beef->GetFoodName(), CString("Beef 3oz"));
    QCOMPARE(beef->GetServings(), 2.0);
    // The entry holds the protein for all its servings, 2 × 22.5, not the grams per serving.
    QCOMPARE(beef->GetProteinGrams(), 45.0);
}

// A food table in Latin-1: its texts show as their characters everywhere, the
// entry can be edited and deleted from the list, and the log keeps the bytes.
void TestMainFrameEntries::latin1FoodAddEditDelete()
{
    const QString type = QStringLiteral(u"K\u00e4serei");
    const QString food = QStringLiteral(u"K\u00e4se 1oz");
    // The byte escapes end at the letter s because it is not a hex digit; a letter from a to f
    // there would be read as part of the escape.
    const CString typeBytes = "K\xe4serei";
    const CString foodBytes = "K\xe4se 1oz";
    addEntry(type, food, "2"); // found in the tree by the text it shows
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(1));
    QCOMPARE(doc()->GetEntries()->GetHead()->GetFoodName(), foodBytes);
    QCOMPARE(doc()->GetEntries()->GetHead()->GetFoodType(), typeBytes);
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
    // Two servings became three at 7 g each, giving 21.
    QCOMPARE(row(0), QStringList({food, type, row(0)[2], "3", "21"}));
    QCOMPARE(doc()->GetEntries()->GetHead()->GetFoodName(), foodBytes);
    QCOMPARE(doc()->GetEntries()->GetHead()->GetFoodType(), typeBytes);

    const QString path = m_dir.filePath("latin1.upf");
    QVERIFY(doc()->OnSaveDocument(path.toStdString()));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Each text is stored as its length and its bytes, exactly as in the table.
    for (const CString& text : {foodBytes, typeBytes})
        QVERIFY(bytes.contains(char(text.size()) + QByteArray::fromStdString(text)));
    // These two bytes are the UTF-8 form of the same letter, so finding them would mean the text
    // had been converted on saving.
    QVERIFY(!bytes.contains("\xc3\xa4"));

    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        typeServings(d, "0");
        pressOk(d);
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
    QCOMPARE(m_dialogsShown, 2);
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(0));
    QCOMPARE(view()->model()->rowCount(), 3);
}

// The budget is what the weight and goal give, with the figures recalculated;
// the next run opens on the weight, unit and goal of the last accepted one,
// and a cancelled run changes neither them nor the budget.
void TestMainFrameEntries::budgetFromBodyWeightRemembersWeightAndGoal()
{
    // Without this, a weight remembered from an earlier run would show in the first opening, which
    // is expected to have none.
    QSettings().remove("bodyWeight");
    addEntry("Meat", "Beef 3oz", "2"); // 45 g today
    QStringList opened;
    const auto run = [&](const QString& weight, int unit, int goal, bool ok) {
        CDialog::setModalDriver([&, weight, unit, goal, ok](CDialog& d) {
            auto* units = qobject_cast<QComboBox*>(d.GetDlgItem(IDC_BODYWEIGHT_UNIT));
            auto* goals = qobject_cast<QListWidget*>(d.GetDlgItem(IDC_PROTEINGOAL));
            // What the dialog opened with is recorded before the fields are overwritten, as
            // weight, unit and goal row in one string.
            opened << edit(d, IDC_BODYWEIGHT)->text() + " " + units->currentText() + " "
                    + QString::number(goals->currentRow());
            edit(d, IDC_BODYWEIGHT)->setText(weight);
            units->setCurrentIndex(unit);
            goals->setCurrentRow(goal);
            if (ok)
                pressOk(d);
            else
                pressEscape(d);
        });
        QVERIFY(frame()->routeCommand(ID_INTAKE_BUDGETFROMWEIGHT));
        CDialog::setModalDriver({});
    };
    // 200 lb is about 90.7 kg; times 1.6 that is 145.1, which becomes a budget of 145. Less the 45
    // g eaten, 100 is left.
    run("200", 1, 2, true); // 90.7 kg × 1.6
    QCOMPARE(doc()->GetBudget(), 145.0);
    QCOMPARE(row(2), (QStringList{"", "", "", "Protein Left", "100"}));
    run("60", 0, 0, false);
    QCOMPARE(doc()->GetBudget(), 145.0);
    // 60 kg gives 48, which is 0.8 g for each kilogram.
    run("60", 0, 0, true);
    QCOMPARE(doc()->GetBudget(), 48.0);
    // The first opening has no weight. The third still shows 200 lb because the second run was
    // cancelled.
    QCOMPARE(opened, (QStringList{" kg 0", "200 lb 2", "200 lb 2"}));
    // One undo takes back just the last accepted budget, from 48 to 145.
    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc()->GetBudget(), 145.0);
}

void TestMainFrameEntries::listKeys_data()
{
    // The test logs two entries, so rows 0 and 1 are entries and 2 to 4 are summary rows.
    QTest::addColumn<int>("row"); // -1: none selected
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("Enter, entry row") << 0 << int(Qt::Key_Return) << 0 << "edited";
    QTest::newRow("keypad Enter, entry row") << 1 << int(Qt::Key_Enter) << 0 << "edited";
    QTest::newRow("Enter, summary row") << 2 << int(Qt::Key_Return) << 0 << "nothing";
    QTest::newRow("Enter, no row") << -1 << int(Qt::Key_Return) << 0 << "nothing";
    QTest::newRow("Delete, entry row, yes") << 0 << int(Qt::Key_Delete) << IDYES << "deleted";
    QTest::newRow("Delete, entry row, no") << 1 << int(Qt::Key_Delete) << IDNO << "asked";
    // The queued answer is Yes although no question is expected, so a question asked by mistake
    // would go on to delete something and be noticed.
    QTest::newRow("Delete, summary row") << 4 << int(Qt::Key_Delete) << IDYES << "nothing";
    QTest::newRow("Delete, no row") << -1 << int(Qt::Key_Delete) << IDYES << "nothing";
}

void TestMainFrameEntries::listKeys()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(int, answer);
    QFETCH(QString, outcome);
    addEntry("Meat", "Beef 3oz", "2");
    addEntry("Fish", "Salmon 3oz", "1");
    QStringList edited;
    CDialog::setModalDriver([&](CDialog& d) {
        edited << edit(d, IDC_FOODNAME)->text();
        pressEscape(d);
    });
    QItemSelectionModel* selection = view()->listControl()->selectionModel();
    selection->clearSelection();
    if (row >= 0)
        selection->select(view()->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The local row hides the member function, hence this->. For -1 the index is raised to 0 to
    // stay valid; the name is then not used, as those cases expect no edit.
    const QString food = this->row(std::max(row, 0))[0];
    m_answers << answer;
    keyToWindow(Qt::Key(key), {});

    QCOMPARE(edited, outcome == "edited" ? QStringList{food} : QStringList{});
    // A refused deletion still shows the question, so "asked" expects the message but both entries
    // kept.
    QCOMPARE(m_messages,
             outcome == "deleted" || outcome == "asked" ? QStringList{"Delete this entry?"} : QStringList{});
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(outcome == "deleted" ? 1 : 2));
    if (outcome == "deleted") {
        QCOMPARE(column(0).first(), QString("Salmon 3oz"));
        // The undo item names the deleted food, and a tab separates its text from the shortcut.
        QCOMPARE(editItems().first(), QString("&Undo Delete Beef 3oz\tCtrl+Z"));
    }
}

// The moc include below is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
int main(int argc, char* argv[]) { return runMainFrameTest<TestMainFrameEntries>(argc, argv); }
#include "tst_mainframeentries.moc"

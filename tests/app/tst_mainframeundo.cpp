// Undo and redo of every command of the main window, and the modified flag
// they move.
#include "tests/app/MainFrameTest.h"

#include "platform/ui/MessageBox.h"
#include "res/resource.h"
#include "view/DailyTotalsWnd.h"
#include "view/IntakeListModel.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

// Drives the main window with keys, menu actions and scripted dialogs, then compares what it shows
// before a command, after it, and after steps back and forth. The comparisons rest on seen(), a
// list of strings whose last one tells modified from unmodified, and on editItems(), the Edit
// menu's texts with grayed items marked. Answers for file dialogs and message boxes, and the modal
// driver, must be in place before the key or command that needs them, since the dialog is answered
// while that call runs. The other two tests follow the saved state through Save, New and Open.
class TestMainFrameUndo : public MainFrameTest {
    Q_OBJECT
private slots:
    void undoAndRedoEveryCommand_data();
    void undoAndRedoEveryCommand();
    void modifiedFollowsUndoAndRedo();
    void newAndOpenLeaveNothingToUndo();
};

// The second column is the step's name as the Edit menu shows it after Undo or Redo. It can differ
// from the command: an edit to 0 servings is named as a deletion, and a budget from body weight as
// Change Budget.
void TestMainFrameUndo::undoAndRedoEveryCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("named");
    QTest::newRow("Food Eaten") << "Food Eaten"
                                << "Add Milk 1 cup";
    QTest::newRow("Log Again") << "Log Again"
                               << "Add Beef 3oz";
    QTest::newRow("an edit") << "edit"
                             << "Edit Beef 3oz";
    QTest::newRow("a deletion by the edit") << "edit to 0"
                                            << "Delete Beef 3oz";
    QTest::newRow("a deletion by the Delete key") << "Delete key"
                                                  << "Delete Beef 3oz";
    QTest::newRow("Change Budget") << "Change Budget"
                                   << "Change Budget";
    QTest::newRow("Budget from Body Weight") << "Budget from Body Weight"
                                             << "Change Budget";
    QTest::newRow("Log Again at Time") << "Log Again at Time"
                                       << "Add Beef 3oz";
}

// Each step back and forth shows the list and the figures as they were, and
// the log is unmodified exactly when it is as it was saved.
void TestMainFrameUndo::undoAndRedoEveryCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, named);
    addEntry("Meat", "Beef 3oz", "2");
    addEntry("Fish", "Salmon 3oz", "1");
    const QString path = m_dir.filePath("undo.upf");
    // The data rows share this file name, so a file left by an earlier row is removed before
    // saving.
    QFile::remove(path);
    m_fileAnswers << path;
    keyToWindow(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(frame()->routeCommand(ID_VIEW_DAILYTOTALS));
    const QStringList before = seen();
    QVERIFY(before.filter("day ").size() == 1);
    QCOMPARE(before.last(), QString("unmodified"));

    QTableView* list = view()->listControl();
    const auto selectFirstRow = [&] {
        list->selectionModel()->select(view()->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    const auto editFirstRow = [&](const QString& servings) {
        // The servings are captured by value because the driver stays set after this lambda
        // returns, until it is cleared below.
        CDialog::setModalDriver([servings](CDialog& d) {
            typeServings(d, servings);
            pressOk(d);
        });
        selectFirstRow();
        keyToWindow(Qt::Key_Return, {});
    };
    // The last branch takes any command not matched before it, so a new data row without a branch
    // of its own would run as Change Budget.
    if (command == "Food Eaten") {
        addEntry("Dairy", "Milk 1 cup", "1");
    } else if (command == "Log Again") {
        logAgainItems();
        // The items run from the newest intake to the oldest: index 0 is Salmon 3oz, index 1 is
        // Beef 3oz, which the data row names.
        logAgainMenu()->actions().at(1)->trigger();
    } else if (command == "edit") {
        editFirstRow("3");
    } else if (command == "edit to 0") {
        editFirstRow("0");
    } else if (command == "Delete key") {
        // The Delete key asks before it removes the entry, so Yes is queued first; the edit to 0
        // queues no answer.
        m_answers << IDYES;
        selectFirstRow();
        keyToWindow(Qt::Key_Delete, {});
    } else if (command == "Budget from Body Weight") {
        CDialog::setModalDriver([](CDialog& d) {
            edit(d, IDC_BODYWEIGHT)->setText("75");
            QTest::keyClick(edit(d, IDC_BODYWEIGHT), Qt::Key_Return);
        });
        QVERIFY(frame()->routeCommand(ID_INTAKE_BUDGETFROMWEIGHT));
    } else if (command == "Log Again at Time") {
        CDialog::setModalDriver([](CDialog& d) { pressOk(d); });
        logAgainItems();
        emit frame()->actionFor(ID_INTAKE_LOGAGAIN_AT)->menu()->aboutToShow();
        frame()->actionFor(ID_INTAKE_LOGAGAIN_AT)->menu()->actions().at(1)->trigger();
    } else {
        CDialog::setModalDriver([](CDialog& d) {
            edit(d, IDC_NEWBUDGET)->setText("900");
            QTest::keyClick(edit(d, IDC_NEWBUDGET), Qt::Key_Return);
        });
        keyToWindow(Qt::Key_B, Qt::ControlModifier);
    }
    CDialog::setModalDriver({});
    const QStringList after = seen();
    QCOMPARE(after.last(), QString("modified"));
    QVERIFY(after != before);
    QCOMPARE(editItems(), (QStringList{"&Undo " + named + "\tCtrl+Z", "&Redo\tCtrl+Shift+Z (grayed)"}));

    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(seen(), before);
    // Saving did not clear the earlier steps: with the command undone, adding Salmon is the next
    // step to undo, although the log is now as saved.
    QCOMPARE(editItems(), (QStringList{"&Undo Add Salmon 3oz\tCtrl+Z", "&Redo " + named + "\tCtrl+Shift+Z"}));
    keyToWindow(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(seen(), after);
    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(seen(), before);
    // Ctrl+Y redoes too, though the menu shows only Ctrl+Shift+Z.
    keyToWindow(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(seen(), after);
    // The menu items do what the keys do.
    frame()->actionFor(ID_EDIT_UNDO)->trigger();
    QCOMPARE(seen(), before);
    frame()->actionFor(ID_EDIT_REDO)->trigger();
    QCOMPARE(seen(), after);
    frame()->dailyTotalsWindow()->close();
}

void TestMainFrameUndo::modifiedFollowsUndoAndRedo()
{
    // A new log has no saved state: undone to its start, it is still modified.
    m_app->OnFileNew(); // as File New leaves it: modified
    QVERIFY(doc()->IsModified());
    addEntry("Meat", "Beef 3oz", "2");
    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(0));
    QVERIFY(doc()->IsModified());
    QCOMPARE(editItems(), (QStringList{"&Undo\tCtrl+Z (grayed)", "&Redo Add Beef 3oz\tCtrl+Shift+Z"}));
    // With nothing more to undo the key does nothing.
    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    keyToWindow(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(1));
    keyToWindow(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(1));

    // Saved, then changed, undone and done again.
    m_fileAnswers << m_dir.filePath("modified.upf");
    keyToWindow(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!doc()->IsModified());
    addEntry("Fish", "Salmon 3oz", "1");
    QVERIFY(doc()->IsModified());
    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!doc()->IsModified());
    // This steps back past the save to the empty log, which differs from the file, so the flag is
    // set again. The redo after it returns to the saved log of one entry.
    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(doc()->IsModified());
    keyToWindow(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!doc()->IsModified());
    keyToWindow(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(doc()->IsModified());
    // A new command where steps were undone: the saved state cannot come back.
    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    addEntry("Dairy", "Milk 1 cup", "1");
    // Adding Milk dropped the undone steps, Beef among them, so the saved log with its one Beef
    // entry is out of reach. Only the first pass has a step to undo; the other two press the key
    // with nothing left.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(doc()->IsModified());
        keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    }
    QVERIFY(doc()->IsModified());

    // A failed save keeps the flag and the state that undo comes back to.
    addEntry("Dairy", "Milk 1 cup", "1");
    m_fileAnswers << m_dir.filePath("no such folder/log.upf");
    frame()->routeCommand(ID_FILE_SAVE_AS);
    QCOMPARE(m_messages.size(), 1);
    // Had the failed save counted as a save, the flag would be clear here.
    QVERIFY(doc()->IsModified());
    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(doc()->IsModified());
}

void TestMainFrameUndo::newAndOpenLeaveNothingToUndo()
{
    const QString path = m_dir.filePath("fresh.upf");
    addEntry("Meat", "Beef 3oz", "2");
    m_fileAnswers << path;
    keyToWindow(Qt::Key_S, Qt::ControlModifier);
    // Adding and undoing leaves the log as saved with a step on each side, Beef to undo and Salmon
    // to redo, so New has both to drop.
    addEntry("Fish", "Salmon 3oz", "1");
    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    const QStringList nothing{"&Undo\tCtrl+Z (grayed)", "&Redo\tCtrl+Shift+Z (grayed)"};

    // New: unmodified as saved, no question.
    keyToWindow(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(editItems(), nothing);
    keyToWindow(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(0));

    // Open, the changes to the new log not saved.
    addEntry("Dairy", "Milk 1 cup", "1");
    // No is for the question about saving the log with Milk, the path for the file dialog.
    m_answers << IDNO;
    m_fileAnswers << path;
    keyToWindow(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(column(0).first(), QString("Beef 3oz"));
    QCOMPARE(editItems(), nothing);
    QVERIFY(!doc()->IsModified());
    addEntry("Fish", "Salmon 3oz", "1");
    // The log as opened counts as its saved state, so undoing back to it clears the flag.
    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!doc()->IsModified());

    // A log that cannot be opened leaves the open one with what it can undo.
    m_fileAnswers << m_dir.filePath("missing.upf");
    keyToWindow(Qt::Key_O, Qt::ControlModifier);
    // The first message was the question at the earlier open, the second reports the missing file.
    // The log was unmodified this time, so nothing was asked about saving it.
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(editItems(), (QStringList{"&Undo\tCtrl+Z (grayed)", "&Redo Add Salmon 3oz\tCtrl+Shift+Z"}));
}

int main(int argc, char* argv[]) { return runMainFrameTest<TestMainFrameUndo>(argc, argv); }
#include "tst_mainframeundo.moc"

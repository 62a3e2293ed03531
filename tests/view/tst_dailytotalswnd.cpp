/*
 * Drives the Daily Totals window of a running application through menu commands, dialogs, files on
 * disk, keys and the mouse, then compares its table, chart, note and saved output with known
 * figures. One application, main window and temporary folder serve all the tests, and each test
 * starts from a new, unmodified document under a clock fixed at one moment. Dialogs and message
 * boxes are answered by handlers that init() installs or a test replaces, and cleanup() removes
 * them. Helpers enter food, delete an entry or write and open a log, so that a test mostly states
 * entries by their age in days and checks the row with that number.
 */
#include "app/MainFrame.h"
#include "app/VoskelIdentity.h"
#include "dialogs/BudgetDlg.h"
#include "dialogs/FoodEatenDlg.h"
#include "foodtable/FoodTable.h"
#include "log/DailyTotals.h"
#include "log/FormatDecimal.h"
#include "log/HistoryFile.h"
#include "log/VoskelDoc.h"
#include "platform/core/Clock.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Translations.h"
#include "res/resource.h"
#include "tests/support/ActiveWindow.h"
#include "tests/support/Datafile.h"
#include "tests/support/Files.h"
#include "tests/support/FixedClock.h"
#include "tests/support/FoodTableTrace.h"
#include "tests/support/LogDocument.h"
#include "tests/support/NextModal.h"
#include "tests/support/Prompts.h"
#include "tests/support/TestApp.h"
#include "view/DailyTotalsModel.h"
#include "view/DailyTotalsWnd.h"
#include "view/TrendChart.h"
#include "view/VoskelView.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineSeries>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <sys/stat.h>

namespace {

// Every date in the tests is counted from this moment, in days: kNow.m_dt - 0.25 is 08:30 of the
// same day, still today, while kToday - 0.5 is noon of the day before.
const COleDateTime kNow(2026, 12, 22, 14, 30, 0);
// Midnight at the start of today. kToday - 3.0 + 0.5 is noon three days ago, which belongs in row
// 3 of the table, as row 0 is today.
const double kToday = std::floor(kNow.m_dt);

// One serving by default of what the tests call Beef; only the date and the grams matter to the
// totals. The date is a day number with the time of day as its fraction.
CFoodInfo entry(double date, double grams, const char* name = "Beef")
{
    return CFoodInfo(name, "Meat", COleDateTime(date), 1.0, grams);
}

// Has the external pdftotext tool write the text of the PDF to standard output, which the "-" asks
// for. The tool must be on the path. If it cannot start or takes over 30 seconds the result is
// empty, so the caller's search for a text fails rather than passing unnoticed.
QString pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and that order matters here:
// the application and its windows live on from test to test, and only the document is renewed
// between them.
class TestDailyTotalsWnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Has to stay the first test: it checks that no Daily Totals window exists yet, and nearly all
    // later ones create or reuse it through window().
    void viewMenuShowsTheWindowBesideTheMain();
    void followsCommandsNewAndOpen();
    void hiddenWindowCatchesUpWhenShown();
    void followsAHistoryThatASaveChanged();
    void entrySavedIntoTheHistoryCountsOnce();
    void unreadableHistory_data();
    void unreadableHistory();
    void entriesThatCountNowhereAreNamed();
    void rangesByKeyboard();
    void keyboardBackAfterItsMessageBox();
    void chartHoldsTheDaysFigures();
    void columnsRowsAndLabelsFitTheirTexts_data();
    void columnsRowsAndLabelsFitTheirTexts();
    void pointingAtABarShowsItsDay();
    void saveChart_data();
    void saveChart();
    void saveChartNeverOverwritesTheLog();
    void printChart();
    void closesWithTheMainWindow();

private:
    // The cast is unchecked, as is the one in doc(). Both hold only while the template that
    // initTestCase() installs makes these types, and only after it has opened a document.
    CMainFrame* frame() const { return static_cast<CMainFrame*>(m_app->docTemplate()->frame()); }
    CVoskelDoc* doc() const { return static_cast<CVoskelDoc*>(m_app->docTemplate()->document()); }
    // The window, shown first if it is missing or hidden. rowText() goes through here too, so
    // reading a cell can itself bring up a closed window.
    DailyTotalsWnd* window();
    QString rowText(int row, int column) { return window()->model()->text(row, column); }
    // Writes a log of these entries (and a history beside it) to name and opens it.
    QString openLog(const QString& name, const std::vector<CFoodInfo>& logged,
                    const std::vector<CFoodInfo>& archived = {});
    void foodEaten(double date, double grams);
    // As a double-click on the entry's list row and OK with no protein.
    void deleteThroughItsRow(const CFoodInfo& entry);

    // Declared first and so destroyed last: the files in it outlast the application, which may
    // still have one of them open as its log.
    QTemporaryDir m_dir;
    SilencedTrace m_trace;
    // Holds the application's idea of now at kNow, without which the rows counted from kToday
    // would shift with the day the tests run.
    FixedClock m_clock{kNow};
    std::unique_ptr<TestApp> m_app;
    // The texts of the message boxes the running test caused. A test that expects none checks that
    // this is empty.
    QStringList m_messages;
    // The buttons to answer message boxes with, such as IDYES to replace a file. init() empties
    // it, so a test sets its answers afterwards.
    QList<int> m_answers;
    // The paths to answer file dialogs with. A dialog that finds no path left counts as cancelled,
    // which the "No then Cancel" row of saveChart() uses.
    QStringList m_fileAnswers;
};

void TestDailyTotalsWnd::initTestCase()
{
    // QVERIFY leaves the function on failure, so nothing below is set up without a folder to write
    // to.
    QVERIFY(m_dir.isValid());
    // The print system is never reached.
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath("no-print-system.sock")));
    installVoskelIdentity();
    registerLogClasses();
    writeDatafile();
    m_app = std::make_unique<TestApp>();
    m_app->AddDocTemplate(makeLogTemplate());
    // Creates the document and its main window, which frame() and doc() hand out from here on.
    QVERIFY(m_app->docTemplate()->OpenNewDocument());
    frame()->show();
}

// Leaves each test an empty, unmodified log with the default budget of 700, whatever the test
// before it entered or opened.
void TestDailyTotalsWnd::init()
{
    m_clock.restore();
    m_messages.clear();
    m_answers.clear();
    m_fileAnswers.clear();
    setMessageBoxHandler(recordingMessageHandler(m_messages, m_answers, IDNO));
    setFileDialogHandler(answeringFileDialogHandler(m_fileAnswers));
    // Without this, New would ask whether to save what the previous test left behind, and that
    // question would be recorded among this test's messages.
    doc()->SetModifiedFlag(FALSE);
    QVERIFY(frame()->routeCommand(ID_FILE_NEW));
    doc()->SetModifiedFlag(FALSE);
}

// Runs after a failed test too. A check that fails inside foodEaten() or deleteThroughItsRow()
// returns before they drop their dialog driver, and this keeps the driver from answering the next
// test's dialogs.
void TestDailyTotalsWnd::cleanup()
{
    CDialog::setModalDriver({});
    setMessageBoxHandler({});
    setFileDialogHandler({});
}

void TestDailyTotalsWnd::cleanupTestCase()
{
    // The application goes first, with its documents and windows, so that none of them is left
    // when the food table is freed.
    m_app.reset();
    freeFoodTable();
}

DailyTotalsWnd* TestDailyTotalsWnd::window()
{
    if (!frame()->dailyTotalsWindow() || !frame()->dailyTotalsWindow()->isVisible())
        frame()->routeCommand(ID_VIEW_DAILYTOTALS);
    return frame()->dailyTotalsWindow();
}

// Returns the path of the opened log, or an empty string if saving or opening failed. The entries
// in logged go into the log file itself, however old they are; those in archived go into its
// history only. Without archived entries the log has no history file at all.
QString TestDailyTotalsWnd::openLog(const QString& name, const std::vector<CFoodInfo>& logged,
                                    const std::vector<CFoodInfo>& archived)
{
    const QString path = m_dir.filePath(name);
    {
        // The writer lives only in this block, so it is gone before the application opens the file
        // it wrote.
        std::unique_ptr<CVoskelDoc> writer = makeDocument();
        for (const CFoodInfo& e : logged)
            writer->AddEntry(e);
        // Differs from the 700 of a new document, so a row that shows 650 proves that the budget
        // came from the file.
        writer->SetBudget(650.0);
        // The log file keeps 48 days; the rest is what its history is for.
        Clock::setFixed(COleDateTime(kNow.m_dt - 1000.0));
        const bool saved = writer->OnSaveDocument(path.toStdString());
        // Comes before the check of the result, so that a failed save does not leave the clock
        // 1000 days back for the rest of the test.
        m_clock.restore();
        if (!saved)
            return {};
    }
    const CString history = historyPathFor(path.toStdString());
    // Clears away a history that the save or an earlier use of the same name may have left, so
    // that only the archived entries given here count.
    QFile::remove(QString::fromStdString(history));
    if (!archived.empty()) {
        History records;
        for (const CFoodInfo& e : archived)
            records.append(e);
        writeHistoryFile(history, records);
    }
    // The answer to the dialog that the Open command is about to show, so it must be set before
    // the command is routed.
    m_fileAnswers = {path};
    if (!frame()->routeCommand(ID_FILE_OPEN))
        return {};
    return path;
}

void TestDailyTotalsWnd::foodEaten(double date, double grams)
{
    // Fills in the dialog in place of a user and closes it with OK. The driver refers to this
    // call's own parameters, so it is taken out again once the command has returned.
    CDialog::setModalDriver([&](CDialog& shown) {
        auto& dialog = static_cast<CFoodEatenDlg&>(shown);
        dialog.m_foodName = "Beef";
        dialog.m_foodType = "Meat";
        // Date and time both get the whole value, day and time of day, so the entry lands at the
        // exact moment asked for.
        dialog.m_date = COleDateTime(date);
        dialog.m_time = COleDateTime(date);
        dialog.m_servings = 1.0;
        dialog.m_totalGrams = grams;
        shown.EndDialog(IDOK);
    });
    QVERIFY(frame()->routeCommand(ID_INTAKE_FOODEATEN));
    CDialog::setModalDriver({});
}

void TestDailyTotalsWnd::deleteThroughItsRow(const CFoodInfo& entry)
{
    CDialog::setModalDriver([](CDialog& shown) {
        static_cast<CFoodEatenDlg&>(shown).m_totalGrams = 0.0;
        shown.EndDialog(IDOK);
    });
    // The document finds the entry by the texts its list row shows, so they are formatted here as
    // the list does: the date with "%c", the servings with two decimals. The result 1 means that
    // the entry was found and changed. Take the entry as gone after this call.
    QCOMPARE(doc()->EditEntryByRow(entry.GetFoodName(), entry.GetFoodType(), entry.GetDate().Format("%c"),
                                   FormatDecimal(entry.GetServings(), 2)),
             1);
    CDialog::setModalDriver({});
}

void TestDailyTotalsWnd::viewMenuShowsTheWindowBesideTheMain()
{
    QStringList titles;
    // menuAt() gives null past the last menu, which ends the loop.
    for (int m = 0; frame()->menuAt(m); ++m)
        titles << frame()->menuAt(m)->title();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Intake", "&Help"}));
    QAction* item = frame()->actionFor(ID_VIEW_DAILYTOTALS);
    QVERIFY(item);
    QCOMPARE(item->text(), QString("&Daily Totals"));
    QCOMPARE(item->parent(), frame()->menuAt(2));

    QVERIFY(!frame()->dailyTotalsWindow());
    // A narrow main window at the corner of the screen leaves room beside it, which the check
    // below that the two do not overlap depends on. The usual size is set again right after that
    // check.
    frame()->setGeometry(0, 0, 100, 300);
    item->trigger();
    DailyTotalsWnd* shown = frame()->dailyTotalsWindow();
    QVERIFY(shown && shown->isVisible() && shown->isWindow());
    QCOMPARE(shown->windowTitle(), QString("Daily Totals - Untitled"));
    QVERIFY(!shown->frameGeometry().intersects(frame()->frameGeometry()));
    frame()->resize(800, 500);
    // One window, however often it is asked for.
    item->trigger();
    QCOMPARE(frame()->findChildren<DailyTotalsWnd*>().size(), 1);
    // Watches the model until the test ends and reports any breach of the item model rules, such
    // as rows that change without the matching signals, as a test failure.
    QAbstractItemModelTester tester(shown->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // An empty log still has its row for today, with nothing eaten and all of the budget left.
    QCOMPARE(shown->model()->rowCount(), 1);
    QCOMPARE(rowText(0, DailyTotalsModel::Date), QString::fromStdString(COleDateTime(kToday).Format("%a %x")));
    QCOMPARE(rowText(0, DailyTotalsModel::Eaten), QString("0"));
    QCOMPARE(rowText(0, DailyTotalsModel::Budget), QString("700"));
    QCOMPARE(rowText(0, DailyTotalsModel::Left), QString("700"));
    QCOMPARE(rowText(0, DailyTotalsModel::Entries), QString("0"));
    QCOMPARE(rowText(0, DailyTotalsModel::WeeklyAvg), QString("0"));
    QCOMPARE(shown->noteText(), QString());
}

// Each command, New and Open reach the window at once, the main window's
// figures and the window's row of today agreeing throughout.
void TestDailyTotalsWnd::followsCommandsNewAndOpen()
{
    DailyTotalsWnd* shown = window();
    QAbstractItemModelTester tester(shown->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // days.front() is today. A QCOMPARE that fails in here leaves only the lambda; the test goes
    // on, though it is marked as failed.
    const auto todayAgrees = [&] {
        const DailyTotal& today = shown->totals().days.front();
        QCOMPARE(today.eaten, doc()->GetTodaysTotal());
        QCOMPARE(today.weeklyAvg, doc()->GetWeeklyAvg());
        QCOMPARE(today.budget, doc()->GetBudget());
    };

    foodEaten(kNow.m_dt - 0.25, 45.0);
    foodEaten(kToday - 3.0 + 0.5, 22.5);
    // There is a row for each day from today back to the oldest entry, with or without food: an
    // entry three days ago makes rows 0 to 3.
    QCOMPARE(shown->model()->rowCount(), 4);
    QCOMPARE(rowText(0, DailyTotalsModel::Eaten), QString("45"));
    QCOMPARE(rowText(0, DailyTotalsModel::Left), QString("655"));
    QCOMPARE(rowText(3, DailyTotalsModel::Eaten), QString("22.50"));
    QCOMPARE(rowText(3, DailyTotalsModel::Entries), QString("1"));
    QCOMPARE(rowText(0, DailyTotalsModel::WeeklyAvg), QString::fromStdString(FormatDecimal(doc()->GetWeeklyAvg(), 2)));
    todayAgrees();

    // The new budget applies to past days as well as to today: with 40, today's 45 g leave -5 and
    // the 22.5 g of three days ago leave 17.50.
    CDialog::setModalDriver([](CDialog& shownDialog) {
        auto& dialog = static_cast<CBudgetDlg&>(shownDialog);
        dialog.m_newBudget = 40.0;
        dialog.m_result = 1;
        shownDialog.EndDialog(IDOK);
    });
    QVERIFY(frame()->routeCommand(ID_INTAKE_CHANGEBUDGET));
    CDialog::setModalDriver({});
    QCOMPARE(rowText(0, DailyTotalsModel::Budget), QString("40"));
    QCOMPARE(rowText(0, DailyTotalsModel::Left), QString("-5"));
    QCOMPARE(rowText(3, DailyTotalsModel::Left), QString("17.50"));
    todayAgrees();

    // New entries go in at the head of the list, so the head is the one entered last, the 22.5 g
    // of three days ago. With it gone, today is the oldest day and one row remains.
    const CFoodInfo* older = doc()->GetEntries()->GetHead();
    deleteThroughItsRow(*older);
    QCOMPARE(shown->model()->rowCount(), 1);
    todayAgrees();

    // The edits above have marked the document as modified, and New would ask to save it.
    doc()->SetModifiedFlag(FALSE);
    QVERIFY(frame()->routeCommand(ID_FILE_NEW));
    QCOMPARE(shown->model()->rowCount(), 1);
    QCOMPARE(rowText(0, DailyTotalsModel::Eaten), QString("0"));
    QCOMPARE(rowText(0, DailyTotalsModel::Budget), QString("700"));

    // A log of the last weeks, its history of the months before, and one
    // entry that is in both.
    const CFoodInfo inBoth = entry(kToday - 60.0 + 0.5, 30.0);
    const QString path
        = openLog("months.upf", {inBoth, entry(kToday - 20.0 + 0.5, 10.0), entry(kToday - 1.0 + 0.5, 5.0)},
                  {entry(kToday - 90.0 + 0.5, 7.0), inBoth});
    QVERIFY(!path.isEmpty());
    QCOMPARE(doc()->GetPathName(), path.toStdString());
    QCOMPARE(shown->windowTitle(), QString("Daily Totals - months.upf"));
    // The oldest entry, 90 days back, is in the history only, so 91 rows prove that the history
    // was read along with the log.
    QCOMPARE(shown->model()->rowCount(), 91);
    QCOMPARE(rowText(90, DailyTotalsModel::Eaten), QString("7"));
    QCOMPARE(rowText(60, DailyTotalsModel::Eaten), QString("30"));
    QCOMPARE(rowText(60, DailyTotalsModel::Entries), QString("1"));
    QCOMPARE(rowText(20, DailyTotalsModel::Eaten), QString("10"));
    QCOMPARE(rowText(1, DailyTotalsModel::Eaten), QString("5"));
    QCOMPARE(rowText(0, DailyTotalsModel::Budget), QString("650"));
    // No entry falls on this day between the two logged ones, yet it has its row, with 0 eaten.
    QCOMPARE(rowText(45, DailyTotalsModel::Eaten), QString("0"));
    QCOMPARE(shown->noteText(), QString());
    // Nothing was written beside the log.
    QCOMPARE(QDir(m_dir.path()).entryList({"months*"}, QDir::Files), (QStringList{"months.history.csv", "months.upf"}));
}

void TestDailyTotalsWnd::hiddenWindowCatchesUpWhenShown()
{
    DailyTotalsWnd* shown = window();
    // Closing only hides the window: the pointer stays good, and the same object is shown again
    // below.
    shown->close();
    foodEaten(kToday - 2.0 + 0.5, 12.0);
    QVERIFY(frame()->routeCommand(ID_VIEW_DAILYTOTALS));
    // Checked before rowText() is called, as that would show the window itself and hide a failure
    // here.
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->model()->rowCount(), 3);
    QCOMPARE(rowText(2, DailyTotalsModel::Eaten), QString("12"));
}

// A history that another window's save replaced is read again after the
// next command, and only when it changed.
void TestDailyTotalsWnd::followsAHistoryThatASaveChanged()
{
    const QString path = openLog("changed.upf", {entry(kToday - 0.5, 1.0)}, {entry(kToday - 100.0, 2.0)});
    DailyTotalsWnd* shown = window();
    QCOMPARE(shown->model()->rowCount(), 101);
    History more;
    more.append(entry(kToday - 100.0, 2.0));
    more.append(entry(kToday - 200.0, 4.0));
    // Written straight to disk behind the application's back, so the window can learn of it only
    // by looking at the file again. The entry of 200 days ago then stretches the table from 101
    // rows to 201.
    writeHistoryFile(historyPathFor(path.toStdString()), more);
    QVERIFY(frame()->routeCommand(ID_FILE_SAVE));
    QCOMPARE(shown->model()->rowCount(), 201);
    QCOMPARE(rowText(200, DailyTotalsModel::Eaten), QString("4"));
}

// A save puts the entries of the log older than its cutoff into the history
// while the open log still holds them: counted once. Deleted afterwards, the
// entry is gone from the window too, before and after the next save.
void TestDailyTotalsWnd::entrySavedIntoTheHistoryCountsOnce()
{
    DailyTotalsWnd* shown = window();
    // Entered through the dialog and saved under the normal clock, unlike in openLog(): 60 days is
    // past the 48 that a log file keeps, so the save must move this entry to the history.
    foodEaten(kToday - 60.0 + 0.5, 30.0);
    foodEaten(kNow.m_dt - 0.25, 5.0);
    const QString path = m_dir.filePath("aged.upf");
    QFile::remove(QString::fromStdString(historyPathFor(path.toStdString())));
    QVERIFY(doc()->DoSave(path.toStdString()));
    QVERIFY(QFile::exists(QString::fromStdString(historyPathFor(path.toStdString()))));
    // The open document still holds both entries after the save, which is how the older one comes
    // to be in the log and the history at once.
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(2));
    QCOMPARE(shown->model()->rowCount(), 61);
    QCOMPARE(rowText(60, DailyTotalsModel::Eaten), QString("30"));
    QCOMPARE(rowText(60, DailyTotalsModel::Entries), QString("1"));

    // The entry made first is at the tail, as later ones go in before it: this is the 30 g of 60
    // days ago.
    const CFoodInfo* aged = doc()->GetEntries()->GetTail();
    deleteThroughItsRow(*aged);
    QCOMPARE(shown->model()->rowCount(), 1);
    QVERIFY(frame()->routeCommand(ID_FILE_SAVE));
    QCOMPARE(shown->model()->rowCount(), 1);
    QCOMPARE(rowText(0, DailyTotalsModel::Eaten), QString("5"));
}

void TestDailyTotalsWnd::unreadableHistory_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why"); // a part of the reason the note gives
    QTest::newRow("damaged line") << "damaged"
                                  << ", line 2: ";
    QTest::newRow("wrong heading") << "heading"
                                   << ", line 1: ";
    QTest::newRow("a folder") << "folder"
                              << "folder";
    QTest::newRow("a FIFO") << "fifo"
                            << "it is a pipe, not a file";
    QTest::newRow("a link to nothing") << "dangling"
                                       << "link to nothing";
}

// The window says so, counts the log's own entries and changes nothing on
// disk; a FIFO is never waited on.
void TestDailyTotalsWnd::unreadableHistory()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const QString name = "unreadable-" + kind;
    // openLog() is of no use here, as it opens the log at once, and the history has to be spoilt
    // between writing and opening.
    const QString history = m_dir.filePath(name + ".history.csv");
    // A save reads the history first, so the log is written before its history is spoilt.
    std::unique_ptr<CVoskelDoc> writer = makeDocument();
    // Two days old, well within what the log file keeps, so the save has no reason to put anything
    // in the history, and the name is free for the folder, FIFO or link made below.
    writer->AddEntry(entry(kToday - 2.0 + 0.5, 12.0));
    QVERIFY(writer->OnSaveDocument(m_dir.filePath(name + ".upf").toStdString()));
    // Stays empty for the kinds that are not regular files, which both the branches below and the
    // later comparison of contents go by.
    QByteArray bytes;
    if (kind == "damaged")
        bytes = QByteArray(History::kHeading.data(), qsizetype(History::kHeading.size())) + "\r\n2026-12-01,\"open\r\n";
    else if (kind == "heading")
        bytes = "Date,Food\r\n";
    if (!bytes.isEmpty())
        writeFile(history, bytes);
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(history));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(history).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(m_dir.filePath("nowhere"), history));

    m_fileAnswers = {m_dir.filePath(name + ".upf")};
    QVERIFY(frame()->routeCommand(ID_FILE_OPEN));

    DailyTotalsWnd* shown = window();
    const QString note = shown->noteText();
    QVERIFY2(
        note.startsWith("Only the log's own entries are counted here: the history \"" + history + "\" cannot be read")
            && note.contains(why) && note.endsWith("."),
        qPrintable(note));
    // The log's own entry of two days ago still makes three rows, although the history gave
    // nothing.
    QCOMPARE(shown->model()->rowCount(), 3);
    QCOMPARE(rowText(2, DailyTotalsModel::Eaten), QString("12"));
    // The trouble is told in the window's note alone; no message box may interrupt the opening.
    QVERIFY(m_messages.isEmpty());
    QFileInfo after(history);
    // Makes each question below go to the disk instead of being answered from remembered values.
    after.setCaching(false);
    if (!bytes.isEmpty())
        QCOMPARE(readFile(history), bytes);
    QCOMPARE(after.isDir(), kind == "folder");
    QCOMPARE(after.isSymLink(), kind == "dangling");
    struct stat status {};
    // lstat() looks at the name itself without following a link or opening anything. Opening a
    // FIFO to read it would wait for a writer that never comes. For the other kinds the comparison
    // demands that no FIFO is there.
    QCOMPARE(kind == "fifo", ::lstat(QFile::encodeName(history).constData(), &status) == 0 && S_ISFIFO(status.st_mode));
}

void TestDailyTotalsWnd::entriesThatCountNowhereAreNamed()
{
    // The value itself is a good moment of today, 02:30, so only the status can keep the entry
    // from being counted.
    COleDateTime invalid(kNow.m_dt - 0.5);
    invalid.SetStatus(COleDateTime::invalid);
    doc()->AddEntry(CFoodInfo("Beef", "Meat", invalid, 1.0, 9.0));
    doc()->AddEntry(entry(kNow.m_dt + 1.0, 9.0));
    doc()->AddEntry(entry(kNow.m_dt + 2.0, 9.0));
    // The entries were added directly and not by a command, so the views have to be told here.
    doc()->UpdateAllViews(nullptr);
    QCOMPARE(window()->noteText(),
             QString("Entries dated after now, not counted: 2\n"
                     "Entries without a valid date, not counted: 1"));
    // Entries dated after now add no rows either: the table ends at today.
    QCOMPARE(window()->model()->rowCount(), 1);
}

// Alt and the underlined digit pick a range, and so do the arrow keys
// among the range buttons.
void TestDailyTotalsWnd::rangesByKeyboard()
{
    std::vector<CFoodInfo> archived;
    // The last value of back is 499, as 49 + 150 * 3, so the history reaches back to row 499 and
    // the table has 500 rows. That is more than the longest fixed range of 365 days, so the button
    // for all days gives a number of its own.
    for (int back = 49; back <= 500; back += 3)
        archived.push_back(entry(kToday - back + 0.25, back % 17));
    openLog("ranges.upf", {entry(kToday - 0.25, 3.0)}, archived);
    DailyTotalsWnd* shown = window();
    shown->activateWindow();
    // Not qWaitForWindowActive(): a window counts as active while the main
    // window, its transient parent, is, before its own activation is through.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(shown));
    // The ranges limit the chart only: the table keeps its 500 rows while the chart goes to 30
    // days.
    shown->rangeButton(1)->click();
    QCOMPARE(shown->model()->rowCount(), 500);
    QCOMPARE(shown->chart()->shownDays(), std::size_t(30));

    const struct {
        Qt::Key key;
        std::size_t days;
    } mnemonics[] = {{Qt::Key_7, 7}, {Qt::Key_9, 90}, {Qt::Key_3, 365}, {Qt::Key_A, 500}, {Qt::Key_0, 30}};
    for (const auto& mnemonic : mnemonics) {
        QTest::keyClick(shown, mnemonic.key, Qt::AltModifier);
        // A mnemonic presses its button as a click does, which takes a moment to show.
        QTRY_COMPARE(shown->chart()->shownDays(), mnemonic.days);
        QCOMPARE(std::size_t(shown->chart()->eatenBars()->count()), mnemonic.days);
    }
    QAbstractButton* month = shown->rangeButton(1);
    QVERIFY(month->isChecked());
    month->setFocus();
    // An arrow key picks the neighbouring range at once, without a press of the button: 30 to 90
    // on the right, then back over 30 to 7 on the left.
    QTest::keyClick(month, Qt::Key_Right);
    QCOMPARE(shown->range(), std::size_t(90));
    QTest::keyClick(shown->rangeButton(2), Qt::Key_Left);
    QTest::keyClick(shown->rangeButton(1), Qt::Key_Left);
    QCOMPARE(shown->range(), std::size_t(7));
    QCOMPARE(shown->chart()->shownDays(), std::size_t(7));
}

// A message box the window opens gives the keyboard back to it, not to the
// main window, once the events of its closing are through: the range keys
// work on.
void TestDailyTotalsWnd::keyboardBackAfterItsMessageBox()
{
    DailyTotalsWnd* shown = window();
    // Starts from 30 days so that Alt+7 at the end makes a visible change. That check reads
    // range() and not shownDays(), since the empty log has one day to draw in either range.
    shown->rangeButton(1)->click();
    QVERIFY(activate(shown));
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(shown));
    // Takes out the recording handler so that a real message box opens, as only a real window
    // takes the keyboard away.
    setMessageBoxHandler({});
    // Has to be set up before the save, which does not return until the box is closed. The ending
    // .txt is neither of the two a chart can have, and that brings up the box.
    NextModal answer([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    QVERIFY(!shown->saveChartTo(m_dir.filePath("week.txt")));
    QVERIFY(answer.seen() && !answer.leftOpen());
    // Two rounds, as handling the events of the closing box can post further ones. The comparison
    // after them does not wait any longer.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(shown));
    QTest::keyClick(shown, Qt::Key_7, Qt::AltModifier);
    QTRY_COMPARE(shown->range(), std::size_t(7));
}

// Bar i is the i-th oldest day of the range; the budget line spans the
// bars; the weekly line has a point a day.
void TestDailyTotalsWnd::chartHoldsTheDaysFigures()
{
    // The oldest entry is 12 days back: outside the 7 day range, but the first of 13 bars when all
    // days are shown.
    openLog("figures.upf",
            {entry(kToday - 12.0 + 0.5, 8.0), entry(kToday - 3.0 + 0.5, 4.0), entry(kNow.m_dt - 0.25, 2.0)});
    DailyTotalsWnd* shown = window();
    shown->rangeButton(0)->click();
    const TrendChart* chart = shown->chart();
    QCOMPARE(chart->eatenBars()->count(), 7);
    for (int bar = 0; bar < 7; ++bar) {
        // totals().days runs from today backwards and the bars run from the oldest day to today,
        // so the index is mirrored: bar 6 is day 0, today, and bar 3 is three days ago with its 4
        // g.
        const DailyTotal& day = shown->totals().days[std::size_t(6 - bar)];
        QCOMPARE(chart->dayOfBar(bar), 6 - bar);
        QCOMPARE(chart->eatenBars()->at(bar), day.eaten);
        QCOMPARE(chart->weeklyLine()->at(bar), QPointF(bar, day.weeklyAvg));
    }
    QCOMPARE(chart->eatenBars()->at(3), 4.0);
    QCOMPARE(chart->eatenBars()->at(6), 2.0);
    // Each bar is centred on its whole number and has half a unit on either side, so seven bars
    // reach from -0.5 to 6.5.
    QCOMPARE(chart->budgetLine()->points(), (QList<QPointF>{{-0.5, 650.0}, {6.5, 650.0}}));

    shown->rangeButton(4)->click();
    QCOMPARE(chart->eatenBars()->count(), 13);
    QCOMPARE(chart->eatenBars()->at(0), 8.0);
}

void TestDailyTotalsWnd::columnsRowsAndLabelsFitTheirTexts_data()
{
    QTest::addColumn<QLocale>("language");
    QTest::newRow("English") << QLocale::c();
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
}

// Every heading and cell shows whole; rows are as tall as the main list's;
// the chart's day labels are short enough to show whole under their bars.
void TestDailyTotalsWnd::columnsRowsAndLabelsFitTheirTexts()
{
    QFETCH(QLocale, language);
    AfxInstallTranslations(language);
    // A failed check returns from the test early, and the guard puts English back even then, so
    // the later tests still find the English texts they compare with.
    const auto back = qScopeGuard([] { AfxInstallTranslations(QLocale::c()); });
    std::vector<CFoodInfo> logged;
    for (int day = 0; day < 10; ++day)
        logged.push_back(entry(kToday - day + 0.25, 1234.56 + day));
    openLog("fit.upf", logged);
    DailyTotalsWnd* shown = window();
    QTableView* table = shown->table();
    const QFontMetrics cells(table->font());
    const QFontMetrics headings(table->horizontalHeader()->font());
    for (int column = 0; column < DailyTotalsModel::ColumnCount; ++column) {
        const int width = table->columnWidth(column);
        const QString heading = shown->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // Strictly less: a column exactly as wide as its text would leave no room for the cell's
        // margins.
        QVERIFY2(headings.horizontalAdvance(heading) < width, qPrintable(heading));
        for (int row = 0; row < shown->model()->rowCount(); ++row) {
            const QString text = rowText(row, column);
            QVERIFY2(cells.horizontalAdvance(text) < width, qPrintable(text));
        }
    }
    const QTableView* list = static_cast<CVoskelView*>(frame()->GetActiveView())->listControl();
    QCOMPARE(table->verticalHeader()->sectionSize(0), list->verticalHeader()->sectionSize(0));

    shown->rangeButton(0)->click();
    const QStringList labels = shown->chart()->daysAxis()->categoriesLabels();
    QCOMPARE(labels.size(), 7);
    // The last label is today's, month and day only: 12/22 for kNow.
    QCOMPARE(labels.last(), QString::fromStdString(COleDateTime(kToday).Format("%m/%d")));
}

void TestDailyTotalsWnd::pointingAtABarShowsItsDay()
{
    openLog("pointing.upf", {entry(kToday - 3.0 + 0.5, 40.0), entry(kToday - 0.5, 20.0)});
    DailyTotalsWnd* shown = window();
    shown->rangeButton(0)->click();
    // The chart has its final size only once the window is on screen, and the positions below are
    // computed from that size.
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    TrendChart* chart = shown->chart();
    QChart* drawn = chart->chart();
    // The log spans four days: bar 0 is the oldest of them.
    QCOMPARE(chart->shownDays(), std::size_t(4));
    // A point in chart values: the middle of bar 0, at half the height of its 40 g.
    const QPointF onBar = drawn->mapToPosition(QPointF(0.0, 20.0), drawn->series().first());
    QTest::mouseMove(chart->viewport(), chart->mapFromScene(onBar));
    const DailyTotal& day = shown->totals().days[3];
    // 650 - 40 leaves 610. The weekly average is a seventh of 40, as nothing was eaten in the days
    // before: 5.714..., shown as 5.71.
    QCOMPARE(shown->pointedText(),
             DailyTotalsModel::dateText(day) + ": eaten 40 g, budget 650 g, left 610 g, entries 1, weekly average "
                 + QString::fromStdString(FormatDecimal(40.0 * 0.14285714285714285, 2)) + " g");
    // Above bar 1, a day without food, but below the budget line at 650, so the pointer is still
    // inside the plot. Leaving the bar must clear the text.
    const QPointF offBars = drawn->mapToPosition(QPointF(1.0, 600.0), drawn->series().first());
    QTest::mouseMove(chart->viewport(), chart->mapFromScene(offBars));
    QCOMPARE(shown->pointedText(), QString());
}

void TestDailyTotalsWnd::saveChart_data()
{
    QTest::addColumn<QString>("typed");
    // The file that must appear, or empty if none may be written. The message column holds the
    // start of the expected error, with %1 for the folder, and is empty where no error is due.
    QTest::addColumn<QString>("written");
    QTest::addColumn<QList<int>>("answers"); // to "replace it?"
    QTest::addColumn<QString>("message");
    QTest::newRow("PNG") << "week.png"
                         << "week.png" << QList<int>{} << QString();
    QTest::newRow("PDF") << "week.pdf"
                         << "week.pdf" << QList<int>{} << QString();
    QTest::newRow("ending in capitals") << "WEEK.PDF"
                                        << "WEEK.PDF" << QList<int>{} << QString();
    QTest::newRow("no ending: an image") << "week"
                                         << "week.png" << QList<int>{} << QString();
    QTest::newRow("replacing, Yes") << "old.png"
                                    << "old.png" << QList<int>{IDYES} << QString();
    // After No the file dialog comes up a second time, and with no path left to answer it is
    // cancelled. The older file must then be unchanged.
    QTest::newRow("replacing, No then Cancel") << "old.png"
                                               << "" << QList<int>{IDNO} << QString();
    QTest::newRow("other ending") << "week.jpg"
                                  << "" << QList<int>{}
                                  << "Cannot save the chart to \"%1/week.jpg\": the name must end in .png (an image) "
                                     "or .pdf (a page).";
    QTest::newRow("no such folder") << "gone/week.png"
                                    << "" << QList<int>{} << "Cannot save the chart to \"%1/gone/week.png\": ";
    QTest::newRow("a folder") << "folder.png"
                              << "" << QList<int>{} << "Cannot save the chart to \"%1/folder.png\": it is a folder.";
}

void TestDailyTotalsWnd::saveChart()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QList<int>, answers);
    QFETCH(QString, message);
    // A folder of its own for each row, so the listing at the end shows exactly what this one save
    // did.
    const QTemporaryDir folder;
    const QByteArray older("an older file");
    writeFile(folder.filePath("old.png"), older);
    QVERIFY(QDir().mkpath(folder.filePath("folder.png")));
    foodEaten(kNow.m_dt - 0.25, 45.0);
    DailyTotalsWnd* shown = window();

    QList<FileDialogRequest> requests;
    m_fileAnswers = {folder.filePath(typed)};
    // Replaces the handler from init() by one that also records what each dialog was asked for.
    setFileDialogHandler(answeringFileDialogHandler(m_fileAnswers, &requests));
    m_answers = answers;
    QTest::mouseClick(shown->findChild<QPushButton*>("saveChart"), Qt::LeftButton);
    QCOMPARE(requests.size(), answers == QList<int>{IDNO} ? 2 : 1);
    QCOMPARE(requests.first().title, CString("Save Chart"));
    QCOMPARE(requests.first().filter, CString("PNG Image (*.png);;PDF Document (*.pdf)"));
    QVERIFY(QString::fromStdString(requests.first().initial).endsWith("Untitled-daily-totals.png"));

    if (message.isEmpty()) {
        // Without an error, the only messages allowed are the questions about replacing a file,
        // one for each answer given.
        QCOMPARE(m_messages.size(), answers.size());
    } else {
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().startsWith(message.arg(folder.path())), qPrintable(m_messages.first()));
        // That is Qt's text for a file without an error set; the message must carry the real
        // reason.
        QVERIFY(!m_messages.first().contains("Unknown error"));
    }
    // The two names that exist beforehand. The listing below includes hidden files and has to
    // match in full, so a partial or temporary file left by a save fails the test.
    QStringList expected{"folder.png", "old.png"};
    if (!written.isEmpty() && written != "old.png")
        expected << written;
    expected.sort();
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             expected);
    if (written.isEmpty()) {
        QCOMPARE(readFile(folder.filePath("old.png")), older);
    } else if (written.endsWith("png")) {
        // The format is stated rather than taken from the name, so the file must really hold a
        // PNG. The old.png made above is plain text and would not load.
        const QImage image(folder.filePath(written), "PNG");
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 640 && image.height() >= 400);
    } else {
        const QString text = pdfText(folder.filePath(written));
        QVERIFY2(text.contains("Daily totals of Untitled"), qPrintable(text));
        QVERIFY2(text.contains("Protein eaten") && text.contains("Weekly average"), qPrintable(text));
    }
}

// A log whose own name ends as a chart's does is refused as the target, and
// so is its history, however the name reaches them.
void TestDailyTotalsWnd::saveChartNeverOverwritesTheLog()
{
    // The log itself is named .pdf so that the check of the ending lets it through, and only the
    // comparison with the open log can refuse it.
    const QString log = openLog("log.pdf", {entry(kToday - 0.5, 2.0)}, {entry(kToday - 60.0, 2.0)});
    QVERIFY(!log.isEmpty());
    const QByteArray logBytes = readFile(log);
    QVERIFY(QFile::link(log, m_dir.filePath("link.pdf")));
    DailyTotalsWnd* shown = window();
    // The same file under three names: its own path, a symbolic link to it and a path with a "./"
    // in it. Comparing the names as text would catch only the first.
    for (const QString& target : {log, m_dir.filePath("link.pdf"), m_dir.filePath("./log.pdf")}) {
        m_messages.clear();
        QVERIFY(!shown->saveChartTo(target));
        // The exact list also shows that no question about replacing the file came first; the
        // message names the target as it was given.
        QCOMPARE(m_messages,
                 QStringList{"Cannot save the chart to \"" + target
                             + "\": it is the log itself, which saving would overwrite."});
    }
    QCOMPARE(readFile(log), logBytes);
}

// Print Chart prints the page that the PDF holds, on the application's printer.
void TestDailyTotalsWnd::printChart()
{
    foodEaten(kNow.m_dt - 0.25, 45.0);
    const QString pdf = m_dir.filePath("printed.pdf");
    // The application's own printer object, sent to a file so that the printed page can be read
    // back. It keeps this setting for the tests that follow.
    QPrinter* printer = m_app->printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    QVERIFY(window()->OnFilePrint(TRUE));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains("Daily totals of Untitled") && text.contains("Protein eaten"), qPrintable(text));
    QVERIFY(m_messages.isEmpty());
}

// Closing the main window (its close box, File > Exit) takes the window
// beside it along.
void TestDailyTotalsWnd::closesWithTheMainWindow()
{
    DailyTotalsWnd* shown = window();
    QVERIFY(shown->isVisible());
    // close() gives true only if the window agreed to close. The document is unmodified since
    // init(), so no question about saving stands in the way.
    QVERIFY(frame()->close());
    QVERIFY(!shown->isVisible());
    // The main window is shared by the whole run, so it is left visible as it was found.
    frame()->show();
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included below, after the class.
QTEST_MAIN(TestDailyTotalsWnd)
#include "tst_dailytotalswnd.moc"

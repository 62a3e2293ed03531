/*
 * Prints the three summary lines of a log to PDF files and reads them back with pdftotext and
 * pdfinfo, to check direct printing, the print dialog, the preview, print setup and printing from
 * the command line. One application, one temporary folder and one movable clock serve the whole
 * run, and init() puts a new document, a known output file and an empty message list in place
 * before each test. Tests of the drawing alone go through drawToPdf(), while tests of whole jobs
 * call the view's print commands and check a RecordingView's steps or the application printer's
 * file. Code that opens a modal dialog blocks until the dialog closes, so whenModal() has to be
 * called first to arrange the answer.
 */
#include "app/MainFrame.h"
#include "app/VoskelIdentity.h"
#include "foodtable/FoodTable.h"
#include "log/FoodInfo.h"
#include "log/VoskelDoc.h"
#include "platform/core/Clock.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/DC.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printing.h"
#include "platform/ui/WinApp.h"
#include "res/resource.h"
#include "tests/support/Datafile.h"
#include "tests/support/DocumentTestAccess.h"
#include "tests/support/Files.h"
#include "tests/support/FixedClock.h"
#include "tests/support/FoodTableTrace.h"
#include "tests/support/LogDocument.h"
#include "tests/support/Prompts.h"
#include "tests/support/TestApp.h"
#include "view/IntakeListModel.h"
#include "view/VoskelView.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// Every page is printed at 14:05 on 7 September 2024 unless a test moves the clock.
const COleDateTime kMoment(2024, 9, 7, 14, 5, 0);

// The expected page of a log with nothing eaten and a budget of 700, at kMoment. The date is
// written day first, and whole numbers carry no decimals: 700 here, but 712.50 in the tests that
// log 712.5 grams.
const QString kNewLogLines[] = {
    "Weekly avg = 0",
    "Protein left in budget for 07/09/2024 as of 14:05 = 700",
    "Todays (07/09/2024) total protein intake = 0",
};

// The list view with each printing step written down as it runs.
class RecordingView : public CVoskelView {
    Q_OBJECT

public:
    // Names in the order the steps were entered. A dialog callback can read the list halfway
    // through a job, because the view outlives the dialog.
    QStringList steps;

    // Like the overrides below, it notes its name before it calls the base class. A step that the
    // base class starts from within another one therefore comes after it in the list, as "draw"
    // does after "print".
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        steps << "prepare";
        return CVoskelView::OnPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        steps << "begin";
        CVoskelView::OnBeginPrinting(pDC, pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        steps << "print";
        CVoskelView::OnPrint(pDC, pInfo);
    }
    // Noted by virtual dispatch, so the count of "draw" entries tells how many times the page was
    // drawn; the preview tests rely on that count.
    void OnDraw(CDC* pDC) override
    {
        steps << "draw";
        CVoskelView::OnDraw(pDC);
    }
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        steps << "end";
        CVoskelView::OnEndPrinting(pDC, pInfo);
    }
};

struct Entry {
    // Negative is before kMoment: -0.25 is six hours earlier, 08:05 on the same day, while 0.1 is
    // 16:29, later that day.
    double daysFromMoment; // fraction included
    double grams;
};

// One printed line as pdftotext -bbox gives it, in points from the page's top-left.
struct PrintedLine {
    // The words of the line joined by single spaces, whatever the gaps between them on the page.
    QString text;
    // The left edge of the line's first word.
    double left;
    double top;
};

// The page geometry and line heights of one drawing, in printer pixels.
struct Geometry {
    int resolution = 0;
    // Top-left corner of the printable area, measured from the corner of the paper. It has to be
    // added to drawing coordinates before they are compared with positions in the PDF.
    QPoint origin;
    // Entry i is the distance from line i to line i + 1, so three lines need two heights.
    QList<int> heights;
};

// Runs a program and returns what it wrote to standard output. A program that cannot start, takes
// longer than 30 seconds or exits with a non-zero code gives an empty string, which the callers
// turn into no lines or into -1 pages, so a missing tool shows up as a failed comparison.
QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The "-" makes pdftotext write to standard output, where runTool() picks the text up. Blank lines
// and the form feed that pdftotext puts after a page are dropped, so the result can be compared
// directly with the expected lines.
QStringList pdfLines(const QString& pdf)
{
    QStringList lines;
    for (QString line : runTool("pdftotext", {pdf, "-"}).split('\n')) {
        line.remove('\f');
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

// Returns -1 when pdfinfo fails or prints no page count. The multiline option lets ^ and $ match
// at the "Pages:" line inside the longer report.
int pdfPages(const QString& pdf)
{
    const QRegularExpressionMatch match = QRegularExpression("^Pages:\\s+(\\d+)$", QRegularExpression::MultilineOption)
                                              .match(runTool("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Rebuilds lines from the separate words that -bbox reports. A word whose top equals that of the
// last line is appended to it; another top starts a new line. This depends on the words of one
// line following one another in the output.
QList<PrintedLine> pdfBoxLines(const QString& pdf)
{
    static const QRegularExpression word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="[-\d.]+" yMax="[-\d.]+">([^<]*)</word>)re");
    QList<PrintedLine> lines;
    auto matches = word.globalMatch(runTool("pdftotext", {"-bbox", pdf, "-"}));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const double left = match.captured(1).toDouble();
        const double top = match.captured(2).toDouble();
        if (!lines.isEmpty() && qFuzzyCompare(lines.last().top, top))
            lines.last().text += ' ' + match.captured(3);
        else
            lines << PrintedLine{match.captured(3), left, top};
    }
    return lines;
}

// The name another file takes beside the log: the log's own path, a hard
// link to it or a symbolic link to it.
QString nameForLog(const QString& log, const QString& kind)
{
    if (kind == "same path")
        return log;
    const QString name = QFileInfo(log).dir().filePath(kind == "hard link" ? "hardlink.pdf" : "symlink.pdf");
    // Neither kind of link can be created over an existing name, so a leftover has to go first.
    QFile::remove(name);
    // QFile::link() makes symbolic links on Unix, hence the direct system call for the hard link.
    // If the link cannot be made, the function returns an empty string, which the caller checks
    // before it prints.
    const bool made = kind == "hard link"
        ? ::link(QFile::encodeName(log).constData(), QFile::encodeName(name).constData()) == 0
        : QFile::link(log, name);
    return made ? name : QString();
}

} // namespace

// Lets a test data column hold a list of entries, as QTest stores column values by their metatype.
// The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Entry>)

class TestPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void summaryLines_data();
    void summaryLines();
    void printRecalculatesWhileListKeepsItsFigures_data();
    void printRecalculatesWhileListKeepsItsFigures();
    void linesStackByMeasuredHeight_data();
    void linesStackByMeasuredHeight();
    void deviceContextMeasuresOnThePrinter();
    void deviceContextWithoutActivePainter();

    void directPrintRunsTheStepsForOnePage();
    void printDialog_data();
    void printDialog();
    void failedPrintIsReported();
    void printReplacesAnOlderPdf_data();
    void printReplacesAnOlderPdf();
    void printOntoTheLogIsRefused_data();
    void printOntoTheLogIsRefused();
    void printCommandsAreEnabledAndRouted();
    void previewDrawsThroughOnDrawAndCloses();
    void previewRedrawsWithTheMomentItIsSeen_data();
    void previewRedrawsWithTheMomentItIsSeen();
    void printSetupKeepsItsSettings_data();
    void printSetupKeepsItsSettings();
    void commandLinePrint_data();
    void commandLinePrint();

private:
    // Like frame() and view(), it looks the object up at each call, since the tests open new
    // documents and files in the same template. The casts are unchecked and rely on
    // makeLogTemplate() having registered these classes.
    CVoskelDoc* document() const { return static_cast<CVoskelDoc*>(m_app->docTemplate()->document()); }
    CFrameWnd* frame() const { return m_app->docTemplate()->frame(); }
    CVoskelView* view() const { return static_cast<CVoskelView*>(frame()->GetActiveView()); }
    void addEntry(double daysFromMoment, double grams);
    // Draws the view's page into a fresh PDF through a CDC; returns the file.
    QString drawToPdf(CView* view, QPrinter::PrinterMode mode = QPrinter::HighResolution, int pointSize = 0,
                      Geometry* geometry = nullptr);
    QString appPrinterFile() const { return m_dir.filePath("app-printer.pdf"); }
    // Runs act on the next modal dialog once it is shown. A dialog still open
    // afterwards is closed, so that the test fails instead of hanging.
    void whenModal(std::function<void(QDialog*)> act);

    QTemporaryDir m_dir;
    SilencedTrace m_trace;
    FixedClock m_clock{kMoment};
    std::unique_ptr<TestApp> m_app;
    QStringList m_messages;
    // Numbers the files of drawToPdf(), so that two drawings in one run do not share a file.
    int m_pdfCount = 0;
    // Set once a dialog was found, before the test's callback runs. A test that expects a dialog
    // has to check it, because a callback that never ran checks nothing.
    bool m_modalSeen = false;
    // Set when the callback left the dialog open, for instance because a QVERIFY inside it failed
    // and returned early.
    bool m_modalStuck = false;
    // Becomes null by itself once the timer has been deleted, so cleanup() can delete it whether
    // or not the dialog came.
    QPointer<QTimer> m_modalTimer;
};

// The environment variable is set before the application object and its printer are created, so
// nothing can have asked the real print system by then. The food data file is likewise written
// before the application starts.
void TestPrint::initTestCase()
{
    installVoskelIdentity();
    QVERIFY(m_dir.isValid());
    // A print system that cannot be reached: the tests never use a printer of
    // this machine, and "no default printer" holds everywhere.
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath("no-print-system.sock")));
    registerLogClasses();
    writeDatafile();
    m_app = std::make_unique<TestApp>();
    m_app->AddDocTemplate(makeLogTemplate());
}

// Brings back the state that a test may have changed: the clock, the document, the message handler
// and the printer's output file. The clock comes first, so that the new document is opened at the
// restored time.
void TestPrint::init()
{
    m_clock.restore();
    // Messages are recorded and answered with IDNO instead of being shown, since a real message
    // box would stop the run. Opening the new document may itself raise one about the log of the
    // previous test, which is why the list is emptied afterwards.
    setMessageBoxHandler(recordingMessageHandler(m_messages, IDNO));
    QVERIFY(m_app->docTemplate()->OpenNewDocument());
    m_messages.clear();
    QPrinter* printer = m_app->printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    // Print setup and several tests point the shared printer at other files. The default name is
    // put back and its old file removed, so that a later check for the file can only see what the
    // current test printed.
    printer->setOutputFileName(appPrinterFile());
    QFile::remove(appPrinterFile());
    m_modalSeen = false;
    m_modalStuck = false;
}

void TestPrint::cleanup()
{
    // A dialog that never came must not be answered in the next test.
    delete m_modalTimer;
    setMessageBoxHandler({});
}

// The application is destroyed while the food table still exists; only then is the table freed.
void TestPrint::cleanupTestCase()
{
    m_app.reset();
    freeFoodTable();
}

// Date values count in days, so the offset is simply added to kMoment: -0.5 gives 02:05 on 7
// September. The offset is taken from kMoment and not from the clock, even if a test has moved the
// clock.
void TestPrint::addEntry(double daysFromMoment, double grams)
{
    document()->AddEntry(CFoodInfo("Beef", "Meat", COleDateTime(kMoment.m_dt + daysFromMoment), 1.0, grams));
}

// Calls OnDraw() directly, without the other printing steps, so only the drawing itself is tested.
// Returns an empty path if the PDF cannot be opened, which then reads back as no lines. A
// pointSize of 0 keeps the font the painter starts with.
QString TestPrint::drawToPdf(CView* target, QPrinter::PrinterMode mode, int pointSize, Geometry* geometry)
{
    const QString path = m_dir.filePath(QStringLiteral("drawn-%1.pdf").arg(++m_pdfCount));
    QPrinter printer(mode);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QPainter painter;
    if (!painter.begin(&printer))
        return {};
    if (pointSize > 0) {
        QFont font = painter.font();
        font.setPointSize(pointSize);
        painter.setFont(font);
    }
    CDC dc(&painter);
    target->OnDraw(&dc);
    if (geometry) {
        geometry->resolution = printer.resolution();
        geometry->origin = printer.pageRect(QPrinter::DevicePixel).topLeft().toPoint();
        // The font is measured against the printer, not the screen, and while the painter is still
        // active, because an ended painter no longer has the font used for the page.
        const QFontMetrics metrics(painter.font(), &printer);
        geometry->heights = {metrics.height(), metrics.height()};
    }
    // Ending the painter completes the PDF; before that the file cannot be read back reliably.
    painter.end();
    return path;
}

// Looks for a visible modal dialog every 10 milliseconds. The timer fires inside the event loop
// that the dialog runs, so the callback works while the calling test is still blocked in the
// command that opened it.
void TestPrint::whenModal(std::function<void(QDialog*)> act)
{
    auto* timer = new QTimer(this);
    m_modalTimer = timer;
    timer->setInterval(10);
    // Shared by the copies of the lambda, whose captured values are constant. After 1000 fruitless
    // looks, roughly ten seconds, the timer gives up and m_modalSeen stays false.
    auto tries = std::make_shared<int>(0);
    connect(timer, &QTimer::timeout, this, [this, timer, tries, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (++*tries > 1000)
                timer->deleteLater();
            return;
        }
        // Stopped before the callback, which may process events itself; a running timer could then
        // call it a second time for the same dialog.
        timer->stop();
        timer->deleteLater();
        m_modalSeen = true;
        act(dialog);
        if (dialog->isVisible()) {
            m_modalStuck = true;
            dialog->reject();
        }
    });
    timer->start();
}

void TestPrint::summaryLines_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<double>("budget");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("new log") << QList<Entry>{} << 700.0
                             << QStringList{kNewLogLines[0], kNewLogLines[1], kNewLogLines[2]};
    // Both entries fall on 7 September: 700 + 12.5 = 712.5 grams. That leaves 700 - 712.5 =
    // -12.50, and the weekly average is 712.5 / 7 = 101.79.
    QTest::newRow("over budget") << QList<Entry>{{-0.2, 700.0}, {-0.01, 12.5}} << 700.0
                                 << QStringList{"Weekly avg = 101.79",
                                                "Protein left in budget for 07/09/2024 as of 14:05 = -12.50",
                                                "Todays (07/09/2024) total protein intake = 712.50"};
    // An entry at 16:29 the same day counts no more than one of tomorrow, because the totals stop
    // at the moment of printing.
    QTest::newRow("only future entries") << QList<Entry>{{0.1, 50.0}, {1.0, 300.0}, {400.0, 20.0}} << 700.0
                                         << QStringList{kNewLogLines[0], kNewLogLines[1], kNewLogLines[2]};
    // The week reaches back less than seven full days: 70 and 14 grams count, giving 84 / 7 = 12,
    // while the 500 grams of exactly seven days ago do not. None of the three is from today, so
    // the other two lines are those of a new log.
    QTest::newRow("earlier days of the week") << QList<Entry>{{-3.0, 70.0}, {-6.5, 14.0}, {-7.0, 500.0}} << 700.0
                                              << QStringList{"Weekly avg = 12", kNewLogLines[1], kNewLogLines[2]};
    // The entry is from 02:05 the same day, so 650.25 - 100 = 550.25 is left, and the average is
    // 100 / 7 = 14.29.
    QTest::newRow("changed budget") << QList<Entry>{{-0.5, 100.0}} << 650.25
                                    << QStringList{"Weekly avg = 14.29",
                                                   "Protein left in budget for 07/09/2024 as of 14:05 = 550.25",
                                                   "Todays (07/09/2024) total protein intake = 100"};
}

void TestPrint::summaryLines()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(double, budget);
    QFETCH(QStringList, lines);
    for (const Entry& entry : entries)
        addEntry(entry.daysFromMoment, entry.grams);
    document()->SetBudget(budget);

    QCOMPARE(pdfLines(drawToPdf(view())), lines);
}

void TestPrint::printRecalculatesWhileListKeepsItsFigures_data()
{
    QTest::addColumn<bool>("reopen");
    QTest::addColumn<QDateTime>("loggedAt");
    QTest::addColumn<QDateTime>("printedAt");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("listed"); // the list's Todays Total before printing

    // An opened log shows the figures of the day it is opened on.
    QTest::newRow("log saved on an earlier day")
        << true << QDateTime(QDate(2024, 9, 6), QTime(20, 0)) << QDateTime(QDate(2024, 9, 7), QTime(14, 5))
        << QStringList{"Weekly avg = 14.29", kNewLogLines[1], kNewLogLines[2]} << "0";
    // The entry is from 22:50 and the page is printed at 00:10. The list still says 100 for the
    // day on which it was filled, while the page already counts a new day with nothing eaten; the
    // week still holds the entry, 100 / 7 = 14.29.
    QTest::newRow("printed after midnight")
        << false << QDateTime(QDate(2024, 9, 6), QTime(23, 50)) << QDateTime(QDate(2024, 9, 7), QTime(0, 10))
        << QStringList{"Weekly avg = 14.29", "Protein left in budget for 07/09/2024 as of 00:10 = 700", kNewLogLines[2]}
        << "100";
}

void TestPrint::printRecalculatesWhileListKeepsItsFigures()
{
    QFETCH(bool, reopen);
    QFETCH(QDateTime, loggedAt);
    QFETCH(QDateTime, printedAt);
    QFETCH(QStringList, lines);
    QFETCH(QString, listed);

    const auto moment = [](const QDateTime& t) {
        return COleDateTime(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), 0);
    };
    Clock::setFixed(moment(loggedAt));
    // One hour before the logging time, so the entry is already in the past and counts towards
    // that day's total.
    document()->AddEntry(CFoodInfo("Beef", "Meat", COleDateTime(moment(loggedAt).m_dt - 1.0 / 24), 1.0, 100.0));
    document()->RecalcTotals();
    document()->UpdateAllViews(nullptr);
    if (reopen) {
        const QString path = m_dir.filePath("yesterday.upf");
        QVERIFY(document()->OnSaveDocument(path.toStdString()));
        // The clock moves between saving and opening, so that the log is opened on the later day;
        // in the other case it moves with the log still open and the list left alone.
        Clock::setFixed(moment(printedAt));
        QVERIFY(m_app->OpenDocumentFile(path.toStdString()));
    } else {
        Clock::setFixed(moment(printedAt));
    }
    IntakeListModel* list = view()->model();
    // The total of the day stands in the third row from the end. The label check further down
    // confirms that the row is the right one.
    const int todaysTotalRow = list->rowCount() - 3;
    QCOMPARE(list->text(todaysTotalRow, IntakeListModel::Grams), listed);

    QCOMPARE(pdfLines(drawToPdf(view())), lines);
    QCOMPARE(document()->GetTodaysTotal(), 0.0);
    // The list is not refreshed by printing.
    QCOMPARE(list->text(todaysTotalRow, IntakeListModel::Servings), QString("Todays Total"));
    QCOMPARE(list->text(todaysTotalRow, IntakeListModel::Grams), listed);
}

void TestPrint::linesStackByMeasuredHeight_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("printer resolution, painter's font") << int(QPrinter::HighResolution) << 0;
    QTest::newRow("screen resolution, painter's font") << int(QPrinter::ScreenResolution) << 0;
    QTest::newRow("printer resolution, 30 point font") << int(QPrinter::HighResolution) << 30;
}

// Compares positions in the PDF, given in points, with the pixels used for drawing. At 1200 dots
// per inch a pixel is 72 / 1200 = 0.06 points, so the left offset of 10 pixels is 0.6 points and
// the top offset of 15 pixels is 0.9.
void TestPrint::linesStackByMeasuredHeight()
{
    QFETCH(int, mode);
    QFETCH(int, pointSize);
    Geometry geometry;
    const QString pdf = drawToPdf(view(), QPrinter::PrinterMode(mode), pointSize, &geometry);
    const QList<PrintedLine> lines = pdfBoxLines(pdf);
    // Has to pass before the lines are indexed below; a tool that failed would give an empty list.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].text, kNewLogLines[0]);

    const double pointsPerPixel = 72.0 / geometry.resolution;
    // Every line starts 10 pixels into the printable area.
    for (const PrintedLine& line : lines)
        QVERIFY2(qAbs(line.left - (geometry.origin.x() + 10) * pointsPerPixel) < 0.01, qPrintable(line.text));
    // Line 1's cell starts 15 pixels down; the text's own ascent may differ
    // slightly between Qt and the PDF reader, never by 15 pixels.
    const double firstTop = (geometry.origin.y() + 15) * pointsPerPixel;
    QVERIFY2(qAbs(lines[0].top - firstTop) < 3 * pointsPerPixel,
             qPrintable(QString("%1 vs %2").arg(lines[0].top).arg(firstTop)));
    // Each following line stands exactly one measured height below the one above.
    QVERIFY(qAbs(lines[1].top - lines[0].top - geometry.heights[0] * pointsPerPixel) < 0.01);
    QVERIFY(qAbs(lines[2].top - lines[1].top - geometry.heights[1] * pointsPerPixel) < 0.01);
}

void TestPrint::deviceContextMeasuresOnThePrinter()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.filePath("dc.pdf"));
    QPainter painter(&printer);
    CDC dc(&painter);

    QCOMPARE(dc.GetCurrentPosition().x, 0);
    QCOMPARE(dc.GetCurrentPosition().y, 0);

    const QFontMetrics onPrinter(painter.font(), &printer);
    const CSize extent = dc.GetTextExtent("Weekly avg = 0");
    QCOMPARE(extent.cx, onPrinter.horizontalAdvance("Weekly avg = 0"));
    QCOMPARE(extent.cy, onPrinter.height());
    // At 1200 dots per inch a line is far taller than on the screen.
    QVERIFY(extent.cy > 4 * QFontMetrics(QApplication::font()).height());
    // Empty text has no width but still the full height of a line, so a blank line would take up
    // as much room as a printed one.
    QCOMPARE(dc.GetTextExtent("").cx, 0);
    QCOMPARE(dc.GetTextExtent("").cy, onPrinter.height());

    QVERIFY(dc.TextOut(10, 15, "Weekly avg = 0"));
    // Drawing moves nothing: the next line is placed by its caller.
    QCOMPARE(dc.GetCurrentPosition().y, 0);
}

// A painter that was never begun and a missing painter both have nothing to draw on. The device
// context has to answer with a zero size and a failed TextOut, without touching the painter.
void TestPrint::deviceContextWithoutActivePainter()
{
    QPainter idle;
    CDC dc(&idle);
    QCOMPARE(dc.GetTextExtent("text").cx, 0);
    QCOMPARE(dc.GetTextExtent("text").cy, 0);
    QVERIFY(!dc.TextOut(10, 15, "text"));
    CDC none(nullptr);
    QVERIFY(!none.TextOut(0, 0, "text"));
    QCOMPARE(none.GetTextExtent("text").cy, 0);
}

void TestPrint::directPrintRunsTheStepsForOnePage()
{
    // The view stands outside the frame and is only given the document, which is enough for
    // printing it. TRUE asks for a direct print, without the dialog.
    RecordingView printing;
    printing.setDocument(document());
    QVERIFY(printing.OnFilePrint(TRUE));
    QCOMPARE(printing.steps, (QStringList{"prepare", "begin", "print", "draw", "end"}));
    QCOMPARE(pdfPages(appPrinterFile()), 1);
    QCOMPARE(pdfLines(appPrinterFile()), (QStringList{kNewLogLines[0], kNewLogLines[1], kNewLogLines[2]}));
    QVERIFY(m_messages.isEmpty());
}

void TestPrint::printDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestPrint::printDialog()
{
    QFETCH(bool, accept);
    RecordingView printing;
    printing.setDocument(document());
    QString dialogClass;
    whenModal([&](QDialog* dialog) {
        // Kept as text for checking after the call. A failed check inside the callback returns
        // from the callback alone, not from the test.
        dialogClass = dialog->metaObject()->className();
        // Nothing is drawn while the dialog is open.
        QCOMPARE(printing.steps, QStringList{"prepare"});
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    const BOOL printed = printing.OnFilePrint();
    QVERIFY(m_modalSeen);
    QVERIFY(!m_modalStuck);
    QCOMPARE(dialogClass, QString("QPrintDialog"));
    // BOOL is an integer type, so it is compared with FALSE first to get a bool of the same type
    // as the expected value.
    QCOMPARE(printed != FALSE, accept);
    QCOMPARE(QFile::exists(appPrinterFile()), accept);
    if (accept) {
        QCOMPARE(printing.steps, (QStringList{"prepare", "begin", "print", "draw", "end"}));
        QCOMPARE(pdfLines(appPrinterFile()).size(), 3);
    } else {
        QCOMPARE(printing.steps, QStringList{"prepare"});
    }
    QVERIFY(m_messages.isEmpty());
}

// The folder does not exist, so opening the file fails with ENOENT. The job has to stop after
// "prepare", before anything is drawn, and the one message has to name the file and the system's
// reason.
void TestPrint::failedPrintIsReported()
{
    const QString unwritable = m_dir.filePath("no/such/folder/page.pdf");
    m_app->printer()->setOutputFileName(unwritable);
    RecordingView printing;
    printing.setDocument(document());
    QVERIFY(!printing.OnFilePrint(TRUE));
    QCOMPARE(printing.steps, QStringList{"prepare"});
    QCOMPARE(m_messages,
             QStringList{"Cannot print to \"" + unwritable + "\": the file cannot be written ("
                         + QString::fromLocal8Bit(std::strerror(ENOENT)) + ")."});
    QVERIFY(!QFile::exists(unwritable));
}

void TestPrint::printReplacesAnOlderPdf_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("the file itself") << false;
    QTest::newRow("a symbolic link to it") << true;
}

void TestPrint::printReplacesAnOlderPdf()
{
    QFETCH(bool, throughLink);
    // Each case has a folder of its own, so that the file count at the end is not disturbed by the
    // other case.
    const QString folder = m_dir.filePath(throughLink ? "replace-link" : "replace");
    QVERIFY(QDir().mkpath(folder));
    const QString real = folder + "/summary.pdf";
    writeFile(real, "%PDF-1.4\n% an older page\n%%EOF\n");
    const QString target = throughLink ? folder + "/link.pdf" : real;
    if (throughLink)
        QVERIFY(QFile::link(real, target));
    m_app->printer()->setOutputFileName(target);

    QVERIFY(view()->OnFilePrint(TRUE));
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(pdfLines(real), (QStringList{kNewLogLines[0], kNewLogLines[1], kNewLogLines[2]}));
    // The job carries the log's title (print.sh reads it back from a PDF).
    QCOMPARE(m_app->printer()->docName(), QString("Untitled"));
    // The link still leads to the page, and no half-written file is left beside it.
    QCOMPARE(QFileInfo(target).isSymLink(), throughLink);
    // One file, or two with the link. Hidden and system entries are listed too, so a temporary
    // file left under a dotted name would be counted.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), throughLink ? 2 : 1);
}

void TestPrint::printOntoTheLogIsRefused_data()
{
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<QString>("name");
    for (const bool commandLine : {true, false}) {
        for (const char* name : {"same path", "hard link", "symbolic link"}) {
            QTest::addRow("%s, %s", commandLine ? "--print-to" : "File > Print", name) << commandLine << QString(name);
        }
    }
}

void TestPrint::printOntoTheLogIsRefused()
{
    QFETCH(bool, commandLine);
    QFETCH(QString, name);
    // The data tag is part of the folder name, which gives each of the six cases its own log and
    // its own links.
    const QString log = m_dir.filePath(QString("onto-itself-%1/week.upf").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(QFileInfo(log).path()));
    addEntry(-0.25, 50.0);
    QVERIFY(document()->OnSaveDocument(log.toStdString()));
    // The saved log is opened again by its path, so that the document being printed is the one
    // stored in that file. Its bytes are read afterwards, as the state that must survive the
    // refused print.
    QVERIFY(m_app->OpenDocumentFile(log.toStdString()));
    const QByteArray before = readFile(log);
    QVERIFY(!before.isEmpty());
    const QString output = nameForLog(log, name);
    QVERIFY(!output.isEmpty());
    m_messages.clear();

    if (commandLine) {
        CCommandLineInfo info;
        info.m_nShellCommand = CCommandLineInfo::FilePrintTo;
        info.m_strFileName = log.toStdString();
        info.m_strPrinterName = output.toStdString();
        QCOMPARE(printFromCommandLine(*m_app, info), 1);
        // The message went to standard error.
        QVERIFY(m_messages.isEmpty());
    } else {
        m_app->printer()->setOutputFileName(output);
        RecordingView printing;
        printing.setDocument(document());
        QVERIFY(!printing.OnFilePrint(TRUE));
        QCOMPARE(printing.steps, QStringList{"prepare"});
        QCOMPARE(m_messages,
                 QStringList{"Cannot print to \"" + output + "\": it is the log \"" + log
                             + "\" itself, which printing would overwrite."});
    }
    // Equal bytes show that the log was not opened for writing. The link must still be a link, and
    // the file count shows that nothing was left beside the log.
    QCOMPARE(readFile(log), before);
    QCOMPARE(QFileInfo(output).isSymLink(), name == "symbolic link");
    QCOMPARE(QDir(QFileInfo(log).path()).entryList(QDir::Files | QDir::Hidden).size(), name == "same path" ? 1 : 2);
}

void TestPrint::printCommandsAreEnabledAndRouted()
{
    for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
        QVERIFY2(frame()->isCommandEnabled(id), qPrintable(QString::number(id)));
    QVERIFY(view()->HandlesCommand(ID_FILE_PRINT));
    QVERIFY(view()->HandlesCommand(ID_FILE_PRINT_PREVIEW));
    QVERIFY(m_app->HandlesCommand(ID_FILE_PRINT_SETUP));

    QVERIFY(frame()->routeCommand(ID_FILE_PRINT_DIRECT));
    QCOMPARE(pdfLines(appPrinterFile()), (QStringList{kNewLogLines[0], kNewLogLines[1], kNewLogLines[2]}));

    // Without this the second print could pass on the file left by the first.
    QFile::remove(appPrinterFile());
    whenModal([](QDialog* dialog) { dialog->accept(); });
    QVERIFY(frame()->routeCommand(ID_FILE_PRINT));
    QVERIFY(m_modalSeen);
    QCOMPARE(pdfLines(appPrinterFile()).size(), 3);
}

void TestPrint::previewDrawsThroughOnDrawAndCloses()
{
    addEntry(-0.1, 100.0);
    // Figures as a file might have stored them; the preview computes its own.
    DocumentTestAccess::setStoredFigures(*document(), 999.0, document()->GetWeeklyAvg());
    RecordingView printing;
    printing.setDocument(document());

    QString statusTip, toolTip, dialogClass;
    QStringList stepsWhenShown, stepsAfterRedraw;
    double totalWhenShown = -1, totalAfterRedraw = -1;
    whenModal([&](QDialog* dialog) {
        dialogClass = dialog->metaObject()->className();
        stepsWhenShown = printing.steps;
        totalWhenShown = document()->GetTodaysTotal();
        // Redrawn the next morning: the figures and the date of that moment.
        Clock::setFixed(COleDateTime(2024, 9, 8, 9, 0, 0));
        if (auto* widget = dialog->findChild<QPrintPreviewWidget*>())
            widget->updatePreview();
        stepsAfterRedraw = printing.steps;
        totalAfterRedraw = document()->GetTodaysTotal();

        QAction* closeAction = nullptr;
        // The button is found by its status tip, as the toolbar offers no other handle here.
        // Triggering it has to close the dialog, or m_modalStuck is set.
        for (auto* toolBar : dialog->findChildren<QToolBar*>())
            for (QAction* action : toolBar->actions())
                if (action->statusTip() == "Close print preview mode")
                    closeAction = action;
        QVERIFY(closeAction);
        statusTip = closeAction->statusTip();
        toolTip = closeAction->toolTip();
        closeAction->trigger();
    });
    printing.OnFilePrintPreview();
    QVERIFY(m_modalSeen);
    QVERIFY(!m_modalStuck);
    QCOMPARE(dialogClass, QString("QPrintPreviewDialog"));
    QCOMPARE(stepsWhenShown.first(), QString("prepare"));
    QVERIFY(stepsWhenShown.contains("draw"));
    // The first entry is "prepare", so the four steps of the first drawing start at index 1. More
    // drawings may follow before the callback runs, which is why the rest of the list is not
    // compared.
    QCOMPARE(stepsWhenShown.mid(1, 4), (QStringList{"begin", "print", "draw", "end"}));
    QCOMPARE(totalWhenShown, 100.0);
    QCOMPARE(stepsAfterRedraw.count("draw"), stepsWhenShown.count("draw") + 1);
    // The 100 grams were logged at 11:41 on 7 September. At 09:00 on the 8th they belong to
    // yesterday, so the total of the day is 0.
    QCOMPARE(totalAfterRedraw, 0.0);
    QCOMPARE(statusTip, QString("Close print preview mode"));
    QCOMPARE(toolTip, QString("Cancel Preview"));
    // A preview prints nothing.
    QVERIFY(!QFile::exists(appPrinterFile()));
}

void TestPrint::previewRedrawsWithTheMomentItIsSeen_data()
{
    QTest::addColumn<QString>("change");
    for (const char* change : {"zoom in", "zoom out", "zoom factor", "fit to width", "resize", "scroll", "facing pages",
                               "landscape", "only the clock"})
        QTest::newRow(change) << QString(change);
}

// The preview is drawn by the view again whenever it is painted differently,
// and then shows the next morning's figures; once drawn it stays as it is.
void TestPrint::previewRedrawsWithTheMomentItIsSeen()
{
    QFETCH(QString, change);
    addEntry(-0.1, 100.0);
    RecordingView printing;
    printing.setDocument(document());
    const auto draws = [&printing] { return printing.steps.count("draw"); };

    // The starting values cannot pass the checks after the dialog: if the callback returns early,
    // -1 is not greater than -1 and not equal to 100.
    int drawsBefore = -1, drawsAfter = -1, drawsSettled = -1;
    double totalBefore = -1, totalAfter = -1;
    whenModal([&](QDialog* dialog) {
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        QVERIFY(preview);
        auto* graphics = preview->findChild<QGraphicsView*>();
        QVERIFY(graphics);
        QWidget* viewport = graphics->viewport();
        // Repaints and runs pending events several times, so that redraws which the preview has
        // put off are done before the draws are counted.
        const auto settle = [&] {
            for (int i = 0; i < 3; ++i) {
                viewport->repaint();
                QCoreApplication::processEvents();
            }
        };
        // Enlarged before the first count, so that the page is bigger than the viewport and the
        // scroll bar has room to move.
        if (change == "scroll")
            preview->setZoomFactor(4.0);
        settle();
        drawsBefore = draws();
        totalBefore = document()->GetTodaysTotal();

        Clock::setFixed(COleDateTime(2024, 9, 8, 9, 0, 0));
        if (change == "zoom in")
            preview->zoomIn();
        else if (change == "zoom out")
            preview->zoomOut();
        else if (change == "zoom factor")
            preview->setZoomFactor(2.5);
        else if (change == "fit to width")
            preview->fitToWidth();
        else if (change == "resize")
            dialog->resize(dialog->size() + QSize(160, 120));
        else if (change == "scroll")
            graphics->verticalScrollBar()->setValue(graphics->verticalScrollBar()->maximum());
        else if (change == "facing pages")
            preview->setFacingPagesViewMode();
        else if (change == "landscape")
            preview->setLandscapeOrientation();
        // For "only the clock" no branch above applies, and this repaint alone has to make the
        // view draw again.
        viewport->update();
        QTRY_VERIFY(draws() > drawsBefore);
        totalAfter = document()->GetTodaysTotal();
        settle();
        drawsAfter = draws();
        // A second round without any change. The count has to stay the same, or the preview would
        // keep redrawing itself endlessly.
        settle();
        drawsSettled = draws();
        dialog->reject();
    });
    printing.OnFilePrintPreview();
    QVERIFY(m_modalSeen);
    QVERIFY(!m_modalStuck);
    QCOMPARE(totalBefore, 100.0);
    QVERIFY(drawsAfter > drawsBefore);
    QCOMPARE(totalAfter, 0.0);
    QCOMPARE(drawsSettled, drawsAfter);
    QVERIFY(!QFile::exists(appPrinterFile()));
}

void TestPrint::printSetupKeepsItsSettings_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestPrint::printSetupKeepsItsSettings()
{
    QFETCH(bool, accept);
    const QString chosen = m_dir.filePath(accept ? "chosen-ok.pdf" : "chosen-cancel.pdf");
    QString title, okText;
    whenModal([&](QDialog* dialog) {
        QVERIFY(qobject_cast<QPrintDialog*>(dialog));
        title = dialog->windowTitle();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Ok));
        okText = buttons->button(QDialogButtonBox::Ok)->text();
        // "filename" is the object name of the edit field in Qt's own print dialog on Unix, so
        // this lookup depends on that dialog being used.
        auto* fileName = dialog->findChild<QLineEdit*>("filename");
        QVERIFY(fileName);
        fileName->setText(chosen);
        if (accept)
            buttons->button(QDialogButtonBox::Ok)->click();
        else
            dialog->reject();
    });
    QVERIFY(frame()->routeCommand(ID_FILE_PRINT_SETUP));
    QVERIFY(m_modalSeen);
    QVERIFY(!m_modalStuck);
    QCOMPARE(title, QString("Print Setup"));
    QCOMPARE(okText, QString("OK"));
    // Setup itself prints nothing.
    QVERIFY(!QFile::exists(chosen));
    QVERIFY(!QFile::exists(appPrinterFile()));

    // Only a later direct print shows which settings were kept: after OK it goes to the chosen
    // file, after Cancel to the file set in init().
    QVERIFY(view()->OnFilePrint(TRUE));
    QCOMPARE(QFile::exists(chosen), accept);
    QCOMPARE(QFile::exists(appPrinterFile()), !accept);
}

void TestPrint::commandLinePrint_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("printerName");
    QTest::addColumn<bool>("logExists");
    QTest::addColumn<int>("status");

    QTest::newRow("PDF file") << int(CCommandLineInfo::FilePrintTo) << "cmdline.pdf" << true << 0;
    QTest::newRow("PDF file, capital suffix") << int(CCommandLineInfo::FilePrintTo) << "CMDLINE.PDF" << true << 0;
    QTest::newRow("no such printer") << int(CCommandLineInfo::FilePrintTo) << "nosuchprinter" << true << 1;
    QTest::newRow("empty printer name") << int(CCommandLineInfo::FilePrintTo) << "" << true << 1;
    QTest::newRow("no default printer") << int(CCommandLineInfo::FilePrint) << "" << true << 1;
    QTest::newRow("missing log") << int(CCommandLineInfo::FilePrintTo) << "cmdline.pdf" << false << 1;
}

void TestPrint::commandLinePrint()
{
    QFETCH(int, command);
    QFETCH(QString, printerName);
    QFETCH(bool, logExists);
    QFETCH(int, status);

    const QString log = m_dir.filePath(logExists ? "cmdline.upf" : "missing.upf");
    if (logExists) {
        addEntry(-0.25, 712.5);
        QVERIFY(document()->OnSaveDocument(log.toStdString()));
    }
    // A log already open: the one to print replaces it without a prompt.
    document()->SetModifiedFlag(FALSE);
    // The path is built even for a name that is no PDF, such as "nosuchprinter", so that the end
    // of the test can check that no file of that name appeared. In that case the bare name, not
    // the path, is passed on as the printer.
    const QString pdf = printerName.isEmpty() ? QString() : m_dir.filePath(printerName);
    if (!pdf.isEmpty())
        QFile::remove(pdf);

    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::ShellCommand(command);
    info.m_strFileName = log.toStdString();
    info.m_strPrinterName = (pdf.endsWith(".pdf", Qt::CaseInsensitive) ? pdf : printerName).toStdString();
    QCOMPARE(printFromCommandLine(*m_app, info), status);

    // Its messages went to standard error, not to the message box.
    QVERIFY(m_messages.isEmpty());
    // Shows that the test's message handler is back in place after the command-line print, which
    // sends its messages elsewhere while it runs.
    AfxMessageBox("after");
    QCOMPARE(m_messages, QStringList{"after"});
    if (status == 0) {
        // The entry of 712.5 grams is from 08:05 the same day, so the figures are 712.5 / 7 =
        // 101.79 and 700 - 712.5 = -12.50.
        QCOMPARE(pdfLines(pdf),
                 (QStringList{"Weekly avg = 101.79", "Protein left in budget for 07/09/2024 as of 14:05 = -12.50",
                              "Todays (07/09/2024) total protein intake = 712.50"}));
    } else if (!pdf.isEmpty()) {
        QVERIFY(!QFile::exists(pdf));
    }
    // Printing from the command line shows no window.
    QVERIFY(!frame()->isVisible());
}

// Supplies main() with a QApplication, which the dialogs and views need. The generated moc file
// has to be included after it because the classes with Q_OBJECT are declared in this source and
// not in a header.
QTEST_MAIN(TestPrint)
#include "tst_print.moc"

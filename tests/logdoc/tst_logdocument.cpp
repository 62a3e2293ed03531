#include "app/MainFrame.h"
#include "app/VoskelIdentity.h"
#include "foodtable/FoodTable.h"
#include "log/FoodInfo.h"
#include "log/FormatDecimal.h"
#include "log/VoskelDoc.h"
#include "platform/core/Clock.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"
#include "res/resource.h"
#include "tests/support/Bytes.h"
#include "tests/support/Datafile.h"
#include "tests/support/DocumentTest.h"
#include "tests/support/DocumentTestAccess.h"
#include "tests/support/Files.h"
#include "tests/support/FixedClock.h"
#include "tests/support/FoodTableTrace.h"
#include "tests/support/LogDocument.h"
#include "tests/support/Prompts.h"
#include "view/IntakeListModel.h"
#include "view/VoskelView.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {

// The moment all date rules are checked at: 22 December 2026, 14:30:00.
const COleDateTime kNow(2026, 12, 22, 14, 30, 0);

COleDateTime at(double dayCount) { return COleDateTime(dayCount); }

std::unique_ptr<CFoodInfo> entry(const char* name, const char* type, COleDateTime date, double servings, double grams)
{
    return std::make_unique<CFoodInfo>(CString(name), CString(type), date, servings, grams);
}

struct Snapshot {
    std::vector<CString> names;
    double budget, total, average;
    std::int32_t marker;
    bool modified;
    CString path;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(CVoskelDoc& doc)
{
    Snapshot s{{},
               doc.GetBudget(),
               doc.GetTodaysTotal(),
               doc.GetWeeklyAvg(),
               DocumentTestAccess::marker(doc),
               doc.IsModified() != FALSE,
               doc.GetPathName()};
    for (const auto& e : *doc.GetEntries())
        s.names.push_back(e->GetFoodName());
    return s;
}

} // namespace

Q_DECLARE_METATYPE(COleDateTime)

class TestLogDocument : public DocumentTest {
    Q_OBJECT
public:
    TestLogDocument() : DocumentTest(kNow) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    void newLog();
    void emptyLogIsThirtyBytes();
    void entryBlocksAndClassDescription();
    void saveCutoff_data();
    void saveCutoff();
    void firstWrittenEntryCarriesDescription();
    void roundTripKeepsOrderFieldsAndMarker();
    void longCountForm();
    void anyDateStatusKeptShownAndCounted_data();
    void anyDateStatusKeptShownAndCounted();
    void editUnshowableDateOkKeepsIt_data() { editUnshowableDate_data(); }
    void editUnshowableDateOkKeepsIt();
    void editUnshowableDateToAnother_data() { editUnshowableDate_data(); }
    void editUnshowableDateToAnother();
    void editOkKeepsTheEntrysProtein_data();
    void editOkKeepsTheEntrysProtein();
    void longTextsShownCut_data();
    void longTextsShownCut();
    void editOkKeepsAVeryLongName();
    void figuresAreTodays_data();
    void figuresAreTodays();
    void failedOpenLeavesLogAsItWas_data();
    void failedOpenLeavesLogAsItWas();
    void everyTruncationIsRefused();
    void failedSaveKeepsOldFileAndFlag();
    void recalcTotals_data();
    void recalcTotals();
    void weeklyAverageIsProductWithOneSeventh();
    void recalcLeavesBudgetListAndFlag();
    void totalsFollowEveryChangeToTheLog();
    void editOutcomeFollowsTheTotal_data();
    void editOutcomeFollowsTheTotal();
    void totalsFollowUndoAndRedo();
    void undoLeavesALogChangedBehindItsBack();

    void saveAsAppendsExtensionAndSetsCaption();
    void saveFirstTimeAsksForName();
    void replaceQuestionNamesTheFileWritten_data();
    void replaceQuestionNamesTheFileWritten();
    void savePromptOnNewOpenAndClose_data();
    void savePromptOnNewOpenAndClose();

private:
    void editUnshowableDate_data();

    QTemporaryDir m_dir;
    SilencedTrace m_trace;
};

void TestLogDocument::initTestCase()
{
    installVoskelIdentity();
    QVERIFY(m_dir.isValid());
    registerLogClasses();
    writeDatafile();
}

void TestLogDocument::cleanupTestCase() { freeFoodTable(); }

void TestLogDocument::newLog()
{
    auto doc = makeDocument();
    doc->AddEntry(*entry("Beef", "Meat", kNow, 1, 22.5));
    doc->SetBudget(5);
    QVERIFY(doc->OnNewDocument());
    QCOMPARE(doc->GetEntries()->GetCount(), std::size_t(0));
    QCOMPARE(doc->GetBudget(), 700.0);
    QCOMPARE(doc->GetTodaysTotal(), 0.0);
    QCOMPARE(doc->GetWeeklyAvg(), 0.0);
    QCOMPARE(DocumentTestAccess::marker(*doc), 49);
    QVERIFY(doc->IsModified());
}

void TestLogDocument::emptyLogIsThirtyBytes()
{
    auto doc = makeDocument();
    const QString path = m_dir.filePath("empty.upf");
    QVERIFY(doc->OnSaveDocument(path.toStdString()));
    const QByteArray expected = bytes(
        {0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x85, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0x31, 0, 0, 0});
    QCOMPARE(readFile(path), expected);
    QVERIFY(!doc->IsModified());
}

void TestLogDocument::entryBlocksAndClassDescription()
{
    auto doc = makeDocument();
    doc->AddEntry(*entry("Salmon", "Fish", at(kNow.m_dt - 1.75), 1.5, 29.85));
    doc->AddEntry(*entry("Beef", "Meat", kNow, 2.0, 45.0));
    const QString path = m_dir.filePath("two.upf");
    QVERIFY(doc->OnSaveDocument(path.toStdString()));

    QByteArray expected = bytes({0x02, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}) + "CFoodInfo";
    expected += doubleBytes(45.0) + doubleBytes(2.0) + bytes({0, 0, 0, 0}) + doubleBytes(kNow.m_dt);
    expected += bytes({4}) + "Beef" + bytes({4}) + "Meat";
    expected += bytes({0x01, 0x80});
    expected += doubleBytes(29.85) + doubleBytes(1.5) + bytes({0, 0, 0, 0}) + doubleBytes(kNow.m_dt - 1.75);
    expected += bytes({6}) + "Salmon" + bytes({4}) + "Fish";
    // The figures as the two entries left them.
    QCOMPARE(doc->GetTodaysTotal(), 45.0);
    expected += doubleBytes(doc->GetWeeklyAvg()) + doubleBytes(700.0) + doubleBytes(45.0) + bytes({0x31, 0, 0, 0});
    QCOMPARE(readFile(path), expected);
}

void TestLogDocument::saveCutoff_data()
{
    QTest::addColumn<double>("date");
    QTest::addColumn<bool>("written");
    const double cutoff = std::floor(kNow.m_dt) - 48.0;
    const double oneSecond = 1.0 / 86400.0;
    QTest::newRow("midnight 48 days back") << cutoff << true;
    QTest::newRow("a second earlier") << cutoff - oneSecond << false;
    QTest::newRow("49 days back") << cutoff - 1.0 << false;
    QTest::newRow("now") << kNow.m_dt << true;
    QTest::newRow("a year ahead") << kNow.m_dt + 365.0 << true;
}

void TestLogDocument::saveCutoff()
{
    QFETCH(double, date);
    QFETCH(bool, written);
    auto doc = makeDocument();
    doc->AddEntry(*entry("Beef", "Meat", at(date), 1, 22.5));
    const QString path = m_dir.filePath("cutoff.upf");
    QVERIFY(doc->OnSaveDocument(path.toStdString()));
    const QByteArray file = readFile(path);
    QCOMPARE(file.left(2), written ? bytes({1, 0}) : bytes({0, 0}));
    QCOMPARE(file.size(), written ? 30 + 6 + 9 + 8 + 8 + 4 + 8 + 5 + 5 : 30);
    // The open log keeps the entry either way.
    QCOMPARE(doc->GetEntries()->GetCount(), std::size_t(1));
}

void TestLogDocument::firstWrittenEntryCarriesDescription()
{
    auto doc = makeDocument();
    doc->AddEntry(*entry("Recent", "Fish", kNow, 1, 10));
    doc->AddEntry(*entry("Old", "Meat", at(kNow.m_dt - 60), 1, 20)); // head, too old
    const QString path = m_dir.filePath("headold.upf");
    QVERIFY(doc->OnSaveDocument(path.toStdString()));
    const QByteArray file = readFile(path);
    QCOMPARE(file.left(8), bytes({1, 0, 0xFF, 0xFF, 1, 0, 9, 0}));
    QVERIFY(file.contains("Recent"));
    QVERIFY(!file.contains("Old"));
}

void TestLogDocument::roundTripKeepsOrderFieldsAndMarker()
{
    auto doc = makeDocument();
    COleDateTime invalidDate(kNow.m_dt - 1);
    invalidDate.SetStatus(COleDateTime::invalid);
    COleDateTime nullDate(kNow.m_dt - 2);
    nullDate.SetStatus(COleDateTime::null);
    const CString longName(300, 'x');
    doc->AddEntry(CFoodInfo(longName, CString("Odd"), nullDate, 9999.0, 1e6));
    doc->AddEntry(*entry("Salmon", "Fish", invalidDate, 0.0, 0.0));
    doc->AddEntry(*entry("Beef", "Meat", kNow, 2.5, 31.25));
    DocumentTestAccess::setMarker(*doc, 1234);
    doc->SetBudget(650.5);
    doc->RecalcTotals(); // the figures of today, which opening works out again
    const QString path = m_dir.filePath("roundtrip.upf");
    QVERIFY(doc->OnSaveDocument(path.toStdString()));

    auto loaded = makeDocument();
    QVERIFY(loaded->OnOpenDocument(path.toStdString()));
    QCOMPARE(loaded->GetEntries()->GetCount(), std::size_t(3));
    const CFoodInfo* first = loaded->GetEntries()->GetAt(0);
    QCOMPARE(first->GetFoodName(), CString("Beef"));
    QCOMPARE(first->GetFoodType(), CString("Meat"));
    QCOMPARE(first->GetDate().m_dt, kNow.m_dt);
    QCOMPARE(first->GetServings(), 2.5);
    QCOMPARE(first->GetProteinGrams(), 31.25);
    QCOMPARE(loaded->GetEntries()->GetAt(1)->GetDate().GetStatus(), COleDateTime::invalid);
    QCOMPARE(loaded->GetEntries()->GetAt(2)->GetDate().GetStatus(), COleDateTime::null);
    QCOMPARE(loaded->GetEntries()->GetAt(2)->GetFoodName(), longName);
    QCOMPARE(DocumentTestAccess::marker(*loaded), 1234);
    QCOMPARE(loaded->GetBudget(), 650.5);
    QVERIFY(!loaded->IsModified());

    // Saved again, the file is the same byte for byte.
    const QString again = m_dir.filePath("roundtrip2.upf");
    QVERIFY(loaded->OnSaveDocument(again.toStdString()));
    QCOMPARE(readFile(again), readFile(path));
}

void TestLogDocument::longCountForm()
{
    // 70 000 entries of today, the count in its long form.
    const QByteArray block = doubleBytes(1.0) + doubleBytes(1.0) + bytes({0, 0, 0, 0}) + doubleBytes(kNow.m_dt)
        + bytes({1}) + "E" + bytes({1}) + "T";
    QByteArray file
        = bytes({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}) + "CFoodInfo" + block;
    for (int i = 1; i < 70000; ++i)
        file += bytes({0x01, 0x80}) + block;
    file += doubleBytes(0.0) + doubleBytes(700.0) + doubleBytes(0.0) + bytes({0x31, 0, 0, 0});
    const QString fixture = m_dir.filePath("long-fixture.upf");
    writeFile(fixture, file);

    auto doc = makeDocument();
    QVERIFY(doc->OnOpenDocument(fixture.toStdString()));
    QCOMPARE(doc->GetEntries()->GetCount(), std::size_t(70000));
    const QString path = m_dir.filePath("long.upf");
    QVERIFY(doc->OnSaveDocument(path.toStdString()));
    QCOMPARE(readFile(path).left(6), bytes({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}));
    auto loaded = makeDocument();
    QVERIFY(loaded->OnOpenDocument(path.toStdString()));
    QCOMPARE(loaded->GetEntries()->GetCount(), std::size_t(70000));
}

namespace {
// A log of two entries as a hand-made file may hold it: the head dated today
// with the given date status, then a valid one from two days back.
QByteArray logWithDateStatus(std::uint32_t status)
{
    QByteArray statusBytes(4, 0);
    std::memcpy(statusBytes.data(), &status, 4);
    QByteArray file = bytes({2, 0, 0xFF, 0xFF, 1, 0, 9, 0}) + "CFoodInfo";
    file += doubleBytes(30.0) + doubleBytes(1.0) + statusBytes + doubleBytes(kNow.m_dt - 0.25);
    file += bytes({4}) + "Beef" + bytes({4}) + "Meat";
    file += bytes({0x01, 0x80}) + doubleBytes(40.0) + doubleBytes(2.0) + bytes({0, 0, 0, 0})
        + doubleBytes(std::floor(kNow.m_dt) - 2);
    file += bytes({6}) + "Salmon" + bytes({4}) + "Fish";
    file += doubleBytes(1.5) + doubleBytes(700.0) + doubleBytes(2.5) + bytes({49, 0, 0, 0});
    return file;
}
} // namespace

// A date status this program never writes is read, kept and written back as
// it stands; the date shows and counts as an invalid one does.
void TestLogDocument::anyDateStatusKeptShownAndCounted_data()
{
    QTest::addColumn<quint32>("status");
    QTest::newRow("3") << quint32(3);
    QTest::newRow("0x80000000") << quint32(0x80000000u);
    QTest::newRow("0xFFFFFFFF") << quint32(0xFFFFFFFFu);
}

void TestLogDocument::anyDateStatusKeptShownAndCounted()
{
    QFETCH(quint32, status);
    const QString path = m_dir.filePath("status.upf");
    writeFile(path, logWithDateStatus(status));
    auto doc = makeDocument();
    QVERIFY(doc->OnOpenDocument(path.toStdString()));
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(doc->GetEntries()->GetCount(), std::size_t(2));
    QVERIFY(sameDate(doc->GetEntries()->GetHead()->GetDate(), withStatus(kNow.m_dt - 0.25, status)));

    IntakeListModel list;
    list.refresh(doc.get());
    QCOMPARE(list.text(1, IntakeListModel::FoodName), QString("Beef")); // the head, just above the totals
    QCOMPARE(list.text(1, IntakeListModel::Date), QString("Invalid DateTime"));

    // Written back byte for byte, but for the figures, which opening worked
    // out for today.
    const QString again = m_dir.filePath("status-again.upf");
    QVERIFY(doc->OnSaveDocument(again.toStdString()));
    const auto withFigures = [](QByteArray file, double weeklyAvg, double todaysTotal) {
        file.replace(file.size() - 28, 8, doubleBytes(weeklyAvg));
        return file.replace(file.size() - 12, 8, doubleBytes(todaysTotal));
    };
    QCOMPARE(readFile(again), withFigures(readFile(path), doc->GetWeeklyAvg(), doc->GetTodaysTotal()));

    const QString invalidPath = m_dir.filePath("status-1.upf");
    writeFile(invalidPath, logWithDateStatus(COleDateTime::invalid));
    auto invalid = makeDocument();
    QVERIFY(invalid->OnOpenDocument(invalidPath.toStdString()));
    doc->RecalcTotals();
    invalid->RecalcTotals();
    QCOMPARE(doc->GetTodaysTotal(), invalid->GetTodaysTotal());
    QCOMPARE(doc->GetWeeklyAvg(), invalid->GetWeeklyAvg());

    // The row's texts find the entry, and a cancelled edit leaves it as it was.
    CDialog::setModalDriver(
        [](CDialog& d) { QTest::mouseClick(qobject_cast<QPushButton*>(d.GetDlgItem(IDCANCEL)), Qt::LeftButton); });
    QCOMPARE(doc->EditEntryByRow("Beef", "Meat", "Invalid DateTime", "1"), 1);
    CDialog::setModalDriver({});
    QVERIFY(sameDate(doc->GetEntries()->GetHead()->GetDate(), withStatus(kNow.m_dt - 0.25, status)));
}

// Dates that only a hand-made file holds, which the pickers cannot show.
void TestLogDocument::editUnshowableDate_data()
{
    QTest::addColumn<COleDateTime>("date");
    QTest::newRow("invalid") << withStatus(kNow.m_dt - 1, COleDateTime::invalid);
    QTest::newRow("null") << withStatus(kNow.m_dt - 1, COleDateTime::null);
    QTest::newRow("status 3") << withStatus(kNow.m_dt, 3);
    QTest::newRow("after the year 9999") << COleDateTime(2958466.75);
    QTest::newRow("before the year 100") << COleDateTime(-657435.5);
}

// Editing such an entry and pressing OK at once leaves its date as it was.
void TestLogDocument::editUnshowableDateOkKeepsIt()
{
    QFETCH(COleDateTime, date);
    auto doc = makeDocument();
    doc->AddEntry(*entry("Beef", "Meat", date, 2, 45.0));
    CDialog::setModalDriver(
        [](CDialog& d) { QTest::mouseClick(qobject_cast<QPushButton*>(d.GetDlgItem(IDOK)), Qt::LeftButton); });
    QCOMPARE(doc->EditEntryByRow("Beef", "Meat", date.Format("%c"), "2"), 1);
    CDialog::setModalDriver({});
    const CFoodInfo* edited = doc->GetEntries()->GetHead();
    QVERIFY(sameDate(edited->GetDate(), date));
    QCOMPARE(edited->GetServings(), 2.0);
    QCOMPARE(edited->GetProteinGrams(), 45.0);
    QVERIFY(m_messages.isEmpty());
}

void TestLogDocument::editOkKeepsTheEntrysProtein_data()
{
    // Beef is 22.5 g a serving in the table; the entry (a hand-made log, an
    // own food changed since) holds 2 g for its one serving, at a time with
    // a fraction of a second that the pickers do not show.
    QTest::addColumn<QString>("servingsTyped"); // empty: the box left alone
    QTest::addColumn<double>("servings");
    QTest::addColumn<double>("protein");
    QTest::addColumn<int>("undoSteps");
    QTest::newRow("OK at once") << "" << 1.0 << 2.0 << 0;
    QTest::newRow("servings typed") << "2" << 2.0 << 45.0 << 1;
}

void TestLogDocument::editOkKeepsTheEntrysProtein()
{
    QFETCH(QString, servingsTyped);
    QFETCH(double, servings);
    QFETCH(double, protein);
    QFETCH(int, undoSteps);
    const COleDateTime date(kNow.m_dt - 0.25 + 0.4 / 86400);
    auto doc = makeDocument();
    DocumentTestAccess::read(*doc, {*entry("Beef", "Meat", date, 1, 2.0)});
    doc->SetModifiedFlag(FALSE);
    CDialog::setModalDriver([&](CDialog& d) {
        if (!servingsTyped.isEmpty()) {
            auto* box = qobject_cast<QLineEdit*>(d.GetDlgItem(IDC_SERVINGS));
            box->selectAll();
            QTest::keyClicks(box, servingsTyped);
        }
        QTest::mouseClick(qobject_cast<QPushButton*>(d.GetDlgItem(IDOK)), Qt::LeftButton);
    });
    QCOMPARE(doc->EditEntryByRow("Beef", "Meat", date.Format("%c"), "1"), 1);
    CDialog::setModalDriver({});
    const CFoodInfo* edited = doc->GetEntries()->GetHead();
    QCOMPARE(edited->GetServings(), servings);
    QCOMPARE(edited->GetProteinGrams(), protein);
    QVERIFY(sameDate(edited->GetDate(), date));
    QCOMPARE(doc->undoStack().count(), undoSteps);
    QCOMPARE(doc->IsModified() != FALSE, undoSteps > 0);
}

void TestLogDocument::longTextsShownCut_data()
{
    // A hand-made log may hold names of any length: a cell shows 64
    // characters at the most, its tool tip and accessible description 256.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("tip"); // empty: none
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("a food table's longest") << QByteArray(19, 'n') << QString(19, 'n') << QString();
    QTest::newRow("64 characters") << QByteArray(64, 'n') << QString(64, 'n') << QString();
    QTest::newRow("65 characters") << QByteArray(65, 'n') << QString(63, 'n') + ellipsis << QString(65, 'n');
    QTest::newRow("a million bytes") << QByteArray(1000000, 'n') << QString(63, 'n') + ellipsis
                                     << QString(255, 'n') + ellipsis;
    const QByteArray accented = QString(300000, QChar(0xE9)).toUtf8(); // é as UTF-8, cut between its bytes
    QTest::newRow("UTF-8") << accented << QString(63, QChar(0xE9)) + ellipsis << QString(255, QChar(0xE9)) + ellipsis;
    QTest::newRow("Windows-1252") << QByteArray(500000, '\xE9') << QString(63, QChar(0xE9)) + ellipsis
                                  << QString(255, QChar(0xE9)) + ellipsis;
    QTest::newRow("a character beyond 16 bits at the cut")
        << QByteArray(62, 'n') + QString::fromUcs4(U"\U0001F969\U0001F969").toUtf8() << QString(62, 'n') + ellipsis
        << QString(62, 'n') + QString::fromUcs4(U"\U0001F969\U0001F969");
}

void TestLogDocument::longTextsShownCut()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QFETCH(QString, tip);
    auto doc = makeDocument();
    const CString bytes(name.constData(), static_cast<std::size_t>(name.size()));
    doc->AddEntry(CFoodInfo(bytes, bytes, kNow, 1.0, 22.5));
    IntakeListModel list;
    list.refresh(doc.get());
    for (const int column : {IntakeListModel::FoodName, IntakeListModel::FoodType}) {
        const QModelIndex cell = list.index(0, column);
        QCOMPARE(list.data(cell, Qt::DisplayRole).toString(), shown);
        QCOMPARE(list.data(cell, Qt::AccessibleDescriptionRole).toString(), tip);
        QCOMPARE(list.data(cell, Qt::ToolTipRole).isValid(), !tip.isEmpty());
        QCOMPARE(list.cellText(0, column), bytes); // the row still stands for the entry's own bytes
    }
}

// The Food Eaten dialog shows the head of a name too long for its field; OK
// at once leaves the entry's name as it was, byte for byte.
void TestLogDocument::editOkKeepsAVeryLongName()
{
    const CString name(40000, 'n');
    auto doc = makeDocument();
    DocumentTestAccess::read(*doc, {*entry(name.c_str(), "Meat", kNow, 1, 2.0)});
    doc->SetModifiedFlag(FALSE);
    QString field;
    CDialog::setModalDriver([&](CDialog& d) {
        field = qobject_cast<QLineEdit*>(d.GetDlgItem(IDC_FOODNAME))->text();
        QTest::mouseClick(qobject_cast<QPushButton*>(d.GetDlgItem(IDOK)), Qt::LeftButton);
    });
    QCOMPARE(doc->EditEntryByRow(name, "Meat", kNow.Format("%c"), "1"), 1);
    CDialog::setModalDriver({});
    QCOMPARE(field.size(), kLongestEditText);
    QCOMPARE(doc->GetEntries()->GetHead()->GetFoodName(), name);
    QVERIFY(!doc->undoStack().canUndo());
}

// A date the user picks for such an entry is stored, with the time of day
// the time picker then shows: the present one.
void TestLogDocument::editUnshowableDateToAnother()
{
    QFETCH(COleDateTime, date);
    auto doc = makeDocument();
    doc->AddEntry(*entry("Beef", "Meat", date, 2, 45.0));
    CDialog::setModalDriver([](CDialog& d) {
        qobject_cast<QDateEdit*>(d.GetDlgItem(IDC_DATE))->setDate(QDate(2026, 12, 20)); // as the calendar does
        QTest::mouseClick(qobject_cast<QPushButton*>(d.GetDlgItem(IDOK)), Qt::LeftButton);
    });
    QCOMPARE(doc->EditEntryByRow("Beef", "Meat", date.Format("%c"), "2"), 1);
    CDialog::setModalDriver({});
    QVERIFY(sameDate(doc->GetEntries()->GetHead()->GetDate(), COleDateTime(2026, 12, 20, 14, 30, 0)));
    QCOMPARE(doc->GetWeeklyAvg(), 45.0 * 0.14285714285714285);
    QCOMPARE(doc->GetTodaysTotal(), 0.0);
}

// The figures say "today": a log opened on another day than it was saved
// shows that day's, and so does an open log once midnight has passed (or the
// machine woke after it). Neither marks the log modified; a save writes the
// figures as they then are.
void TestLogDocument::figuresAreTodays_data()
{
    QTest::addColumn<bool>("modified");
    QTest::newRow("saved log") << false;
    QTest::newRow("modified log") << true;
}

void TestLogDocument::figuresAreTodays()
{
    QFETCH(bool, modified);
    // Saved yesterday: 70 g eaten then, 35 g logged ahead for tomorrow night.
    const COleDateTime yesterday(kNow.m_dt - 1);
    Clock::setFixed(yesterday);
    auto saved = makeDocument();
    saved->AddEntry(*entry("Beef", "Meat", at(kNow.m_dt - 1.1), 1, 70.0));
    saved->AddEntry(*entry("Salmon", "Fish", at(kNow.m_dt + 0.5), 1, 35.0));
    saved->RecalcTotals();
    const QString path = m_dir.filePath("figures.upf");
    QVERIFY(saved->OnSaveDocument(path.toStdString()));
    const auto savedFigures = [&path] {
        const QByteArray file = readFile(path);
        return std::pair{file.right(28).left(8), file.right(12).left(8)}; // weekly average, today's total
    };
    QCOMPARE(savedFigures(), std::pair(doubleBytes(10.0), doubleBytes(70.0)));

    Clock::setFixed(kNow);
    auto docTemplate = makeLogTemplate();
    QVERIFY(docTemplate->OpenDocumentFile(path.toStdString()));
    auto* doc = static_cast<CVoskelDoc*>(docTemplate->document());
    IntakeListModel* list = static_cast<CVoskelView*>(docTemplate->frame()->GetActiveView())->model();
    const auto listed = [list] {
        const int todaysTotalRow = list->rowCount() - 3;
        return QStringList{list->text(todaysTotalRow, IntakeListModel::Grams),
                           list->text(todaysTotalRow + 2, IntakeListModel::Grams)};
    };
    QCOMPARE(doc->GetTodaysTotal(), 0.0);
    QCOMPARE(doc->GetWeeklyAvg(), 10.0);
    QCOMPARE(listed(), (QStringList{"0", "10"}));
    QVERIFY(!doc->IsModified());
    doc->SetModifiedFlag(modified ? TRUE : FALSE);

    // The same day: nothing changes.
    Clock::setFixed(at(std::floor(kNow.m_dt) + 0.99));
    doc->dayWatch().check();
    QCOMPARE(listed(), (QStringList{"0", "10"}));
    // The next day, as at midnight or on waking later.
    Clock::setFixed(at(kNow.m_dt + 0.6));
    doc->dayWatch().check();
    QCOMPARE(doc->GetTodaysTotal(), 35.0);
    QCOMPARE(doc->GetWeeklyAvg(), 105.0 * 0.14285714285714285);
    QCOMPARE(listed(), (QStringList{"35", "15"}));
    QCOMPARE(doc->IsModified() != FALSE, modified);
    QVERIFY(!doc->undoStack().canUndo());

    QVERIFY(doc->OnSaveDocument(path.toStdString()));
    QCOMPARE(savedFigures(), std::pair(doubleBytes(105.0 * 0.14285714285714285), doubleBytes(35.0)));
}

void TestLogDocument::failedOpenLeavesLogAsItWas_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray figures = doubleBytes(0) + doubleBytes(700) + doubleBytes(0) + bytes({49, 0, 0, 0});
    const QByteArray entryFields
        = doubleBytes(1) + doubleBytes(1) + bytes({0, 0, 0, 0}) + doubleBytes(1) + bytes({1, 'a', 1, 'b'});
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("ends in the figures") << bytes({0, 0}) + figures.left(20);
    QTest::newRow("another class") << bytes({1, 0, 0xFF, 0xFF, 1, 0, 9, 0}) + "CFoodInfX" + entryFields + figures;
    QTest::newRow("another schema") << bytes({1, 0, 0xFF, 0xFF, 2, 0, 9, 0}) + "CFoodInfo" + entryFields + figures;
    QTest::newRow("unknown tag") << bytes({1, 0, 0x05, 0x00}) + entryFields + figures;
    QTest::newRow("class tag before any class") << bytes({1, 0, 0x01, 0x80}) + entryFields + figures;
    QTest::newRow("count beyond the file") << bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}) + figures;
    QTest::newRow("count of 2^31 entries") << bytes({0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}) + figures;
    QTest::newRow("text longer than the file") << bytes({1, 0, 0xFF, 0xFF, 1, 0, 9, 0}) + "CFoodInfo" + doubleBytes(1)
            + doubleBytes(1) + bytes({0, 0, 0, 0}) + doubleBytes(1) + bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})
            + figures;
}

void TestLogDocument::failedOpenLeavesLogAsItWas()
{
    QFETCH(QByteArray, content);
    const QString bad = m_dir.filePath("bad.upf");
    writeFile(bad, content);

    auto doc = makeDocument();
    doc->AddEntry(*entry("Beef", "Meat", kNow, 1, 22.5));
    doc->SetBudget(512);
    const Snapshot before = snapshot(*doc);
    QVERIFY(!doc->OnOpenDocument(bad.toStdString()));
    QVERIFY(snapshot(*doc) == before);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].contains(bad), qPrintable(m_messages[0]));
}

void TestLogDocument::everyTruncationIsRefused()
{
    auto doc = makeDocument();
    doc->AddEntry(*entry("Salmon", "Fish", kNow, 1.5, 29.85));
    doc->AddEntry(*entry("Beef", "Meat", kNow, 2.0, 45.0));
    const QString path = m_dir.filePath("full.upf");
    QVERIFY(doc->OnSaveDocument(path.toStdString()));
    const QByteArray full = readFile(path);
    const QString cut = m_dir.filePath("cut.upf");
    for (int length = 0; length < full.size(); ++length) {
        writeFile(cut, full.left(length));
        auto target = makeDocument();
        QVERIFY2(!target->OnOpenDocument(cut.toStdString()), qPrintable(QString::number(length)));
        QCOMPARE(target->GetEntries()->GetCount(), std::size_t(0));
    }
}

void TestLogDocument::failedSaveKeepsOldFileAndFlag()
{
    auto doc = makeDocument();
    const QString missingFolder = m_dir.filePath("no/such/folder/log.upf");
    QVERIFY(!doc->OnSaveDocument(missingFolder.toStdString()));
    QVERIFY(doc->IsModified());
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages[0].contains(missingFolder));

    // A folder in the way of the file: the save fails, the folder stays.
    const QString folder = m_dir.filePath("folder.upf");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(!doc->DoSave(folder.toStdString()));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(doc->IsModified());
    QVERIFY(doc->GetPathName().empty());
}

void TestLogDocument::recalcTotals_data()
{
    QTest::addColumn<double>("date");
    QTest::addColumn<double>("today");
    QTest::addColumn<double>("week");
    const double midnight = std::floor(kNow.m_dt);
    QTest::newRow("midnight today") << midnight << 70.0 << 70.0;
    QTest::newRow("now") << kNow.m_dt << 70.0 << 70.0;
    QTest::newRow("23:59:59 yesterday") << COleDateTime(2026, 12, 21, 23, 59, 59).m_dt << 0.0 << 70.0;
    QTest::newRow("six days back at midnight") << midnight - 6 << 0.0 << 70.0;
    QTest::newRow("a second before the week") << COleDateTime(2026, 12, 15, 23, 59, 59).m_dt << 0.0 << 0.0;
    QTest::newRow("one second after now") << COleDateTime(2026, 12, 22, 14, 30, 1).m_dt << 0.0 << 0.0;
    QTest::newRow("tomorrow") << midnight + 1 << 0.0 << 0.0;
}

void TestLogDocument::recalcTotals()
{
    QFETCH(double, date);
    QFETCH(double, today);
    QFETCH(double, week);
    auto doc = makeDocument();
    doc->AddEntry(*entry("Beef", "Meat", at(date), 1, 70.0));
    doc->RecalcTotals();
    QCOMPARE(doc->GetTodaysTotal(), today);
    QCOMPARE(doc->GetWeeklyAvg(), week * 0.14285714285714285);
    if (week == 70.0)
        QCOMPARE(doc->GetWeeklyAvg(), 10.0);
}

void TestLogDocument::weeklyAverageIsProductWithOneSeventh()
{
    auto doc = makeDocument();
    doc->RecalcTotals();
    QCOMPARE(doc->GetTodaysTotal(), 0.0);
    QCOMPARE(doc->GetWeeklyAvg(), 0.0);
    doc->AddEntry(*entry("A", "T", at(kNow.m_dt - 2), 1, 60.0));
    doc->AddEntry(*entry("B", "T", kNow, 1, 40.0));
    doc->RecalcTotals();
    QCOMPARE(doc->GetTodaysTotal(), 40.0);
    const double average = doc->GetWeeklyAvg();
    QVERIFY(average == 14.285714285714285);
    QVERIFY(average != 100.0 / 7.0);
}

void TestLogDocument::recalcLeavesBudgetListAndFlag()
{
    auto doc = makeDocument();
    doc->SetBudget(1200);
    DocumentTestAccess::read(*doc, {*entry("Beef", "Meat", kNow, 1, 22.5)});
    doc->SetModifiedFlag(FALSE);
    doc->RecalcTotals();
    const double total = doc->GetTodaysTotal();
    const double average = doc->GetWeeklyAvg();
    QCOMPARE(total, 22.5);
    doc->RecalcTotals();
    QCOMPARE(doc->GetTodaysTotal(), total);
    QCOMPARE(doc->GetWeeklyAvg(), average);
    QCOMPARE(doc->GetBudget(), 1200.0);
    QCOMPARE(doc->GetEntries()->GetCount(), std::size_t(1));
    QVERIFY(!doc->IsModified());
}

namespace {
// Today's total and the week's sum straight from the entries.
std::pair<double, double> sumsOverEntries(const CVoskelDoc& doc, double now)
{
    const double midnight = std::floor(now);
    double today = 0.0;
    double week = 0.0;
    for (const auto& e : *doc.GetEntries()) {
        const double d = e->GetDate().m_dt;
        if (d > now || !(d >= midnight - 6))
            continue;
        week += e->GetProteinGrams();
        if (d >= midnight)
            today += e->GetProteinGrams();
    }
    return {today, week};
}

// What the Food Eaten dialog hands back when its OK is pressed.
void answerFoodDialog(CDialog& shown, const char* name, double date, double servings, double grams)
{
    auto& dialog = static_cast<CFoodEatenDlg&>(shown);
    dialog.m_foodName = name;
    dialog.m_foodType = "Meat";
    dialog.m_date = at(date);
    dialog.m_time = at(date);
    dialog.m_servings = servings;
    dialog.m_totalGrams = grams;
    shown.EndDialog(IDOK);
}
} // namespace

// The totals come from a compact copy of each entry's date and grams, which
// leaves out what is older than the week; it must follow additions, edits,
// deletions, opened logs, changes made to the list from outside the
// document's commands, and a clock that moves on or is set back.
void TestLogDocument::totalsFollowEveryChangeToTheLog()
{
    auto doc = makeDocument();
    const double midnight = std::floor(kNow.m_dt);
    double now = kNow.m_dt;
    auto check = [&](const char* step) {
        const auto [today, week] = sumsOverEntries(*doc, now);
        if (doc->GetTodaysTotal() != today || doc->GetWeeklyAvg() != week * 0.14285714285714285)
            QFAIL(qPrintable(QString("totals out of step after: %1").arg(step)));
    };
    auto foodEaten = [&](const char* name, double date, double grams) {
        CDialog::setModalDriver([&](CDialog& d) { answerFoodDialog(d, name, date, 1, grams); });
        doc->OnFoodEaten();
        CDialog::setModalDriver({});
    };
    auto editRow = [&](std::size_t index, double newDate, double newGrams) {
        const CFoodInfo* e = doc->GetEntries()->GetAt(index);
        CDialog::setModalDriver([&](CDialog& d) { answerFoodDialog(d, "Edited", newDate, 2, newGrams); });
        QCOMPARE(doc->EditEntryByRow(e->GetFoodName(), e->GetFoodType(), e->GetDate().Format("%c"),
                                     FormatDecimal(e->GetServings(), 2)),
                 1);
        CDialog::setModalDriver({});
    };

    foodEaten("A", kNow.m_dt - 0.1, 10);
    check("first entry");
    foodEaten("B", midnight - 2, 20);
    foodEaten("C", midnight - 0.5, 30);
    foodEaten("D", kNow.m_dt, 40);
    check("four entries");
    editRow(1, midnight - 10, 25); // C leaves the week
    check("an edit moving an entry out of the week");
    editRow(3, midnight + 0.25, 5); // the tail: A stays today with other grams
    check("an edit of the tail");
    editRow(2, midnight, 0.0); // B deleted
    QCOMPARE(doc->GetEntries()->GetCount(), std::size_t(3));
    check("a deletion");
    editRow(1, midnight - 1, 15); // C, left out as too old, comes back into the week
    check("an edit moving an entry into the week");
    editRow(1, midnight - 10, 25);
    foodEaten("F", kNow.m_dt - 0.2, 11); // places from the tail after the deletion
    editRow(0, kNow.m_dt - 0.3, 12);
    check("an edit of the head after a deletion");
    editRow(0, kNow.m_dt - 0.3, 0.0);
    check("the head deleted");

    // Changes from outside the commands, then commands on top of them.
    doc->InsertEntry(doc->GetEntries()->GetCount(), *entry("Outside", "Meat", at(midnight - 1), 1, 7));
    doc->RecalcTotals();
    check("an entry added past the commands");
    foodEaten("E", kNow.m_dt - 0.01, 50);
    doc->RemoveEntry(0);
    doc->RecalcTotals();
    check("an entry removed past the commands");

    const QString path = m_dir.filePath("followed.upf");
    QVERIFY(doc->OnSaveDocument(path.toStdString()));
    doc->DeleteContents();
    doc->RecalcTotals();
    check("emptied");
    QVERIFY(doc->OnOpenDocument(path.toStdString()));
    doc->RecalcTotals();
    check("an opened log");
    QCOMPARE(doc->GetEntries()->GetCount(), std::size_t(4));
    editRow(0, midnight - 3, 60);
    check("an edit in an opened log");
    QVERIFY(!doc->OnOpenDocument(m_dir.filePath("missing.upf").toStdString()));
    doc->RecalcTotals();
    check("a failed open");
    QCOMPARE(doc->GetTodaysTotal(), 5.0);

    doc->AddEntry(*entry("NaN", "Meat", at(std::nan("")), 1, 1000));
    doc->RecalcTotals();
    check("an entry dated not-a-number");
    now = kNow.m_dt + 5;
    Clock::setFixed(COleDateTime(now));
    doc->RecalcTotals();
    check("five days later");
    editRow(2, now - 1, 33); // C, left out as older than the later week, comes back
    check("an edit bringing back an entry left out");
    editRow(4, now - 8, 70); // the tail, now outside the later week
    check("an edit in the later week");
    now = kNow.m_dt; // back to where entries left out in the later week count again
    Clock::setFixed(COleDateTime(now));
    doc->RecalcTotals();
    check("the clock set back five days");
    QVERIFY(doc->GetWeeklyAvg() > 0.0);
}

void TestLogDocument::editOutcomeFollowsTheTotal_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("cancelled") << CFoodEatenDlg::kCancelledTotal << "kept";
    // Only the cancel value's exact bits keep the entry: any other total not above 0 removes it.
    QTest::newRow("just above the cancel value") << std::nextafter(CFoodEatenDlg::kCancelledTotal, 0.0) << "removed";
    QTest::newRow("just below the cancel value") << std::nextafter(CFoodEatenDlg::kCancelledTotal, -2.0) << "removed";
    QTest::newRow("zero") << 0.0 << "removed";
    QTest::newRow("negative zero") << -0.0 << "removed";
    QTest::newRow("protein") << 30.0 << "updated";
}

void TestLogDocument::editOutcomeFollowsTheTotal()
{
    QFETCH(double, total);
    QFETCH(QString, outcome);
    auto doc = makeDocument();
    doc->AddEntry(*entry("Beef", "Meat", kNow, 2, 45.0));
    doc->SetModifiedFlag(FALSE);
    CDialog::setModalDriver([&](CDialog& d) { answerFoodDialog(d, "Edited", kNow.m_dt, 3, total); });
    QCOMPARE(doc->EditEntryByRow("Beef", "Meat", kNow.Format("%c"), FormatDecimal(2.0, 2)), 1);
    CDialog::setModalDriver({});

    if (outcome == "removed") {
        QCOMPARE(doc->GetEntries()->GetCount(), std::size_t(0));
        QVERIFY(doc->IsModified());
        return;
    }
    QCOMPARE(doc->GetEntries()->GetCount(), std::size_t(1));
    const CFoodInfo* kept = doc->GetEntries()->GetHead();
    QCOMPARE(kept->GetFoodName(), CString(outcome == "kept" ? "Beef" : "Edited"));
    QCOMPARE(kept->GetProteinGrams(), outcome == "kept" ? 45.0 : total);
    QCOMPARE(doc->IsModified() != FALSE, outcome == "updated");
}

// Undoing and doing again put entries back at their places, the middle of the
// log included, and the totals' copy of the entries follows every step.
void TestLogDocument::totalsFollowUndoAndRedo()
{
    auto doc = makeDocument();
    const double midnight = std::floor(kNow.m_dt);
    const auto check = [&](const QString& step) {
        const auto [today, week] = sumsOverEntries(*doc, kNow.m_dt);
        if (doc->GetTodaysTotal() != today || doc->GetWeeklyAvg() != week * 0.14285714285714285)
            QFAIL(qPrintable("totals out of step after: " + step));
    };
    const auto names = [&] {
        QStringList list;
        for (const auto& e : *doc->GetEntries())
            list << QString::fromStdString(e->GetFoodName());
        return list;
    };
    const auto foodEaten = [&](const char* name, double date, double grams) {
        CDialog::setModalDriver([&](CDialog& d) { answerFoodDialog(d, name, date, 1, grams); });
        doc->OnFoodEaten();
        CDialog::setModalDriver({});
    };
    foodEaten("A", midnight - 3, 10);
    foodEaten("B", midnight + 0.1, 20);
    foodEaten("C", midnight - 1, 30);
    foodEaten("D", midnight + 0.2, 40);
    doc->DeleteEntry(2); // B, from the middle
    const CFoodInfo* c = doc->GetEntries()->GetAt(1);
    CDialog::setModalDriver([&](CDialog& d) { answerFoodDialog(d, "C2", midnight - 20, 2, 60); });
    QCOMPARE(doc->EditEntryByRow(c->GetFoodName(), c->GetFoodType(), c->GetDate().Format("%c"),
                                 FormatDecimal(c->GetServings(), 2)),
             1);
    CDialog::setModalDriver({});
    check("the commands");
    const QStringList done = names();
    QCOMPARE(done, (QStringList{"D", "C2", "A"}));

    const QList<QStringList> back = {{"D", "C", "A"}, {"D", "C", "B", "A"}, {"C", "B", "A"}, {"B", "A"}, {"A"}, {}};
    for (const QStringList& expected : back) {
        doc->undoStack().undo();
        QCOMPARE(names(), expected);
        check("an undo back to " + expected.join(','));
    }
    QVERIFY(!doc->undoStack().canUndo());
    while (doc->undoStack().canRedo()) {
        doc->undoStack().redo();
        check(QStringLiteral("a redo at %1").arg(doc->undoStack().index()));
    }
    QCOMPARE(names(), done);
    // B deleted and put back once the week has moved on three days.
    doc->undoStack().setIndex(4);
    Clock::setFixed(COleDateTime(kNow.m_dt + 3));
    doc->undoStack().setIndex(5);
    doc->undoStack().undo();
    const auto [today, week] = sumsOverEntries(*doc, kNow.m_dt + 3);
    QCOMPARE(doc->GetTodaysTotal(), today);
    QCOMPARE(doc->GetWeeklyAvg(), week * 0.14285714285714285);
    QCOMPARE(names(), (QStringList{"D", "C", "B", "A"}));
}

// Changed by other means than its commands, the log keeps that change: a
// command that does not find the entry it made leaves the log alone and goes.
void TestLogDocument::undoLeavesALogChangedBehindItsBack()
{
    auto doc = makeDocument();
    CDialog::setModalDriver([&](CDialog& d) { answerFoodDialog(d, "A", kNow.m_dt, 1, 10); });
    doc->OnFoodEaten();
    doc->OnFoodEaten();
    CDialog::setModalDriver({});
    doc->RemoveEntry(0);
    doc->ReplaceEntry(0, *entry("Other", "Meat", kNow, 1, 10));
    doc->undoStack().undo();
    doc->undoStack().undo();
    QCOMPARE(doc->GetEntries()->GetCount(), std::size_t(1));
    QCOMPARE(doc->GetEntries()->GetHead()->GetFoodName(), CString("Other"));
    QVERIFY(!doc->undoStack().canUndo());
    QVERIFY(!doc->undoStack().canRedo());
    QCOMPARE(doc->undoStack().count(), 0);
}

namespace {
// The document framework with its frame and view, as the program builds it.
std::unique_ptr<CSingleDocTemplate> makeTemplate()
{
    auto docTemplate = makeLogTemplate();
    docTemplate->OpenNewDocument();
    return docTemplate;
}
} // namespace

void TestLogDocument::saveAsAppendsExtensionAndSetsCaption()
{
    auto docTemplate = makeTemplate();
    QCOMPARE(docTemplate->frame()->windowTitle(), QString("Untitled - Voskel"));
    const QString chosen = m_dir.filePath("mylog");
    m_fileAnswers << chosen;
    QVERIFY(docTemplate->document()->DoSave(CString()));
    QCOMPARE(m_fileRequests.size(), 1);
    QVERIFY(!m_fileRequests[0].open);
    QCOMPARE(m_fileRequests[0].filter, CString("Voskel Files (*.upf)"));
    QVERIFY(QFile::exists(chosen + ".upf"));
    QCOMPARE(docTemplate->frame()->windowTitle(), QString("mylog.upf - Voskel"));
    QVERIFY(!docTemplate->document()->IsModified());
}

void TestLogDocument::saveFirstTimeAsksForName()
{
    auto docTemplate = makeTemplate();
    // Cancelled Save As: nothing written, still modified.
    QVERIFY(!docTemplate->document()->DoFileSave());
    QCOMPARE(m_fileRequests.size(), 1);
    QVERIFY(docTemplate->document()->IsModified());
    // Named once, later saves go to the same file without asking.
    m_fileAnswers << m_dir.filePath("first.upf");
    QVERIFY(docTemplate->document()->DoFileSave());
    docTemplate->document()->SetModifiedFlag(TRUE);
    QVERIFY(docTemplate->document()->DoFileSave());
    QCOMPARE(m_fileRequests.size(), 2);
}

void TestLogDocument::replaceQuestionNamesTheFileWritten_data()
{
    QTest::addColumn<bool>("saveAs"); // Save As, or Save on an untitled log
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");       // to the question, if one is asked
    QTest::addColumn<QString>("question"); // the file asked about; empty: none
    QTest::addColumn<QString>("written");  // empty: nothing written
    for (bool saveAs : {true, false}) {
        const char* command = saveAs ? "Save As" : "Save";
        QTest::addRow("%s: typed without extension, replaced", command)
            << saveAs << QStringList{"victim.upf"} << "victim" << int(IDYES) << "victim.upf"
            << "victim.upf";
        QTest::addRow("%s: typed without extension, kept", command)
            << saveAs << QStringList{"victim.upf"} << "victim" << int(IDNO) << "victim.upf"
            << "";
        QTest::addRow("%s: typed with extension, replaced", command)
            << saveAs << QStringList{"victim.upf"} << "victim.upf" << int(IDYES) << "victim.upf"
            << "victim.upf";
        QTest::addRow("%s: a file of the typed name is not the one written", command)
            << saveAs << QStringList{"x"} << "x" << int(IDNO) << ""
            << "x.upf";
        QTest::addRow("%s: a folder of the typed name", command)
            << saveAs << QStringList{"logs/"} << "logs" << int(IDNO) << ""
            << "logs.upf";
        QTest::addRow("%s: a new name", command) << saveAs << QStringList{} << "fresh" << int(IDNO) << ""
                                                 << "fresh.upf";
    }
}

void TestLogDocument::replaceQuestionNamesTheFileWritten()
{
    QFETCH(bool, saveAs);
    QFETCH(QStringList, existing);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QString, written);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray before = "an older file";
    for (const QString& name : existing) {
        if (name.endsWith('/'))
            QVERIFY(QDir(dir.path()).mkdir(name));
        else
            writeFile(dir.filePath(name), before);
    }
    auto docTemplate = makeTemplate();
    CDocument* doc = docTemplate->document();
    m_answers << answer;
    // After a No the dialog comes back, and is cancelled then.
    m_fileAnswers << dir.filePath(typed);

    const BOOL saved = saveAs ? doc->DoSave(CString()) : doc->DoFileSave();

    QCOMPARE(saved != FALSE, !written.isEmpty());
    QCOMPARE(m_messages,
             question.isEmpty() ? QStringList()
                                : QStringList{question + " already exists.\nDo you want to replace it?"});
    QCOMPARE(m_fileRequests.size(), answer == IDNO && !question.isEmpty() ? 2 : 1);
    if (m_fileRequests.size() == 2)
        QCOMPARE(QString::fromStdString(m_fileRequests[1].initial), dir.filePath(question));
    for (const QString& name : existing) {
        if (name != written && !name.endsWith('/'))
            QCOMPARE(readFile(dir.filePath(name)), before);
    }
    if (written.isEmpty()) {
        QVERIFY(doc->IsModified());
        QVERIFY(doc->GetPathName().empty());
    } else {
        QCOMPARE(readFile(dir.filePath(written)).size(), 30);
        QCOMPARE(QString::fromStdString(doc->GetPathName()), dir.filePath(written));
        QVERIFY(!doc->IsModified());
    }
}

void TestLogDocument::savePromptOnNewOpenAndClose_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("saved");
    for (const char* action : {"new", "open", "close"}) {
        QTest::addRow("%s, Save", action) << action << int(IDYES) << true << true;
        QTest::addRow("%s, Don't Save", action) << action << int(IDNO) << true << false;
        QTest::addRow("%s, Cancel", action) << action << int(IDCANCEL) << false << false;
    }
}

void TestLogDocument::savePromptOnNewOpenAndClose()
{
    QFETCH(QString, action);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QFETCH(bool, saved);

    const QString other = m_dir.filePath("other.upf");
    {
        auto doc = makeDocument();
        QVERIFY(doc->OnSaveDocument(other.toStdString()));
    }
    auto docTemplate = makeTemplate();
    auto* doc = static_cast<CVoskelDoc*>(docTemplate->document());
    doc->AddEntry(*entry("Beef", "Meat", kNow, 1, 22.5));
    const QString target = m_dir.filePath("prompted.upf");
    QFile::remove(target);
    m_answers << answer;
    m_fileAnswers << target;

    bool closed = false;
    if (action == "new") {
        docTemplate->OpenNewDocument();
    } else if (action == "open") {
        docTemplate->OpenDocumentFile(other.toStdString());
    } else {
        docTemplate->frame()->show();
        closed = docTemplate->frame()->close();
    }
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages[0].startsWith("Save changes to Untitled?"));
    QCOMPARE(QFile::exists(target), saved);
    if (action == "close")
        QCOMPARE(closed, replaced);
    else
        QCOMPARE(doc->GetEntries()->GetCount(), replaced ? std::size_t(0) : std::size_t(1));
}

QTEST_MAIN(TestLogDocument)
#include "tst_logdocument.moc"

#include "log/DailyTotals.h"
#include "log/History.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <vector>

namespace {

const COleDateTime kNow(2026, 12, 22, 14, 30, 0);
constexpr double kOneSeventh = 0.14285714285714285;

COleDateTime at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return COleDateTime(year, month, day, hour, minute, second);
}

COleDateTime withStatus(double dayCount, COleDateTime::DateTimeStatus status)
{
    COleDateTime date(dayCount);
    date.SetStatus(status);
    return date;
}

CFoodInfo entry(const COleDateTime& date, double grams, const char* name = "Beef 3oz")
{
    return CFoodInfo(name, "Meat", date, 1.0, grams);
}

// Entries are given oldest first and end at the head, as Food Eaten adds them.
CObList<CFoodInfo> logOf(const std::vector<CFoodInfo>& entries)
{
    CObList<CFoodInfo> log;
    for (const CFoodInfo& e : entries)
        log.AddHead(std::make_unique<CFoodInfo>(e));
    return log;
}

History historyOf(const std::vector<CFoodInfo>& entries)
{
    History history;
    for (const CFoodInfo& e : entries)
        history.append(e);
    return history;
}

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The day a person reads off a date, from its own parts.
double calendarDay(const COleDateTime& date)
{
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0).m_dt;
}

// What each day's row must say, summed entry by entry straight from the
// list (the log from head to tail, then the history), with no shared step.
struct DirectRow {
    double eaten = 0.0;
    double week = 0.0;
    std::size_t entries = 0;
};

DirectRow directSum(const std::vector<CFoodInfo>& inOrder, double day, const COleDateTime& now)
{
    DirectRow row;
    for (const CFoodInfo& e : inOrder) {
        const COleDateTime date = e.GetDate();
        if (date.GetYear() < 0 || date.m_dt > now.m_dt)
            continue;
        const double of = calendarDay(date);
        if (of == day) {
            row.eaten += e.GetProteinGrams();
            row.entries += 1;
        }
        if (of <= day && of >= day - 6.0)
            row.week += e.GetProteinGrams();
    }
    return row;
}

void compareWithDirectSum(const DailyTotals& totals, const std::vector<CFoodInfo>& inOrder, double budget,
                          const COleDateTime& now)
{
    QVERIFY(!totals.days.empty());
    QCOMPARE(totals.days.front().day, std::floor(now.m_dt));
    for (std::size_t i = 0; i < totals.days.size(); ++i) {
        const DailyTotal& row = totals.days[i];
        QCOMPARE(row.day, std::floor(now.m_dt) - static_cast<double>(i));
        const DirectRow want = directSum(inOrder, row.day, now);
        const QByteArray where = QByteArray("row ") + QByteArray::number(qulonglong(i)) + " ("
            + QByteArray::fromStdString(row.date().Format("%Y-%m-%d")) + ")";
        QVERIFY2(sameBits(row.eaten, want.eaten), where.constData());
        QVERIFY2(sameBits(row.weeklyAvg, want.week * kOneSeventh), where.constData());
        QVERIFY2(row.entries == want.entries, where.constData());
        QVERIFY2(sameBits(row.budget, budget) && sameBits(row.left, budget - want.eaten), where.constData());
    }
}

// Sets TZ while it lives.
class TimeZone {
public:
    explicit TimeZone(const QByteArray& zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_was(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZone()
    {
        if (m_had)
            qputenv("TZ", m_was);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_was;
};

} // namespace

Q_DECLARE_METATYPE(COleDateTime)
Q_DECLARE_METATYPE(std::vector<CFoodInfo>)

class TestDailyTotals : public QObject {
    Q_OBJECT
private slots:
    void matchesDirectSum();
    void dayBoundaries_data();
    void dayBoundaries();
    void weeklyAverageIsTheFiguresProduct();
    void clockChangeDays_data();
    void clockChangeDays();
    void entryInLogAndHistoryCountsOnce_data();
    void entryInLogAndHistoryCountsOnce();
    void datesThatCountNowhere_data();
    void datesThatCountNowhere();
    void daysBeforeTheEpochDay();
    void emptyLogAndClockWithoutDay();
};

// Entries at all hours over nine weeks of the log and a year of history,
// with grams whose sums depend on their order.
void TestDailyTotals::matchesDirectSum()
{
    std::vector<CFoodInfo> logged;
    for (int i = 400; i >= 0; --i)
        logged.push_back(entry(COleDateTime(kNow.m_dt - i * 0.1537), 0.1 * (i % 13) + 1.0 / (1 + i % 7)));
    logged.push_back(entry(kNow, 3.3));
    std::vector<CFoodInfo> archived;
    for (int i = 365; i >= 40; --i)
        archived.push_back(entry(COleDateTime(std::floor(kNow.m_dt) - i + (i % 24) / 24.0), 7.7 + i % 5, "Pork chop"));
    const CObList<CFoodInfo> log = logOf(logged);
    const History history = historyOf(archived);

    const DailyTotals totals = DailyTotals::compute(log, history, History(), 650.5, kNow);
    QCOMPARE(totals.days.size(), std::size_t(366));
    QCOMPARE(totals.futureEntries + totals.undatedEntries, std::size_t(0));
    std::vector<CFoodInfo> inOrder;
    for (const CFoodInfo* e : log)
        inOrder.push_back(*e);
    inOrder.insert(inOrder.end(), archived.begin(), archived.end());
    compareWithDirectSum(totals, inOrder, 650.5, kNow);
}

// The windows of the figures (Recalculating the totals): closed at both ends,
// at midnight and at now.
void TestDailyTotals::dayBoundaries_data()
{
    QTest::addColumn<COleDateTime>("date");
    QTest::addColumn<int>("row");         // back from today; -1 for none
    QTest::addColumn<int>("lastWeekRow"); // the last row whose week counts it
    const double today = std::floor(kNow.m_dt);
    const double second = 1.0 / 86400.0;
    QTest::newRow("now") << kNow << 0 << 0;
    QTest::newRow("midnight today") << COleDateTime(today) << 0 << 0;
    QTest::newRow("23:59:59 yesterday") << at(2026, 12, 21, 23, 59, 59) << 1 << 0;
    QTest::newRow("midnight six days back") << COleDateTime(today - 6.0) << 6 << 0;
    QTest::newRow("a second before that") << COleDateTime(today - 6.0 - second) << 7 << 1;
    QTest::newRow("midnight a year back") << at(2025, 12, 22, 0, 0, 0) << 365 << 359;
    QTest::newRow("a second after now") << COleDateTime(kNow.m_dt + second) << -1 << -1;
    QTest::newRow("later today") << at(2026, 12, 22, 23, 0, 0) << -1 << -1;
}

void TestDailyTotals::dayBoundaries()
{
    QFETCH(COleDateTime, date);
    QFETCH(int, row);
    QFETCH(int, lastWeekRow);
    const DailyTotals totals = DailyTotals::compute(logOf({entry(date, 70.0)}), History(), History(), 700.0, kNow);
    QCOMPARE(totals.futureEntries, std::size_t(row < 0 ? 1 : 0));
    QCOMPARE(totals.days.size(), std::size_t(row < 0 ? 1 : row + 1));
    for (int r = 0; r < static_cast<int>(totals.days.size()); ++r) {
        const DailyTotal& day = totals.days[std::size_t(r)];
        QCOMPARE(day.eaten, r == row ? 70.0 : 0.0);
        QCOMPARE(day.entries, std::size_t(r == row ? 1 : 0));
        QCOMPARE(day.left, r == row ? 630.0 : 700.0);
        QCOMPARE(day.weeklyAvg, r <= row && r >= lastWeekRow ? 10.0 : 0.0);
    }
}

// 100 g in the week is 14.285714285714285 a day: the product with 1/7 as a
// double, one bit off the quotient.
void TestDailyTotals::weeklyAverageIsTheFiguresProduct()
{
    const DailyTotals totals = DailyTotals::compute(
        logOf({entry(at(2026, 12, 17), 60.0), entry(at(2026, 12, 22, 9), 40.0)}), History(), History(), 700.0, kNow);
    QVERIFY(sameBits(totals.days[0].weeklyAvg, 14.285714285714285));
    QVERIFY(!sameBits(totals.days[0].weeklyAvg, 100.0 / 7.0));
    QVERIFY(sameBits(totals.days[5].weeklyAvg, 60.0 * kOneSeventh));
}

// A day on which the clocks change is one day: its entries are its own, the
// days around it follow one another, and the week still spans seven of them.
void TestDailyTotals::clockChangeDays_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::newRow("Berlin, clocks forward") << QByteArray("Europe/Berlin") << 2026 << 3 << 29;
    QTest::newRow("Berlin, clocks back") << QByteArray("Europe/Berlin") << 2026 << 10 << 25;
    QTest::newRow("New York, clocks forward") << QByteArray("America/New_York") << 2026 << 3 << 8;
    QTest::newRow("New York, clocks back") << QByteArray("America/New_York") << 2026 << 11 << 1;
    QTest::newRow("Lord Howe, half an hour") << QByteArray("Australia/Lord_Howe") << 2026 << 4 << 5;
}

void TestDailyTotals::clockChangeDays()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    const TimeZone inZone(zone);
    const COleDateTime change = at(year, month, day, 0, 0, 0);
    const COleDateTime now = COleDateTime(change.m_dt + 3.5);
    // Either side of midnight, and in the hour that the change skips or repeats.
    std::vector<CFoodInfo> entries = {
        entry(COleDateTime(change.m_dt - 1.0 / 86400.0), 1.0),
        entry(at(year, month, day, 0, 0, 0), 2.0),
        entry(at(year, month, day, 1, 30, 0), 4.0),
        entry(at(year, month, day, 2, 30, 0), 8.0),
        entry(at(year, month, day, 2, 30, 0), 16.0),
        entry(at(year, month, day, 3, 30, 0), 32.0),
        entry(at(year, month, day, 23, 59, 59), 64.0),
        entry(COleDateTime(change.m_dt + 1.0), 128.0),
    };
    const DailyTotals totals = DailyTotals::compute(logOf(entries), History(), History(), 700.0, now);
    QCOMPARE(totals.days.size(), std::size_t(5));
    const DailyTotal& changeDay = totals.days[3];
    QCOMPARE(changeDay.date().GetDay(), day);
    QCOMPARE(changeDay.entries, std::size_t(6));
    QCOMPARE(changeDay.eaten, 126.0);
    QCOMPARE(totals.days[4].eaten, 1.0);
    QCOMPARE(totals.days[2].eaten, 128.0);
    // The rows are consecutive calendar days.
    for (std::size_t i = 1; i < totals.days.size(); ++i) {
        const COleDateTime newer = totals.days[i - 1].date();
        const COleDateTime older = totals.days[i].date();
        QCOMPARE(COleDateTime(older.m_dt + 1.0).GetDay(), newer.GetDay());
        QCOMPARE(older.GetHour(), 0);
    }
    QCOMPARE(totals.days[0].weeklyAvg, 255.0 * kOneSeventh);
}

// An entry in both files counts once; twins stay two; what the log claimed
// and no longer holds (deleted since the save) counts nowhere.
void TestDailyTotals::entryInLogAndHistoryCountsOnce_data()
{
    const CFoodInfo old = entry(at(2026, 10, 1), 20.0);
    const CFoodInfo other = entry(at(2026, 10, 1), 5.0, "Pork chop");
    QTest::addColumn<std::vector<CFoodInfo>>("logged");
    QTest::addColumn<std::vector<CFoodInfo>>("archived");
    QTest::addColumn<std::vector<CFoodInfo>>("claimed");
    QTest::addColumn<double>("eaten");
    QTest::addColumn<int>("entries");
    using List = std::vector<CFoodInfo>;
    QTest::newRow("in both") << List{old} << List{old} << List{} << 20.0 << 1;
    QTest::newRow("in both, claimed") << List{old} << List{old} << List{old} << 20.0 << 1;
    QTest::newRow("only in the history") << List{} << List{old} << List{} << 20.0 << 1;
    QTest::newRow("only in the log") << List{old} << List{} << List{} << 20.0 << 1;
    QTest::newRow("twins in the history, one in the log") << List{old} << List{old, old} << List{} << 40.0 << 2;
    QTest::newRow("twins in the log, one in the history") << List{old, old} << List{old} << List{} << 40.0 << 2;
    QTest::newRow("same day, other food") << List{old} << List{other} << List{} << 25.0 << 2;
    QTest::newRow("claimed, then deleted from the log") << List{} << List{old} << List{old} << 0.0 << 0;
}

void TestDailyTotals::entryInLogAndHistoryCountsOnce()
{
    QFETCH(std::vector<CFoodInfo>, logged);
    QFETCH(std::vector<CFoodInfo>, archived);
    QFETCH(std::vector<CFoodInfo>, claimed);
    QFETCH(double, eaten);
    QFETCH(int, entries);
    const DailyTotals totals
        = DailyTotals::compute(logOf(logged), historyOf(archived), historyOf(claimed), 700.0, kNow);
    const double day = at(2026, 10, 1, 0).m_dt;
    double sum = 0.0;
    std::size_t count = 0;
    for (const DailyTotal& row : totals.days) {
        sum += row.eaten;
        count += row.entries;
        if (row.day == day) {
            QCOMPARE(row.eaten, eaten);
            QCOMPARE(row.entries, std::size_t(entries));
        }
    }
    QCOMPARE(sum, eaten);
    QCOMPARE(count, std::size_t(entries));
}

// Entries that count on no day, from the log and from the history alike:
// they are told apart, make no row, and leave every figure alone.
void TestDailyTotals::datesThatCountNowhere_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<COleDateTime>("date");
    QTest::addColumn<bool>("future");
    QTest::newRow("tomorrow") << at(2026, 12, 23) << true;
    QTest::newRow("year 9999") << at(9999, 12, 31, 23, 59, 59) << true;
    QTest::newRow("after year 9999") << COleDateTime(2958466.5) << false;
    QTest::newRow("invalid status, count today") << withStatus(kNow.m_dt - 0.1, COleDateTime::invalid) << false;
    QTest::newRow("null status") << withStatus(kNow.m_dt - 0.1, COleDateTime::null) << false;
    QTest::newRow("unknown status") << withStatus(kNow.m_dt - 0.1, COleDateTime::DateTimeStatus(77)) << false;
    QTest::newRow("SetDateTime out of range") << at(2026, 2, 30) << false;
    QTest::newRow("not a number") << COleDateTime(nan) << false;
    QTest::newRow("minus infinity") << COleDateTime(-inf) << false;
    QTest::newRow("before year 100") << COleDateTime(-657435.5) << false;
}

void TestDailyTotals::datesThatCountNowhere()
{
    QFETCH(COleDateTime, date);
    QFETCH(bool, future);
    const CFoodInfo counted = entry(at(2026, 12, 20), 30.0);
    for (const bool inHistory : {false, true}) {
        const CFoodInfo odd = entry(date, 1000.0, "Odd");
        const DailyTotals totals = inHistory
            ? DailyTotals::compute(logOf({counted}), historyOf({odd}), History(), 700.0, kNow)
            : DailyTotals::compute(logOf({odd, counted}), History(), History(), 700.0, kNow);
        QCOMPARE(totals.futureEntries, std::size_t(future ? 1 : 0));
        QCOMPARE(totals.undatedEntries, std::size_t(future ? 0 : 1));
        QCOMPARE(totals.days.size(), std::size_t(3));
        QCOMPARE(totals.days[0].eaten + totals.days[1].eaten + totals.days[2].eaten, 30.0);
        QCOMPARE(totals.days[0].weeklyAvg, 30.0 * kOneSeventh);
    }
}

// Before 30 December 1899 a count runs back by whole days and its fraction
// still counts forward: -1.25 is 29 December 06:00, a day of its own.
void TestDailyTotals::daysBeforeTheEpochDay()
{
    const COleDateTime now(0.75); // 30 December 1899 18:00
    const DailyTotals totals = DailyTotals::compute(
        logOf({entry(COleDateTime(-1.25), 1.0), entry(COleDateTime(-1.75), 2.0), entry(COleDateTime(-0.5), 4.0),
               entry(COleDateTime(0.25), 8.0), entry(COleDateTime(-2.0), 16.0)}),
        History(), History(), 700.0, now);
    QCOMPARE(totals.days.size(), std::size_t(3));
    QCOMPARE(totals.days[0].eaten, 12.0);
    QCOMPARE(totals.days[1].eaten, 3.0);
    QCOMPARE(totals.days[2].eaten, 16.0);
    QCOMPARE(totals.days[1].date().Format("%Y-%m-%d"), CString("1899-12-29"));
    QCOMPARE(totals.days[2].date().Format("%Y-%m-%d"), CString("1899-12-28"));
}

void TestDailyTotals::emptyLogAndClockWithoutDay()
{
    const DailyTotals empty = DailyTotals::compute(CObList<CFoodInfo>(), History(), History(), 700.0, kNow);
    QCOMPARE(empty.days.size(), std::size_t(1));
    QCOMPARE(empty.days[0].day, std::floor(kNow.m_dt));
    QCOMPARE(empty.days[0].eaten, 0.0);
    QCOMPARE(empty.days[0].left, 700.0);
    QCOMPARE(empty.days[0].weeklyAvg, 0.0);

    const DailyTotals noDay = DailyTotals::compute(logOf({entry(at(2026, 12, 20), 30.0)}), History(), History(), 700.0,
                                                   withStatus(kNow.m_dt, COleDateTime::invalid));
    QVERIFY(noDay.days.empty());
}

QTEST_GUILESS_MAIN(TestDailyTotals)
#include "tst_dailytotals.moc"

/*
 * Exercises the date type, its spans and the clock through Qt Test. Dates are stored as a count of
 * days from 30 December 1899, and the tables pair such counts with the calendar parts, texts or
 * sums expected from them. Most cases are data-driven: a _data slot fills a table, and the slot of
 * the same name runs once for each row. The fixed clock and the LC_TIME locale are global to the
 * process, so they are put back after every run, and expected texts assume the "C" locale unless a
 * test switches it.
 */
#include "Suites.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDateTime.h"
#include "tests/support/Bytes.h"

#include <QTest>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The count of a moment given by whole days and seconds into the day, in the
// stored form (the fraction counts forward even on days before day 0).
double count(long long days, int seconds)
{
    const double fraction = seconds / 86400.0;
    // Before day 0 the whole part is negative while the time still grows away from zero. count(-1,
    // 21600) is -1 - 0.25 = -1.25, which is 06:00 on 29 December; adding the fraction instead
    // would give -0.75, a time on day 0. Day 0 itself takes the first branch, so this helper
    // yields no count between -1 and 0.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

// Texts compared as byte arrays, so that a failure shows them.
QByteArray text(const CString& s) { return QByteArray::fromStdString(s); }

} // namespace

// Qt Test finds the private slots by name and runs them in the order they are declared. A slot
// ending in _data is not a test itself but supplies the rows of its namesake, so the two must be
// renamed together.
class TestOleDateTime : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void parts_data();
    void parts();
    void everySecondRoundTrips_data();
    void everySecondRoundTrips();
    void outOfRange_data();
    void outOfRange();
    void notValidStatus_data();
    void notValidStatus();
    void setDateTimeRange_data();
    void setDateTimeRange();
    void format_data();
    void format();
    void formatWithoutPattern();
    void formatFollowsLcTime();
    void spansOnDates_data();
    void spansOnDates();
    void spansOnNegativeCounts_data();
    void spansOnNegativeCounts();
    void spansKeepNotValidDates();
    void comparisons_data();
    void comparisons();
    void clockFixedAndReset();

private:
    // Holds the LC_TIME name found at the start, from initTestCase until cleanupTestCase hands it
    // back.
    std::string m_savedTimeLocale;
};

void TestOleDateTime::initTestCase()
{
    // Passing nullptr only asks for the current name. The returned characters may be overwritten
    // by the next setlocale call, which follows at once, so they are copied into a string first.
    m_savedTimeLocale = std::setlocale(LC_TIME, nullptr);
    QVERIFY(std::setlocale(LC_TIME, "C"));
}

// Runs after the last cleanup(), which has set "C" again, so the locale found at the start is what
// remains for whatever runs next in the process.
void TestOleDateTime::cleanupTestCase() { std::setlocale(LC_TIME, m_savedTimeLocale.c_str()); }

// Runs after each test function and each data row, also when a check failed or the test was
// skipped. The failing macros return early from a test, so resetting at the end of the test body
// would not be enough.
void TestOleDateTime::cleanup()
{
    Clock::reset();
    std::setlocale(LC_TIME, "C");
}

void TestOleDateTime::parts_data()
{
    // Rows are matched to columns by position and by exact type. Counts are therefore written as
    // 2.0 and not 2, since an int does not fit a double column.
    QTest::addColumn<double>("dayCount");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("dayOfWeek");
    QTest::addColumn<int>("dayOfYear");
    // Whether SetDateTime of these parts gives back exactly this count.
    QTest::addColumn<bool>("canonical");

    // Day 0 is a Saturday and has weekday 7, so Sunday is 1. The day of the year starts at 1: 30
    // December 1899 is day 364 of a year of 365.
    QTest::newRow("0.0") << 0.0 << 1899 << 12 << 30 << 0 << 0 << 0 << 7 << 364 << true;
    QTest::newRow("1.0") << 1.0 << 1899 << 12 << 31 << 0 << 0 << 0 << 1 << 365 << true;
    QTest::newRow("2.0") << 2.0 << 1900 << 1 << 1 << 0 << 0 << 0 << 2 << 1 << true;
    // Count 2 is 1 January 1900, and January and February have 31 + 28 days, so 1 March is 2 + 59
    // = 61. Treating 1900 as a leap year would shift every later date by one.
    QTest::newRow("1900 has no 29 Feb") << 61.0 << 1900 << 3 << 1 << 0 << 0 << 0 << 5 << 60 << true;
    QTest::newRow("2000-01-01") << 36526.0 << 2000 << 1 << 1 << 0 << 0 << 0 << 7 << 1 << true;
    QTest::newRow("2024 leap day") << 45351.0 << 2024 << 2 << 29 << 0 << 0 << 0 << 5 << 60 << true;
    QTest::newRow("45000.5") << 45000.5 << 2023 << 3 << 15 << 12 << 0 << 0 << 4 << 74 << true;
    QTest::newRow("45000.25") << 45000.25 << 2023 << 3 << 15 << 6 << 0 << 0 << 4 << 74 << true;
    QTest::newRow("last second of a day")
        << count(45000, 86399) << 2023 << 3 << 15 << 23 << 59 << 59 << 4 << 74 << true;
    QTest::newRow("first second of a day") << count(45000, 1) << 2023 << 3 << 15 << 0 << 0 << 1 << 4 << 74 << true;
    QTest::newRow("14:30:45") << count(45366, 52245) << 2024 << 3 << 15 << 14 << 30 << 45 << 6 << 75 << true;
    // The missing 0.0000001 of a day is about 0.009 seconds, so the nearest whole second is
    // midnight. The carry must reach the day, the weekday and the day of the year, not just the
    // hour.
    QTest::newRow("just before midnight rounds up")
        << 45000.9999999 << 2023 << 3 << 16 << 0 << 0 << 0 << 5 << 75 << false;
    QTest::newRow("0.4 s rounds down") << 45000.0 + 0.4 / 86400 << 2023 << 3 << 15 << 0 << 0 << 0 << 4 << 74 << false;
    QTest::newRow("0.6 s rounds up") << 45000.0 + 0.6 / 86400 << 2023 << 3 << 15 << 0 << 0 << 1 << 4 << 74 << false;
    QTest::newRow("smallest positive") << std::numeric_limits<double>::denorm_min() << 1899 << 12 << 30 << 0 << 0 << 0
                                       << 7 << 364 << false;
    // Negative zero is the same moment as 0.0 but differs in its sign bit, so it cannot come back
    // bit for bit from SetDateTime.
    QTest::newRow("-0.0") << -0.0 << 1899 << 12 << 30 << 0 << 0 << 0 << 7 << 364 << false;
    // Between -1 and 0 the whole part is 0, and the fraction counts forward from there. -0.5 thus
    // names the same noon as 0.5, and the positive form is the one built from parts.
    QTest::newRow("-0.5 is noon of day 0") << -0.5 << 1899 << 12 << 30 << 12 << 0 << 0 << 7 << 364 << false;
    QTest::newRow("-1.0") << -1.0 << 1899 << 12 << 29 << 0 << 0 << 0 << 6 << 363 << true;
    QTest::newRow("-1.25") << -1.25 << 1899 << 12 << 29 << 6 << 0 << 0 << 6 << 363 << true;
    QTest::newRow("-1.75") << -1.75 << 1899 << 12 << 29 << 18 << 0 << 0 << 6 << 363 << true;
    QTest::newRow("-2.5") << -2.5 << 1899 << 12 << 28 << 12 << 0 << 0 << 5 << 362 << true;
    // Whole part -1 is 29 December, and its fraction rounds up to a full day. The carry goes
    // forward in time, to day 0, although the count is negative; rounding the count away from zero
    // would land on 28 December.
    QTest::newRow("-1.9999999 rounds up to day 0")
        << -1.9999999 << 1899 << 12 << 30 << 0 << 0 << 0 << 7 << 364 << false;
    // The two ends of the accepted range, 1 January 100 and 31 December 9999, are checked at their
    // first and last seconds, since a limit tested against the bare count could cut off the times
    // within the last day.
    QTest::newRow("first day of year 100") << -657434.0 << 100 << 1 << 1 << 0 << 0 << 0 << 6 << 1 << true;
    QTest::newRow("last second of 1 Jan 100")
        << count(-657434, 86399) << 100 << 1 << 1 << 23 << 59 << 59 << 6 << 1 << true;
    QTest::newRow("last day of 9999") << 2958465.0 << 9999 << 12 << 31 << 0 << 0 << 0 << 6 << 365 << true;
    QTest::newRow("last second of 9999") << count(2958465, 86399) << 9999 << 12 << 31 << 23 << 59 << 59 << 6 << 365
                                         << true;
}

void TestOleDateTime::parts()
{
    QFETCH(double, dayCount);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(int, dayOfWeek);
    QFETCH(int, dayOfYear);
    QFETCH(bool, canonical);

    const COleDateTime date(dayCount);
    QCOMPARE(date.GetStatus(), COleDateTime::valid);
    QCOMPARE(date.GetYear(), year);
    QCOMPARE(date.GetMonth(), month);
    QCOMPARE(date.GetDay(), day);
    QCOMPARE(date.GetHour(), hour);
    QCOMPARE(date.GetMinute(), minute);
    QCOMPARE(date.GetSecond(), second);
    QCOMPARE(date.GetDayOfWeek(), dayOfWeek);
    QCOMPARE(date.GetDayOfYear(), dayOfYear);

    COleDateTime built;
    QCOMPARE(built.SetDateTime(year, month, day, hour, minute, second), 0);
    QCOMPARE(built.GetStatus(), COleDateTime::valid);
    // QCOMPARE allows doubles a relative difference of about 1e-12, which at 45000 days is some 4
    // milliseconds, so the exact result is checked through sameBits. Rows whose count was rounded,
    // or has a second spelling, cannot pass this and are marked false.
    if (canonical)
        QVERIFY2(sameBits(built.m_dt, dayCount), qPrintable(QString::number(built.m_dt, 'g', 17)));
    const COleDateTime viaConstructor(year, month, day, hour, minute, second);
    QVERIFY(sameBits(viaConstructor.m_dt, built.m_dt));
}

// The days cover both signs of the count and both ends of the range. Near 2958465 neighbouring
// doubles lie 2^-31 of a day apart, about 0.00004 seconds, so a stored second can fall slightly
// short and must be rounded, not cut, when read.
void TestOleDateTime::everySecondRoundTrips_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");

    QTest::newRow("2023-03-15") << 2023 << 3 << 15;
    QTest::newRow("day 0") << 1899 << 12 << 30;
    QTest::newRow("before day 0") << 1899 << 12 << 28;
    QTest::newRow("year 100") << 100 << 1 << 1;
    QTest::newRow("year 9999") << 9999 << 12 << 31;
}

// A count made from whole seconds must read back as those seconds, however
// the fraction happens to round in binary.
void TestOleDateTime::everySecondRoundTrips()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);

    for (int second = 0; second < 86400; ++second) {
        // Second 52245 splits into 52245 / 3600 = 14, 52245 / 60 % 60 = 870 % 60 = 30 and 52245 %
        // 60 = 45, that is 14:30:45.
        const COleDateTime built(year, month, day, second / 3600, second / 60 % 60, second % 60);
        const COleDateTime read(built.m_dt);
        // The parts are compared by hand so that the first wrong second is named with everything
        // it read back as; QFAIL then leaves the loop.
        if (read.GetYear() != year || read.GetMonth() != month || read.GetDay() != day
            || read.GetHour() * 3600 + read.GetMinute() * 60 + read.GetSecond() != second)
            QFAIL(qPrintable(QStringLiteral("second %1 of the day reads back as %2-%3-%4 %5:%6:%7")
                                 .arg(second)
                                 .arg(read.GetYear())
                                 .arg(read.GetMonth())
                                 .arg(read.GetDay())
                                 .arg(read.GetHour())
                                 .arg(read.GetMinute())
                                 .arg(read.GetSecond())));
    }
}

void TestOleDateTime::outOfRange_data()
{
    QTest::addColumn<double>("dayCount");

    // Every ordered comparison with NaN is false, so a check that only asks whether the count is
    // too small or too large would let it through.
    QTest::newRow("NaN") << kNaN;
    QTest::newRow("+inf") << kInf;
    QTest::newRow("-inf") << -kInf;
    QTest::newRow("1e300") << 1e300;
    QTest::newRow("-1e300") << -1e300;
    QTest::newRow("largest double") << std::numeric_limits<double>::max();
    // 1e19 is above the largest signed 64-bit integer, about 9.22e18. Converting such a double to
    // that type is undefined, so the range has to be checked before the whole days are extracted.
    QTest::newRow("beyond 64-bit days") << 1e19;
    QTest::newRow("-beyond 64-bit days") << -1e19;
    QTest::newRow("1 Jan 10000") << 2958466.0;
    // The whole part is still 31 December 9999, but rounding to the second carries into the next
    // day. The range must therefore hold after rounding as well as before it.
    QTest::newRow("rounds into year 10000") << 2958465.9999999;
    QTest::newRow("31 Dec 99") << -657435.0;
    // Before day 0 the time makes the count more negative, so noon on 31 December 99 is -657435.5.
    // It lies outside the range just as its midnight does.
    QTest::newRow("31 Dec 99, 12:00") << -657435.5;
}

void TestOleDateTime::outOfRange()
{
    QFETCH(double, dayCount);
    const COleDateTime date(dayCount);
    QCOMPARE(date.GetYear(), -1);
    QCOMPARE(date.GetMonth(), -1);
    QCOMPARE(date.GetDay(), -1);
    QCOMPARE(date.GetHour(), -1);
    QCOMPARE(date.GetMinute(), -1);
    QCOMPARE(date.GetSecond(), -1);
    QCOMPARE(date.GetDayOfWeek(), -1);
    QCOMPARE(date.GetDayOfYear(), -1);
    QCOMPARE(text(date.Format("%c")), QByteArray("Invalid DateTime"));
    QCOMPARE(text(date.Format("%d/%m/%Y")), QByteArray("Invalid DateTime"));
}

void TestOleDateTime::notValidStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");

    QTest::newRow("invalid") << int(COleDateTime::invalid) << "Invalid DateTime";
    QTest::newRow("null") << int(COleDateTime::null) << "";
    QTest::newRow("status 3") << 3 << "Invalid DateTime";
    // The column is an int, so the pattern of all one bits travels as -1 and is cast back to the
    // status type in the test.
    QTest::newRow("status 0xFFFFFFFF") << int(0xFFFFFFFFu) << "Invalid DateTime";
}

void TestOleDateTime::notValidStatus()
{
    QFETCH(int, status);
    QFETCH(QString, text);

    // The count is a good date, so the -1 results and the texts below can only come from the
    // status.
    COleDateTime date(45000.5);
    date.SetStatus(static_cast<COleDateTime::DateTimeStatus>(status));
    QCOMPARE(date.GetYear(), -1);
    QCOMPARE(date.GetHour(), -1);
    QCOMPARE(date.GetSecond(), -1);
    // The fetched variable named text hides the helper function of that name in this scope, which
    // is why the conversion is spelled out here.
    QCOMPARE(QString::fromStdString(date.Format("%c")), text);
    // The status decides before the pattern does: an invalid date gives its message even for an
    // empty pattern, where a valid date gives an empty text.
    QCOMPARE(QString::fromStdString(date.Format("")), text);
}

void TestOleDateTime::setDateTimeRange_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("ordinary") << 2024 << 3 << 15 << 14 << 30 << 0 << true;
    QTest::newRow("year 100") << 100 << 1 << 1 << 0 << 0 << 0 << true;
    QTest::newRow("year 99") << 99 << 12 << 31 << 23 << 59 << 59 << false;
    QTest::newRow("year 9999") << 9999 << 12 << 31 << 23 << 59 << 59 << true;
    QTest::newRow("year 10000") << 10000 << 1 << 1 << 0 << 0 << 0 << false;
    QTest::newRow("year 0") << 0 << 1 << 1 << 0 << 0 << 0 << false;
    // The extreme years must be refused before any date arithmetic, where adding to or multiplying
    // them could overflow an int.
    QTest::newRow("year INT_MIN") << std::numeric_limits<int>::min() << 1 << 1 << 0 << 0 << 0 << false;
    QTest::newRow("year INT_MAX") << std::numeric_limits<int>::max() << 1 << 1 << 0 << 0 << 0 << false;
    QTest::newRow("month 0") << 2024 << 0 << 1 << 0 << 0 << 0 << false;
    QTest::newRow("month 13") << 2024 << 13 << 1 << 0 << 0 << 0 << false;
    QTest::newRow("month -1") << 2024 << -1 << 1 << 0 << 0 << 0 << false;
    QTest::newRow("day 0") << 2024 << 1 << 0 << 0 << 0 << 0 << false;
    QTest::newRow("31 January") << 2024 << 1 << 31 << 0 << 0 << 0 << true;
    QTest::newRow("32 January") << 2024 << 1 << 32 << 0 << 0 << 0 << false;
    QTest::newRow("31 April") << 2024 << 4 << 31 << 0 << 0 << 0 << false;
    QTest::newRow("29 Feb 2024") << 2024 << 2 << 29 << 0 << 0 << 0 << true;
    QTest::newRow("29 Feb 2023") << 2023 << 2 << 29 << 0 << 0 << 0 << false;
    // 1900 is divisible by 100 but not by 400 and so is no leap year, while 2000 in the next row
    // is one. Both are needed to test the full Gregorian rule.
    QTest::newRow("29 Feb 1900") << 1900 << 2 << 29 << 0 << 0 << 0 << false;
    QTest::newRow("29 Feb 2000") << 2000 << 2 << 29 << 0 << 0 << 0 << true;
    QTest::newRow("hour 24") << 2024 << 3 << 15 << 24 << 0 << 0 << false;
    QTest::newRow("hour -1") << 2024 << 3 << 15 << -1 << 0 << 0 << false;
    QTest::newRow("minute 60") << 2024 << 3 << 15 << 0 << 60 << 0 << false;
    QTest::newRow("minute -1") << 2024 << 3 << 15 << 0 << -1 << 0 << false;
    QTest::newRow("second 60") << 2024 << 3 << 15 << 0 << 0 << 60 << false;
    QTest::newRow("second -1") << 2024 << 3 << 15 << 0 << 0 << -1 << false;
}

void TestOleDateTime::setDateTimeRange()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(bool, accepted);

    // Starts from a valid, non-zero date so that a refused call is seen to replace both the status
    // and the count, rather than leave the old ones.
    COleDateTime date(45000.5);
    QCOMPARE(date.SetDateTime(year, month, day, hour, minute, second), accepted ? 0 : 1);
    if (accepted) {
        QCOMPARE(date.GetStatus(), COleDateTime::valid);
        QCOMPARE(date.GetYear(), year);
        QCOMPARE(date.GetDay(), day);
        QCOMPARE(date.GetSecond(), second);
    } else {
        QCOMPARE(date.GetStatus(), COleDateTime::invalid);
        QCOMPARE(date.m_dt, 0.0);
        QCOMPARE(text(date.Format("%c")), QByteArray("Invalid DateTime"));
    }
    const COleDateTime viaConstructor(year, month, day, hour, minute, second);
    QCOMPARE(viaConstructor.GetStatus(), date.GetStatus());
}

void TestOleDateTime::format_data()
{
    QTest::addColumn<double>("dayCount");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("text");

    // Patterns and texts are wrapped in QByteArray because a bare string literal streamed into a
    // row becomes a QString, which would not match these columns.
    QTest::newRow("%d/%m/%Y") << 45000.5 << QByteArray("%d/%m/%Y") << QByteArray("15/03/2023");
    QTest::newRow("%H:%M") << 45000.5 << QByteArray("%H:%M") << QByteArray("12:00");
    QTest::newRow("%H:%M last second") << count(45000, 86399) << QByteArray("%H:%M:%S") << QByteArray("23:59:59");
    QTest::newRow("%c") << 45000.5 << QByteArray("%c") << QByteArray("Wed Mar 15 12:00:00 2023");
    QTest::newRow("%c seconds") << count(45366, 52245) << QByteArray("%c") << QByteArray("Fri Mar 15 14:30:45 2024");
    QTest::newRow("%c day 0") << 0.0 << QByteArray("%c") << QByteArray("Sat Dec 30 00:00:00 1899");
    QTest::newRow("%c before day 0") << -1.25 << QByteArray("%c") << QByteArray("Fri Dec 29 06:00:00 1899");
    // The day is padded with a space to two places, while the year 100 is written without padding.
    QTest::newRow("%c year 100") << -657434.0 << QByteArray("%c") << QByteArray("Fri Jan  1 00:00:00 100");
    QTest::newRow("%c year 9999") << count(2958465, 86399) << QByteArray("%c")
                                  << QByteArray("Fri Dec 31 23:59:59 9999");
    QTest::newRow("weekday and day of year") << 45000.5 << QByteArray("%A %j") << QByteArray("Wednesday 074");
    QTest::newRow("am/pm") << 45000.75 << QByteArray("%I %p") << QByteArray("06 PM");
    QTest::newRow("literal text") << 45000.5 << QByteArray("at %H:%M, 100%%") << QByteArray("at 12:00, 100%");
    // strftime returns 0 both for an empty result and for a buffer that is too small, so code that
    // grows a buffer until the call succeeds needs to tell these cases apart.
    QTest::newRow("empty pattern") << 45000.5 << QByteArray("") << QByteArray("");
    QTest::newRow("trailing space kept") << 45000.5 << QByteArray("%H ") << QByteArray("12 ");
    // The result is 24 characters repeated 100 times, 2400 bytes in all, so a small fixed buffer
    // would not hold it.
    QTest::newRow("long output") << 45000.5 << QByteArray("%c").repeated(100)
                                 << QByteArray("Wed Mar 15 12:00:00 2023").repeated(100);
}

void TestOleDateTime::format()
{
    QFETCH(double, dayCount);
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(COleDateTime(dayCount).Format(pattern.constData())), text);
}

void TestOleDateTime::formatWithoutPattern() { QCOMPARE(text(COleDateTime(45000.5).Format(nullptr)), QByteArray()); }

// A failed setlocale changes nothing, so skipping is harmless where the locale is missing. The
// expected month name is compared as UTF-8 bytes, hence the UTF-8 form of the locale; cleanup()
// returns to "C".
void TestOleDateTime::formatFollowsLcTime()
{
    if (!std::setlocale(LC_TIME, "de_DE.UTF-8"))
        QSKIP("the de_DE.UTF-8 locale is not installed");
    const COleDateTime date(45000.5);
    QCOMPARE(text(date.Format("%A, %d. %B %Y")), QByteArray("Mittwoch, 15. März 2023"));
}

void TestOleDateTime::spansOnDates_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<double>("spanDays");
    QTest::addColumn<bool>("toMidnight");
    QTest::addColumn<QDateTime>("result");

    const auto at
        = [](int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); };
    // The save cutoff: midnight of the day 48 days back.
    QTest::newRow("48 days back, to midnight")
        << at(2024, 3, 15, 14, 30, 0) << -48.0 << true << at(2024, 1, 27, 0, 0, 0);
    QTest::newRow("48 days back from a midnight")
        << at(2024, 3, 15, 0, 0, 0) << -48.0 << true << at(2024, 1, 27, 0, 0, 0);
    QTest::newRow("48 days back from the last second")
        << at(2024, 3, 15, 23, 59, 59) << -48.0 << true << at(2024, 1, 27, 0, 0, 0);
    // From 15 March, 15 days lead back to 29 February, 29 more to 31 January and 4 more to 27
    // January. The leap day is part of the count.
    QTest::newRow("48 days back, time kept")
        << at(2024, 3, 15, 14, 30, 0) << -48.0 << false << at(2024, 1, 27, 14, 30, 0);
    // The week: today and the six days before it.
    QTest::newRow("six days back") << at(2024, 3, 15, 14, 30, 0) << -6.0 << true << at(2024, 3, 9, 0, 0, 0);
    QTest::newRow("six days back over the new year")
        << at(2024, 1, 3, 8, 0, 0) << -6.0 << true << at(2023, 12, 28, 0, 0, 0);
    QTest::newRow("one day back over the leap day")
        << at(2024, 3, 1, 10, 0, 0) << -1.0 << false << at(2024, 2, 29, 10, 0, 0);
    QTest::newRow("ten hours on, past midnight")
        << at(2024, 3, 15, 14, 30, 0) << 10.0 / 24 << false << at(2024, 3, 16, 0, 30, 0);
    QTest::newRow("one day on") << at(2023, 12, 31, 23, 59, 59) << 1.0 << false << at(2024, 1, 1, 23, 59, 59);
}

void TestOleDateTime::spansOnDates()
{
    QFETCH(QDateTime, start);
    QFETCH(double, spanDays);
    QFETCH(bool, toMidnight);
    QFETCH(QDateTime, result);

    const COleDateTime from(start.date().year(), start.date().month(), start.date().day(), start.time().hour(),
                            start.time().minute(), start.time().second());
    Clock::setFixed(from);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // Negative rows subtract a positive span and the others add one, so the table reaches both
    // operators with spans of natural sign.
    COleDateTime moved = spanDays < 0 ? now - COleDateTimeSpan(-spanDays) : now + COleDateTimeSpan(spanDays);
    QCOMPARE(moved.GetStatus(), COleDateTime::valid);
    // Flooring gives midnight of the same day only for counts from day 0 on, as all these rows
    // are. For -1.25 it would give -2, the day before.
    if (toMidnight)
        moved = COleDateTime(std::floor(moved.m_dt));

    const COleDateTime expected(result.date().year(), result.date().month(), result.date().day(), result.time().hour(),
                                result.time().minute(), result.time().second());
    // A span such as 10.0 / 24 has no exact binary form, so the moved count may differ slightly
    // from the built one. The text, rounded to the second, is what must agree; midnights are whole
    // numbers and are compared as counts too.
    QCOMPARE(text(moved.Format("%Y-%m-%d %H:%M:%S")), text(expected.Format("%Y-%m-%d %H:%M:%S")));
    if (toMidnight)
        QCOMPARE(moved.m_dt, expected.m_dt);
}

void TestOleDateTime::spansOnNegativeCounts_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("spanDays");
    QTest::addColumn<double>("result");

    // Stored counts before day 0 do not run evenly, so they cannot simply be added. -1.25 means -1
    // + 0.25 = -0.75 on an even scale; adding 0.5 gives -0.25, which is day -1 with 0.75 of it
    // gone, stored as -1.75.
    QTest::newRow("29 Dec 06:00 + 12 h") << -1.25 << 0.5 << -1.75;
    QTest::newRow("29 Dec 18:00 + 1 day") << -1.75 << 1.0 << 0.75;
    QTest::newRow("30 Dec 06:00 - 12 h") << 0.25 << -0.5 << -1.75;
    QTest::newRow("30 Dec 00:00 - 6 h") << 0.0 << -0.25 << -1.75;
    QTest::newRow("31 Dec 12:00 - 3 days") << 1.5 << -3.0 << -2.5;
    QTest::newRow("28 Dec 12:00 + 3 days") << -2.5 << 3.0 << 1.5;
    QTest::newRow("29 Dec 06:00 - 1 day") << -1.25 << -1.0 << -2.25;
    QTest::newRow("29 Dec 18:00 + 6 h is day 0") << -1.75 << 0.25 << 0.0;
    QTest::newRow("-0.5 + nothing is noon of day 0") << -0.5 << 0.0 << 0.5;
    // On the even scale this is -1e-20, so its floor is -1 and the remaining fraction rounds to
    // exactly 1. Without a carry to the next day the stored form would be -1 - 1 = -2 instead of
    // day 0.
    QTest::newRow("a span below the precision") << 0.0 << -1e-20 << 0.0;
}

void TestOleDateTime::spansOnNegativeCounts()
{
    QFETCH(double, start);
    QFETCH(double, spanDays);
    QFETCH(double, result);

    const COleDateTime sum = COleDateTime(start) + COleDateTimeSpan(spanDays);
    // Subtracting the negated span must take the same path as adding the span, so one expected
    // value serves both operators.
    const COleDateTime difference = COleDateTime(start) - COleDateTimeSpan(-spanDays);
    QCOMPARE(sum.m_dt, result);
    QCOMPARE(difference.m_dt, result);
    QCOMPARE(sum.GetStatus(), COleDateTime::valid);
}

// Arithmetic on a date that is not valid leaves both its status and its count alone. A valid date
// pushed out of range, or given a NaN span, must afterwards read as invalid.
void TestOleDateTime::spansKeepNotValidDates()
{
    for (const auto status : {COleDateTime::invalid, COleDateTime::null, COleDateTime::DateTimeStatus(3)}) {
        COleDateTime date(45000.5);
        date.SetStatus(status);
        const COleDateTime moved = date - COleDateTimeSpan(48.0);
        QCOMPARE(moved.GetStatus(), status);
        QCOMPARE(moved.m_dt, 45000.5);
    }
    const COleDateTime fromNaN = COleDateTime(45000.5) + COleDateTimeSpan(kNaN);
    QCOMPARE(text(fromNaN.Format("%c")), QByteArray("Invalid DateTime"));
    // 2958465.5 is noon on 31 December 9999, so one more day leaves the range and the year reads
    // as -1.
    const COleDateTime pastTheEnd = COleDateTime(2958465.5) + COleDateTimeSpan(1.0);
    QCOMPARE(pastTheEnd.GetYear(), -1);
    QCOMPARE(COleDateTimeSpan(1, 12, 0, 0).GetTotalDays(), 1.5);
    QCOMPARE(COleDateTimeSpan(-48, 0, 0, 0).GetTotalDays(), -48.0);
}

void TestOleDateTime::comparisons_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("order");

    QTest::newRow("earlier") << 45000.25 << 45000.5 << -1;
    QTest::newRow("same") << 45000.5 << 45000.5 << 0;
    QTest::newRow("later") << 45001.0 << 45000.99999 << 1;
    // The floor gives 45000.0, which is earlier than any later time on that day. A cutoff at
    // midnight therefore keeps the whole day when tested with >=.
    QTest::newRow("midnight and its day") << std::floor(45000.75) << 45000.75 << -1;
}

void TestOleDateTime::comparisons()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(int, order);
    const COleDateTime x(a);
    const COleDateTime y(b);
    // All six operators are checked against one order value, so they cannot disagree with each
    // other on a row.
    QCOMPARE(x < y, order < 0);
    QCOMPARE(x <= y, order <= 0);
    QCOMPARE(x == y, order == 0);
    QCOMPARE(x != y, order != 0);
    QCOMPARE(x >= y, order >= 0);
    QCOMPARE(x > y, order > 0);
    // Against a plain count, as with a midnight.
    QCOMPARE(x < b, order < 0);
    QCOMPARE(x >= b, order >= 0);
}

void TestOleDateTime::clockFixedAndReset()
{
    const COleDateTime fixed(1950, 6, 1, 8, 15, 30);
    Clock::setFixed(fixed);
    QCOMPARE(Clock::now().m_dt, fixed.m_dt);
    QCOMPARE(COleDateTime::GetCurrentTime().m_dt, fixed.m_dt);
    // Pauses follow the fixed moment, to the millisecond.
    const std::int64_t before = Clock::milliseconds();
    // 1.5 seconds is given as a part of the 86400 in a day. The fixed moment keeps its fraction of
    // a second, so a clock that stored only whole seconds would not give 1500. Just the difference
    // is checked, so the starting point of the millisecond count does not matter.
    Clock::setFixed(fixed + COleDateTimeSpan(1.5 / (24 * 60 * 60)));
    QCOMPARE(Clock::milliseconds() - before, std::int64_t(1500));

    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // A fixed date that is not valid is handed out with its status intact; the clock does not fall
    // back to the real time.
    Clock::setFixed(invalid);
    QCOMPARE(Clock::now().GetStatus(), COleDateTime::invalid);

    Clock::reset();
    // Whatever the wall clock says, it is a whole second in range.
    const COleDateTime now = Clock::now();
    QCOMPARE(now.GetStatus(), COleDateTime::valid);
    QVERIFY(now.GetYear() >= 100);
    // Rebuilding from the parts drops anything below a second. The counts then agree only if the
    // clock gave a whole second, within the few milliseconds that QCOMPARE tolerates at this size.
    const COleDateTime rebuilt(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(),
                               now.GetSecond());
    QCOMPARE(rebuilt.m_dt, now.m_dt);
}

// Lets other code create the suite without seeing the class, and passes ownership to the caller.
// As the class is defined in this source file, its generated moc code has to be included after it.
std::unique_ptr<QObject> makeOleDateTimeTest() { return std::make_unique<TestOleDateTime>(); }

#include "tst_oledatetime.moc"

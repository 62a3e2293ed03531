/*
 * Runs FormatDecimal over a table of values and digit counts and compares the resulting text
 * exactly. The rows pin these rules: a whole number shows no decimals, any other value shows
 * exactly the digits asked for, halves go away from zero, and a zero before the point is left out.
 * With no digits or a negative count the fraction is cut off, not rounded.
 */
#include "log/FormatDecimal.h"

#include <QTest>
#include <cmath>

// The worked examples of the number texts the list, the printout and the row
// matching show, plus the edge cases around them.
class TestFormatDecimal : public QObject {
    Q_OBJECT
private slots:
    void examples_data();
    void examples();
};

void TestFormatDecimal::examples_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    // QTestData turns the plain literals in the rows into QString, which matches this column's
    // type.
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << 2 << "0";
    // Negative zero loses its sign, while -0.001 further down keeps it and gives "-.00".
    QTest::newRow("negative zero") << -0.0 << 2 << "0";
    QTest::newRow("zero, 5 digits") << 0.0 << 5 << "0";
    QTest::newRow("700") << 700.0 << 2 << "700";
    QTest::newRow("700, 3 digits") << 700.0 << 3 << "700";
    QTest::newRow("-12") << -12.0 << 2 << "-12";
    QTest::newRow("12.5") << 12.5 << 2 << "12.50";
    QTest::newRow("123.456") << 123.456 << 2 << "123.46";
    QTest::newRow("1234567.891") << 1234567.891 << 2 << "1234567.89";
    QTest::newRow("0.5") << 0.5 << 2 << ".50";
    QTest::newRow("0.05") << 0.05 << 2 << ".05";
    QTest::newRow("-0.25") << -0.25 << 2 << "-.25";
    QTest::newRow("0.001") << 0.001 << 2 << ".00";
    QTest::newRow("-0.001") << -0.001 << 2 << "-.00";
    QTest::newRow("12.001") << 12.001 << 2 << "12.00";
    // The value is 3.0000000000000004. Whether decimals appear depends on the value itself, not on
    // the rounded result, so this gives "3.00" and an exact 3 gives "3".
    QTest::newRow("next above 3") << std::nextafter(3.0, 4.0) << 2 << "3.00";
    QTest::newRow("exactly 3") << 3.0 << 2 << "3";
    QTest::newRow("8.125 half up") << 8.125 << 2 << "8.13";
    QTest::newRow("0.125 half up") << 0.125 << 2 << ".13";
    QTest::newRow("-0.125 half away") << -0.125 << 2 << "-.13";
    // 0.015 is stored slightly below its decimal value, but times 100 it comes to exactly 1.5 in a
    // double and so goes up to 2.
    QTest::newRow("0.015 scaled to 1.5") << 0.015 << 2 << ".02";
    // Stored as about 2.6749999999999998. With the 2 taken off, the fraction times 100 is about
    // 67.49999999999998, under the half, so it stays at 67.
    QTest::newRow("2.675 below half") << 2.675 << 2 << "2.67";
    QTest::newRow("1.005") << 1.005 << 2 << "1.00";
    // The fraction rounds to 100 hundredths, which must carry into the whole part; otherwise the
    // text would lack its 1.
    QTest::newRow("0.995 carries") << 0.995 << 2 << "1.00";
    QTest::newRow("1.999 carries") << 1.999 << 2 << "2.00";
    QTest::newRow("-1.999 carries") << -1.999 << 2 << "-2.00";
    QTest::newRow("9.999 carries") << 9.999 << 2 << "10.00";
    QTest::newRow("21.999999999999996") << 21.999999999999996 << 2 << "22.00";
    QTest::newRow("99.99999999999999") << 99.99999999999999 << 2 << "100.00";
    QTest::newRow("12.9, 1 digit") << 12.9 << 1 << "12.9";
    QTest::newRow("0.25, 1 digit") << 0.25 << 1 << ".3";
    QTest::newRow("0.5, 3 digits") << 0.5 << 3 << ".500";
    QTest::newRow("12.9, 0 digits") << 12.9 << 0 << "12";
    // The whole part is a left-out zero and there are no decimals, so nothing remains but a
    // possible minus sign, as in the next row.
    QTest::newRow("0.5, 0 digits") << 0.5 << 0 << "";
    QTest::newRow("-0.5, 0 digits") << -0.5 << 0 << "-";
    QTest::newRow("12.9, negative digits") << 12.9 << -3 << "12";
    QTest::newRow("31.25") << 31.25 << 2 << "31.25";
    QTest::newRow("-12.5 protein left") << 700.0 - 712.5 << 2 << "-12.50";
    // A whole number, so no decimals. Multiplying it by 100 would overflow a double, and its 309
    // digits need more room than a small fixed buffer.
    QTest::newRow("1.7e308 exact digits")
        << 1.7e308 << 2
        << QString::fromLatin1("169999999999999993883079578865998174333346074304075874502773119193537729178160565864330"
                               "091787584707988572262467983188919169916105593357174268369962062473635296474636515660464"
                               "935663040684957844303524367815028553272712298986386310828644513212353921123253311675499"
                               "856875650512437415429217994623324794855339589632");
}

void TestFormatDecimal::examples()
{
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatDecimal(value, digits)), text);
}

QTEST_APPLESS_MAIN(TestFormatDecimal)
#include "tst_formatdecimal.moc"

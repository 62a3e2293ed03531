/*
 * Checks decodeText, which turns bytes into UTF-16: input that is well-formed UTF-8 from end to
 * end is decoded as such, and any other input is read as Windows-1252. The data rows pair bytes
 * with the expected text, and decodes() sends them through decoded(), which also watches the room
 * used. One unit per input byte is enough in both readings, since UTF-8 spends at least one byte
 * on each UTF-16 unit.
 */
#include "Suites.h"
#include "platform/core/TextDecoding.h"

#include <QTest>
#include <string>

namespace {

// The text decoded into a buffer one unit longer than the room it is promised,
// so that a write past that room shows.
QString decoded(const QByteArray& bytes, bool* stayedInside)
{
    // No row expects this unit as text, so a decoded character cannot pass for the untouched
    // guard.
    constexpr char16_t kGuard = 0xBEEF;
    // For the eight bytes of "Beef 3oz" this makes nine units, the last being the guard. Empty
    // input still leaves one, so back() is valid.
    std::u16string buffer(static_cast<std::size_t>(bytes.size()) + 1, kGuard);
    const std::size_t count
        = decodeText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), buffer.data());
    *stayedInside = count <= static_cast<std::size_t>(bytes.size()) && buffer.back() == kGuard;
    // Not QString::fromUtf16(), which would drop a leading byte order mark.
    return QString(reinterpret_cast<const QChar*>(buffer.data()),
                   static_cast<qsizetype>(std::min(count, buffer.size())));
}

} // namespace

class TestTextDecoding : public QObject {
    Q_OBJECT
private slots:
    void decodes_data();
    void decodes();
};

void TestTextDecoding::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("ascii") << QByteArray("Beef 3oz") << "Beef 3oz";
    // Both lengths are given, as a zero byte is text like any other and must not end it.
    QTest::newRow("zero byte") << QByteArray("a\0b", 3) << QString::fromUtf16(u"a\0b", 3);
    // Well-formed UTF-8, from two bytes to four, up to the last character.
    QTest::newRow("utf-8 two bytes") << QByteArray("K\xc3\xa4se 1oz") << QStringLiteral(u"K\u00e4se 1oz");
    QTest::newRow("utf-8 three bytes") << QByteArray("\xe2\x82\xac 5") << QStringLiteral(u"\u20ac 5");
    QTest::newRow("utf-8 four bytes") << QByteArray("\xf0\x9f\x8d\x94") << QStringLiteral(u"\U0001F354");
    QTest::newRow("utf-8 last character") << QByteArray("\xf4\x8f\xbf\xbf") << QStringLiteral(u"\U0010FFFF");
    QTest::newRow("utf-8 byte order mark") << QByteArray("\xef\xbb\xbfMilk") << QStringLiteral(u"\ufeffMilk");
    // Anything else is Windows-1252, byte by byte.
    QTest::newRow("latin-1") << QByteArray("K\xe4se 1oz") << QStringLiteral(u"K\u00e4se 1oz");
    QTest::newRow("latin-1 ends") << QByteArray("\xa0\xbf\xc0\xff") << QStringLiteral(u"\u00a0\u00bf\u00c0\u00ff");
    QTest::newRow("windows-1252 0x80-0x9f")
        << QByteArray("\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8e\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\x9b"
                      "\x9c\x9e\x9f")
        << QStringLiteral(u"\u20ac\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u017d\u2018\u2019"
                          u"\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u017e\u0178");
    // Windows-1252 assigns no character to these five bytes; each becomes the control character of
    // the same number.
    QTest::newRow("windows-1252 unassigned")
        << QByteArray("\x81\x8d\x8f\x90\x9d") << QStringLiteral(u"\u0081\u008d\u008f\u0090\u009d");
    // The last byte spoils the whole text, so the pair c3 a4, good UTF-8 by itself, also comes out
    // as two characters.
    QTest::newRow("one stray byte in utf-8")
        << QByteArray("K\xc3\xa4se \xe4") << QStringLiteral(u"K\u00c3\u00a4se \u00e4");
    QTest::newRow("lone continuation") << QByteArray("\x80") << QStringLiteral(u"\u20ac");
    QTest::newRow("truncated two bytes") << QByteArray("Caf\xc3") << QStringLiteral(u"Caf\u00c3");
    QTest::newRow("truncated three bytes") << QByteArray("\xe2\x82") << QStringLiteral(u"\u00e2\u201a");
    QTest::newRow("truncated four bytes") << QByteArray("x\xf0\x9f\x8d") << QStringLiteral(u"x\u00f0\u0178\u008d");
    QTest::newRow("lead where continuation due") << QByteArray("\xc3\xc3\xa4") << QStringLiteral(u"\u00c3\u00c3\u00a4");
    // Decoded by the bit pattern alone, c0 af would give 2f, the slash, which UTF-8 allows only as
    // a single byte.
    QTest::newRow("overlong two bytes") << QByteArray("\xc0\xaf") << QStringLiteral(u"\u00c0\u00af");
    QTest::newRow("overlong C1") << QByteArray("\xc1\xbf") << QStringLiteral(u"\u00c1\u00bf");
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << QStringLiteral(u"\u00e0\u20ac\u00af");
    QTest::newRow("overlong four bytes") << QByteArray("\xf0\x8f\xbf\xbf")
                                         << QStringLiteral(u"\u00f0\u008f\u00bf\u00bf");
    // The three bytes would spell d800, a surrogate, which is no character of its own.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QStringLiteral(u"\u00ed\u00a0\u20ac");
    // The bytes would spell 110000, one past the last character 10FFFF.
    QTest::newRow("above the last character")
        << QByteArray("\xf4\x90\x80\x80") << QStringLiteral(u"\u00f4\u0090\u20ac\u20ac");
    QTest::newRow("five-byte form") << QByteArray("\xf8\x88\x80\x80\x80")
                                    << QStringLiteral(u"\u00f8\u02c6\u20ac\u20ac\u20ac");
}

void TestTextDecoding::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    bool stayedInside = false;
    // The call also sets stayedInside, so that flag means something only after this line.
    QCOMPARE(decoded(bytes, &stayedInside), shown);
    QVERIFY(stayedInside);
}

std::unique_ptr<QObject> makeTextDecodingTest() { return std::make_unique<TestTextDecoding>(); }

#include "tst_textdecoding.moc"

/*
 * Checks how food weights in grams are read from tab-separated text, changed in memory and written
 * back as a line. Most tests write a small file into one shared temporary directory, load it into
 * a ServingWeights and compare the returned count and the weight found for a type and name. The
 * table-driven tests get their rows from the matching _data slot, which Qt Test runs first. The
 * last test takes two objects through the same steps, one having read its file at once and one
 * having put the read off, and expects equal results.
 */
#include "foodtable/ServingWeights.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <sys/stat.h>
#include <utility>

class TestServingWeights : public QObject {
    Q_OBJECT

private slots:
    void readsLines_data();
    void readsLines();
    void fileOfAnySize();
    void notAFile();
    void setEraseAndLine();
    void readWhenNeeded_data();
    void readWhenNeeded();

private:
    // Shared by the tests for the whole run and removed with the object, so each test needs file
    // names of its own; "missing" must never be created here.
    QTemporaryDir m_dir;
};

void TestServingWeights::readsLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<double>("grams"); // -1: no weight
    // Counts the foods kept, not the lines seen: two lines for the same food give 1.
    QTest::addColumn<int>("read");

    QTest::newRow("whole number") << QByteArray("Meat\tBeef 3oz\t85\n") << QByteArray("Meat") << QByteArray("Beef 3oz")
                                  << 85.0 << 1;
    QTest::newRow("decimal, no line end")
        << QByteArray("Dairy\tCheese 1oz\t28.35") << QByteArray("Dairy") << QByteArray("Cheese 1oz") << 28.35 << 1;
    // The CR must not count as part of the number, or "100\r" would be refused and the count would
    // fall short of 2.
    QTest::newRow("CR LF from a spreadsheet") << QByteArray("Meat\tBeef 3oz\t85\r\nFish\tCod\t100\r\n")
                                              << QByteArray("Fish") << QByteArray("Cod") << 100.0 << 2;
    QTest::newRow("Latin-1 name, its bytes")
        << QByteArray("Dairy\tK\xe4se 1oz\t28\n") << QByteArray("Dairy") << QByteArray("K\xe4se 1oz") << 28.0 << 1;
    QTest::newRow("the first of two lines for a food")
        << QByteArray("Meat\tBeef\t85\nMeat\tBeef\t90\n") << QByteArray("Meat") << QByteArray("Beef") << 85.0 << 1;
    // Each line before the last breaks one rule: not a number, an exponent, negative, zero, empty,
    // too few or too many fields, no type, no name, a decimal comma, too large. Only Cod at .5 is
    // left, so a count of 1 shows that no Beef line got in.
    QTest::newRow("bad lines skipped, good ones kept")
        << QByteArray("Meat\tBeef\tabc\nMeat\tBeef\t1e3\nMeat\tBeef\t-5\nMeat\tBeef\t0\nMeat\tBeef\t\nMeat\tBeef\n"
                      "Meat\tBeef\t8\t9\n\tBeef\t8\nMeat\t\t8\nMeat\tBeef\t1,5\nMeat\tBeef\t200000\nFish\tCod\t.5\n")
        << QByteArray("Fish") << QByteArray("Cod") << 0.5 << 1;
    QTest::newRow("a name too long for the table")
        << QByteArray("Meat\tAn extremely long name\t85\n") << QByteArray("Meat")
        << QByteArray("An extremely long name") << -1.0 << 0;
    // The literal is split after \x01 because e and f are hex digits and would otherwise be taken
    // into the escape.
    QTest::newRow("a control character") << QByteArray("Meat\tBe\x01"
                                                       "ef\t85\n")
                                         << QByteArray("Meat")
                                         << QByteArray("Be\x01"
                                                       "ef")
                                         << -1.0 << 0;
    // The explicit length of 35 keeps the bytes after the zero, where a plain literal would end.
    // The "5" is a line of its own without tabs and is skipped too, which leaves Cod as the one
    // food read.
    QTest::newRow("a zero byte damages its line only") << QByteArray("Meat\tBeef\t8\0garbage\n5\nFish\tCod\t100\n", 35)
                                                       << QByteArray("Meat") << QByteArray("Beef") << -1.0 << 1;
    QTest::newRow("another food") << QByteArray("Meat\tBeef\t85\n") << QByteArray("Meat") << QByteArray("Pork") << -1.0
                                  << 1;
    QTest::newRow("empty file") << QByteArray() << QByteArray("Meat") << QByteArray("Beef") << -1.0 << 0;
}

// A file is read as its text is, and a line read gives its food's weight.
void TestServingWeights::readsLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, name);
    QFETCH(double, grams);
    QFETCH(int, read);
    // The row's tag becomes the file name, so tags must differ and must not contain a slash.
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    ServingWeights fromFile;
    QCOMPARE(int(fromFile.read(QFile::encodeName(path).constData())), read);
    // Turns the table's -1 into "no weight", so that a missing food is told apart from any real
    // number.
    const std::optional<double> expected = grams < 0 ? std::nullopt : std::optional<double>(grams);
    QCOMPARE(fromFile.grams(type.toStdString(), name.toStdString()), expected);
    // The same text must give the same result without a file; the row with a zero byte is checked
    // through the file only.
    if (!text.contains('\0')) {
        ServingWeights fromText;
        QCOMPARE(int(fromText.readText(text.toStdString())), read);
        QCOMPARE(fromText.grams(type.toStdString(), name.toStdString()), expected);
    }
}

// A line longer than any food's is skipped without being held; the lines
// around it are read.
void TestServingWeights::fileOfAnySize()
{
    const QString path = m_dir.filePath("huge");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Meat\tBeef\t85\nMeat\tPork\t");
    // 1 << 20 is 1,048,576 digits, all in Pork's weight field. The line feed written next ends
    // that line, so Cod has to be found again after it.
    file.write(QByteArray(1 << 20, '9'));
    file.write("\nFish\tCod\t100\n");
    file.close();
    ServingWeights weights;
    QCOMPARE(weights.read(QFile::encodeName(path).constData()), std::size_t(2));
    QCOMPARE(weights.grams("Meat", "Pork"), std::nullopt);
    QCOMPARE(weights.grams("Fish", "Cod"), std::optional<double>(100.0));
}

// A missing file, a folder or a pipe where the file belongs: no weights.
void TestServingWeights::notAFile()
{
    ServingWeights weights;
    QCOMPARE(weights.read(QFile::encodeName(m_dir.filePath("missing")).constData()), std::size_t(0));
    QCOMPARE(weights.read(QFile::encodeName(m_dir.path()).constData()), std::size_t(0));
    // Kept in a variable because both mkfifo and read use its bytes.
    const QByteArray fifo = QFile::encodeName(m_dir.filePath("fifo"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QCOMPARE(weights.read(fifo.constData()), std::size_t(0)); // opened without waiting for a writer: no hang
    QCOMPARE(weights.read(nullptr), std::size_t(0));
    QCOMPARE(weights.size(), std::size_t(0));
}

void TestServingWeights::setEraseAndLine()
{
    ServingWeights weights;
    weights.set("Own", "Shake", 330);
    weights.set("Own", "Nothing", 0);  // out of range: no weight
    weights.set("Own", "Huge", 1e300); // out of range: no weight
    QCOMPARE(weights.size(), std::size_t(1));
    weights.erase("Own", "Shake");
    QCOMPARE(weights.grams("Own", "Shake"), std::nullopt);

    // What is written must read back as the same weight: 28.35 keeps its two decimals, 85 gets no
    // decimal point, and the Latin-1 byte passes through unchanged.
    const std::string line = servingWeightLine("Dairy", "K\xe4se 1oz", 28.35);
    QCOMPARE(line, std::string("Dairy\tK\xe4se 1oz\t28.35\n"));
    QCOMPARE(servingWeightLine("Meat", "Beef", 85), std::string("Meat\tBeef\t85\n"));
    ServingWeights back;
    QCOMPARE(back.readText(line), std::size_t(1));
    QCOMPARE(back.grams("Dairy", "K\xe4se 1oz"), std::optional<double>(28.35));
}

void TestServingWeights::readWhenNeeded_data()
{
    // Steps before the first weight is asked for: "+TYPE NAME GRAMS" sets,
    // "-TYPE NAME" takes away, "0" clears.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("nothing before") << QStringList();
    QTest::newRow("a food of the file set again") << QStringList{"+Meat Beef 90"};
    QTest::newRow("a food of its own") << QStringList{"+Own Shake 330"};
    QTest::newRow("a food of the file taken away") << QStringList{"-Meat Beef"};
    QTest::newRow("taken away, set again") << QStringList{"-Meat Beef", "+Meat Beef 70"};
    // Clearing has to drop the put-off read as well, or Beef and Cod would turn up at the first
    // question.
    QTest::newRow("cleared") << QStringList{"+Own Shake 330", "0"};
}

// A file whose read is put off ends in the same weights as one read at once,
// whatever happens to them before the first is asked for.
void TestServingWeights::readWhenNeeded()
{
    QFETCH(QStringList, steps);
    // Every row uses this path again; opening it with WriteOnly empties it first.
    const QString path = m_dir.filePath("later.servings");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Meat\tBeef\t85\nFish\tCod\t100\n");
    file.close();

    ServingWeights now;
    now.read(QFile::encodeName(path).constData());
    ServingWeights later;
    later.readWhenNeeded(QFile::encodeName(path).toStdString());
    // Pointers let the steps change the two objects themselves, as a braced list of the objects
    // would hold copies. No weight is asked for in here, since that would set off the put-off read
    // too early.
    for (ServingWeights* weights : {&now, &later}) {
        for (const QString& step : steps) {
            // The sign is cut off and the rest split at spaces, so "+Meat Beef 90" gives Meat,
            // Beef and 90. Names in the steps therefore can't contain spaces.
            const QStringList words = step.mid(1).split(' ');
            if (step.startsWith('+'))
                weights->set(words[0].toStdString(), words[1].toStdString(), words[2].toDouble());
            else if (step.startsWith('-'))
                weights->erase(words[0].toStdString(), words[1].toStdString());
            else
                weights->clear();
        }
    }
    // std::pair turns the literals into pointers, which gives the three entries one type, as a
    // braced list in a range-for requires.
    for (const auto& [type, name] : {std::pair("Meat", "Beef"), std::pair("Fish", "Cod"), std::pair("Own", "Shake")})
        QCOMPARE(later.grams(type, name), now.grams(type, name));
    // Catches foods beyond the three asked for; by now the grams calls have asked for the first
    // weight.
    QCOMPARE(later.size(), now.size());
}

// Runs the tests without creating an application object. The moc file is included below because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_APPLESS_MAIN(TestServingWeights)
#include "tst_servingweights.moc"

#include "fuzz/FuzzEntries.h"
#include "tests/support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// One row per file given and per file of the folders given, named folder/file.
void addFiles(const QStringList& places)
{
    QTest::addColumn<QString>("path");
    int rows = 0;
    for (const QString& place : places) {
        const QFileInfo info(place);
        if (info.isFile()) {
            QTest::newRow(qPrintable(info.dir().dirName() + QLatin1Char('/') + info.fileName())) << place;
            ++rows;
            continue;
        }
        const QDir dir(place);
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            const QString row = dir.dirName() + QLatin1Char('/') + name;
            QTest::newRow(qPrintable(row)) << dir.filePath(name);
            ++rows;
        }
    }
    // A missing corpus must fail, not pass as an empty table.
    if (rows == 0)
        QTest::newRow("no corpus") << QString();
}

const QString kFuzz = QStringLiteral(VOSKEL_FUZZ_DIR);
const QString kSource = QStringLiteral(VOSKEL_SOURCE_DIR);

} // namespace

class TestFuzzRegressions : public QObject {
    Q_OBJECT
private slots:
    void openLog_data();
    void openLog();
    void loadFoodTable_data();
    void loadFoodTable();
};

void TestFuzzRegressions::openLog_data()
{
    addFiles({kFuzz + "/corpus/logfile", kFuzz + "/regressions/logfile"});
}

void TestFuzzRegressions::openLog()
{
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(path), "no corpus files found");
    const QByteArray bytes = readFile(path);
    const std::string problem
        = openLogBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    QVERIFY2(problem.empty(), problem.c_str());
}

void TestFuzzRegressions::loadFoodTable_data()
{
    addFiles({kFuzz + "/corpus/foodtable", kFuzz + "/regressions/foodtable", kSource + "/tests/foodtable/data",
              kSource + "/data/datafile"});
}

void TestFuzzRegressions::loadFoodTable()
{
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(path), "no corpus files found");
    const QByteArray bytes = readFile(path);
    const std::string problem = loadFoodTableBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                   static_cast<std::size_t>(bytes.size()));
    QVERIFY2(problem.empty(), problem.c_str());
}

QTEST_MAIN(TestFuzzRegressions)
#include "tst_fuzzregress.moc"

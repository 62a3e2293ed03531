#include "foodtable/FoodTable.h"
#include "tests/support/Datafile.h"
#include "tests/support/FoodTableTrace.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

QString hex(const void* address) { return QString::number(reinterpret_cast<quintptr>(address), 16); }

FTNode* typeNode(int index)
{
    FTNode* node = headFTlist;
    for (; node != nullptr && index > 0; --index)
        node = node->next;
    return node;
}

FNNode* foodNode(FTNode* type, int index)
{
    FNNode* food = type != nullptr ? type->fnlist : nullptr;
    for (; food != nullptr && index > 0; --index)
        food = food->next;
    return food;
}

// Expected trace lines name addresses by placeholders that are replaced by the
// actual node's address: {T1} type node 1, {T1.fnlist} the link field of type
// node 1, {T1.2} food 2 of type node 1, {any} an address whose node is gone
// (checked to be lowercase hex without leading zeros).
QString expandLine(const QString& pattern, const QString& actual)
{
    static const QRegularExpression placeholder(QStringLiteral(R"(\{(any|T(\d+)(?:\.(fnlist|\d+))?)\})"));
    QString result;
    qsizetype done = 0;
    bool hasAny = false;
    for (auto it = placeholder.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += pattern.mid(done, match.capturedStart() - done);
        done = match.capturedEnd();
        if (match.captured(1) == QLatin1String("any")) {
            hasAny = true;
            result += match.captured(0);
            continue;
        }
        FTNode* type = typeNode(match.captured(2).toInt());
        const QString field = match.captured(3);
        const void* address = type;
        if (type != nullptr && field == QLatin1String("fnlist"))
            address = &type->fnlist;
        else if (type != nullptr && !field.isEmpty())
            address = foodNode(type, field.toInt());
        result += address != nullptr ? hex(address) : QStringLiteral("<no node %1>").arg(match.captured(0));
    }
    result += pattern.mid(done);
    if (hasAny) {
        QString expression = QRegularExpression::escape(result);
        expression.replace(QRegularExpression::escape(QStringLiteral("{any}")), QStringLiteral("[1-9a-f][0-9a-f]*"));
        if (QRegularExpression(QLatin1Char('^') + expression + QLatin1Char('$')).match(actual).hasMatch())
            return actual;
    }
    return result;
}

QStringList expandTrace(const QStringList& patterns, const QStringList& actual)
{
    QStringList expected;
    for (qsizetype i = 0; i < patterns.size(); ++i)
        expected << expandLine(patterns[i], i < actual.size() ? actual[i] : QString());
    return expected;
}

// The trace of the first record, which fills the head node.
QStringList headLines(const QString& type, const QString& food, const QString& grams)
{
    return {QStringLiteral("parser: headFTlist->: {T0} "), QStringLiteral("parser: FType:") + type,
            QStringLiteral("parser:FT(headFT): %1 FN: %2 PG:%3 ").arg(type, food, grams)};
}

// The trace of a record that continues a run: its food joins type node `node`.
QStringList runLines(int node, const QString& food, const QString& grams)
{
    return {QStringLiteral("parser: lookupFTNode() returns node ->: {T%1} ").arg(node),
            QStringLiteral("parser: tempNode->: {T%1} ").arg(node),
            QStringLiteral("createList:FN:%1 PGrams:%2").arg(food, grams)};
}

QString skipLine(int line, const char* problem)
{
    return QStringLiteral("parser: line %1 skipped: %2").arg(line).arg(QLatin1String(problem));
}

const QString noRecordLine = QStringLiteral("parser: no food record found");
const QString rejectedHeadLine = QStringLiteral("parser: headFTlist->: {any} ");

QStringList lookupTypeLines(const QString& type, int node)
{
    return {QStringLiteral("lookup: FT matched is: %1 ").arg(type),
            QStringLiteral("lookup: lookupFType: ft.ptr->: {T%1.fnlist} ").arg(node)};
}

QStringList lookupFoodLines(int node, int food, const QString& name)
{
    return {QStringLiteral("lookup: lookupFName: ft.ptr->: {T%1.%2} ").arg(node).arg(food),
            QStringLiteral("lookup: FName:%1 ").arg(name)};
}

const QString lookupEndLine = QStringLiteral("lookup: lookupFName: ft.ptr->: 0 ");

QString lookupMatchLine(const QString& name, const QString& grams)
{
    return QStringLiteral("lookup:FN is:%1 PV:%2").arg(name, grams);
}

const QStringList foodlistPairLines = {
    QStringLiteral("interface: Inside if loop() before memcpy()"),
    QStringLiteral("interface: Inside if loop() after first strcpy()"),
    QStringLiteral("interface: Inside if loop()"),
    QStringLiteral("interface: returning from foodlist() "),
};

struct FoodListItemDeleter {
    void operator()(FoodListItem* item) const
    {
        std::free(item->ftype);
        std::free(item->fname);
        delete item;
    }
};
using OwnedFoodListItem = std::unique_ptr<FoodListItem, FoodListItemDeleter>;

OwnedFoodListItem nextFood() { return OwnedFoodListItem(new FoodListItem(foodlist())); }

void resetCursor()
{
    cursorFT = headFTlist;
    cursorFN = headFTlist != nullptr ? headFTlist->fnlist : nullptr;
}

// The address space the process takes now, from the kernel's own count.
rlim_t addressSpaceInUse()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0;
    char line[256];
    unsigned long long kib = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmSize: %llu kB", &kib) == 1)
            break;
    }
    std::fclose(status);
    return static_cast<rlim_t>(kib) * 1024;
}

// What a load in a child process did: the child may take 32 MiB more memory
// than it starts with and is stopped after 30 s, so a load that waits forever
// or grows without bound fails the test instead of hanging it or the machine.
struct BoundedLoad {
    bool finished = false; // the child ran to its end
    int result = -1;
    QString table;
    QStringList trace;
};

BoundedLoad loadInChild(const QString& path, const QString& reportPath)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray report = QFile::encodeName(reportPath);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        std::signal(SIGALRM, SIG_DFL);
        alarm(30);
        const rlim_t limit = addressSpaceInUse() + (rlim_t(32) << 20);
        const rlimit bound{limit, limit};
        FILE* out = std::fopen(report.constData(), "w");
        if (out == nullptr || setrlimit(RLIMIT_AS, &bound) != 0)
            _exit(2);
        setFoodTableTrace(out);
        const int result = parseDatafile(name.constData());
        std::fprintf(out, "result %d\n%s\n", result, dumpFoodTable().toUtf8().constData());
        std::fclose(out);
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    BoundedLoad load;
    load.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    QFile file(reportPath);
    if (!load.finished || !file.open(QIODevice::ReadOnly))
        return load;
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.size() < 3)
        return load;
    lines.removeLast(); // after the last line feed
    load.table = lines.takeLast();
    load.result = lines.takeLast().mid(7).toInt();
    load.trace = lines;
    return load;
}

} // namespace

class TestFoodTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadWellFormed_data();
    void loadWellFormed();
    void loadMended_data();
    void loadMended();
    void rejectedFileKeepsTable_data();
    void rejectedFileKeepsTable();
    void newTableReplacesOld();
    void decimalCommaLocale();
    void gramsInTrace_data();
    void gramsInTrace();
    void notRegularFileIsNotOpened_data();
    void notRegularFileIsNotOpened();
    void hugeLineCostsNoMemory();
    void lineEndsAnywhere();

    void lookupFTNodeFindsFirstOfName();
    void appendFTNodeAppendsAtEnd();
    void createListAppendsAtEnd();

    void lookup_data();
    void lookup();
    void lookupFromNullNodes();

    void enumeration_data();
    void enumeration();
    void foodlistTrace();
    void foodlistWithEmptyCursor();
    void traceBatchHoldsLinesToItsEnd();
    void traceBatchKeepsLongBurstWhole();

private:
    void load(const QString& path);
    void checkLoad(const QString& path, int result, const QString& table, const QStringList& trace);
    QString writeFile(const QByteArray& content);

    QTemporaryDir m_dir;
    std::unique_ptr<TraceCapture> m_trace;
    int m_fileCount = 0;
};

void TestFoodTable::initTestCase() { QVERIFY(m_dir.isValid()); }

void TestFoodTable::init()
{
    QCOMPARE(headFTlist, nullptr);
    m_trace = std::make_unique<TraceCapture>();
}

void TestFoodTable::cleanup()
{
    m_trace.reset();
    freeFoodTable();
    std::setlocale(LC_ALL, "C");
}

QString TestFoodTable::writeFile(const QByteArray& content)
{
    const QString path = m_dir.filePath(QStringLiteral("datafile%1").arg(++m_fileCount));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

void TestFoodTable::load(const QString& path)
{
    QCOMPARE(parseDatafile(QFile::encodeName(path).constData()), 1);
    m_trace->take();
}

void TestFoodTable::checkLoad(const QString& path, int result, const QString& table, const QStringList& trace)
{
    QVERIFY(!path.isEmpty());
    QCOMPARE(parseDatafile(QFile::encodeName(path).constData()), result);
    const QStringList actual = m_trace->take();
    QCOMPARE(dumpFoodTable(), table);
    QCOMPARE(actual, expandTrace(trace, actual));
    for (FTNode* type = headFTlist; type != nullptr; type = type->next)
        QVERIFY(type->fnlist != nullptr);
}

void TestFoodTable::loadWellFormed_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("trace");

    QTest::newRow("three runs Meat, Fish, Dairy")
        << fixture("meat_fish_dairy.txt")
        << "Meat[Beef=25;Pork=27.5] Fish[Cod=18.25] Dairy[Cheddar=7;Yogurt=10.5;Milk=8.125]"
        << headLines("Meat", "Beef", "25.000000") + runLines(0, "Pork", "27.500000")
            + runLines(2, "Yogurt", "10.500000") + runLines(2, "Milk", "8.125000");
    QTest::newRow("no line end after the last record")
        << fixture("no_final_line_end.txt") << "Fish[Cod=18;Salmon=22.5]"
        << headLines("Fish", "Cod", "18.000000") + runLines(0, "Salmon", "22.500000");
    QTest::newRow("blank and whitespace lines before, between and after")
        << fixture("blank_lines.txt") << "Meat[Beef=25;Pork=27] Fish[Cod=18]"
        << headLines("Meat", "Beef", "25.000000") + runLines(0, "Pork", "27.000000");
    QTest::newRow("names with spaces, inside and around")
        << fixture("names_with_spaces.txt") << "Meat[Rib eye steak=30;  Pork loin  =27;T bone=33]"
        << headLines("Meat", "Rib eye steak", "30.000000") + runLines(0, "  Pork loin  ", "27.000000")
            + runLines(0, "T bone", "33.000000");
    QTest::newRow("type split into runs A, B, A, A")
        << fixture("split_runs.txt") << "A[a1=1;a3=4] B[b1=2] A[a2=3]"
        << headLines("A", "a1", "1.000000") + runLines(0, "a3", "4.000000");
    QTest::newRow("one food, then a type of several")
        << fixture("single_then_many.txt") << "Fish[Cod=18] Meat[Beef=25;Pork=27;Lamb=24]"
        << headLines("Fish", "Cod", "18.000000") + runLines(1, "Pork", "27.000000") + runLines(1, "Lamb", "24.000000");
    QTest::newRow("types differing in case only")
        << fixture("case_sensitive_types.txt") << "Meat[Beef=25] meat[Beef=20] MEAT[Beef=15]"
        << headLines("Meat", "Beef", "25.000000");
    QTest::newRow("two foods of the same name")
        << fixture("duplicate_foods.txt") << "Meat[Beef=25;Beef=30;Pork=27]"
        << headLines("Meat", "Beef", "25.000000") + runLines(0, "Beef", "30.000000") + runLines(0, "Pork", "27.000000");
}

void TestFoodTable::loadWellFormed()
{
    QFETCH(QString, path);
    QFETCH(QString, table);
    QFETCH(QStringList, trace);
    checkLoad(path, 1, table, trace);
}

void TestFoodTable::loadMended_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("trace");

    // A bad line between two foods of one run: skipped by number, and the run goes on.
    const auto skippedInRun = [](const char* name, const QByteArray& line, const char* problem) {
        QTest::newRow(name) << QByteArray("Meat\tBeef\t25\n" + line + "\nMeat\tPork\t27\n") << 1
                            << "Meat[Beef=25;Pork=27]"
                            << headLines("Meat", "Beef", "25.000000") + QStringList{skipLine(2, problem)}
                + runLines(0, "Pork", "27.000000");
    };
    skippedInRun("type with a space", "Red Meat\tLamb\t24", "type contains a space");
    skippedInRun("type followed by a vertical tab", "Meat\vLamb\t24", "type is not followed by a TAB");
    skippedInRun("type only", "Meat", "name is missing");
    skippedInRun("type and TABs only", "Meat\t\t  ", "name is missing");
    skippedInRun("no TAB after the name", "Meat\tLamb", "grams is missing");
    skippedInRun("nothing after the TAB", "Meat\tLamb\t", "grams is missing");
    skippedInRun("only whitespace after the TAB", "Meat\tLamb\t \t ", "grams is missing");
    skippedInRun("grams a word", "Meat\tLamb\tabc", "grams is not a number");
    skippedInRun("grams with a decimal comma", "Meat\tLamb\t24,5", "grams is not a number");
    skippedInRun("grams inf", "Meat\tLamb\tinf", "grams is not a number");
    skippedInRun("grams -infinity", "Meat\tLamb\t-infinity", "grams is not a number");
    skippedInRun("grams nan", "Meat\tLamb\tnan", "grams is not a number");
    skippedInRun("grams hex", "Meat\tLamb\t0x1A", "grams is not a number");
    skippedInRun("grams with two signs", "Meat\tLamb\t+-3", "grams is not a number");
    skippedInRun("grams a sign only", "Meat\tLamb\t-", "grams is not a number");
    skippedInRun("grams a point only", "Meat\tLamb\t.", "grams is not a number");
    skippedInRun("grams with two points", "Meat\tLamb\t2..5", "grams is not a number");
    skippedInRun("grams with an empty exponent", "Meat\tLamb\t1e", "grams is not a number");
    skippedInRun("grams an exponent only", "Meat\tLamb\te5", "grams is not a number");
    skippedInRun("grams with a unit", "Meat\tLamb\t24g", "grams is not a number");
    skippedInRun("text after the grams", "Meat\tLamb\t24 g", "unexpected text after grams");
    skippedInRun("a fourth field", "Meat\tLamb\t24\t12", "unexpected text after grams");
    skippedInRun("grams too large", "Meat\tLamb\t1e999", "grams is out of range");
    skippedInRun("grams too large, negative", "Meat\tLamb\t-1e999", "grams is out of range");
    skippedInRun("type of 20 characters", "MeatMeatMeatMeatMeat\tLamb\t24", "type is longer than 19 characters");
    skippedInRun("name of 20 characters", "Meat\tLamb shoulder, roast\t24", "name is longer than 19 characters");
    skippedInRun("zero byte in the name", QByteArray("Meat\tLa\0mb\t24", 13), "line contains a zero byte");

    // Numbers are read in the C locale with the syntax of a decimal number.
    const auto number = [](const char* name, const char* text, const char* table, const char* printed) {
        QTest::newRow(name) << QByteArray("Meat\tBeef\t") + text + '\n'
                            << 1 << QString::fromLatin1(table)
                            << headLines("Meat", "Beef", QString::fromLatin1(printed));
    };
    number("plus sign", "+2.5", "Meat[Beef=2.5]", "2.500000");
    number("minus sign", "-1", "Meat[Beef=-1]", "-1.000000");
    number("exponent", "1e2", "Meat[Beef=100]", "100.000000");
    number("negative exponent, capital E", "2.5E-1", "Meat[Beef=0.25]", "0.250000");
    number("no integer digits", ".5", "Meat[Beef=0.5]", "0.500000");
    number("no fraction digits", "5.", "Meat[Beef=5]", "5.000000");
    number("leading zeros", "007", "Meat[Beef=7]", "7.000000");
    number("rounded to six digits", "0.1234565", "Meat[Beef=0.1234565]", "0.123456");
    number("whitespace around the grams", "\t \t3.5 \t ", "Meat[Beef=3.5]", "3.500000");
    // A line is held up to 4096 characters; beyond that only whitespace may follow.
    number("line of exactly 4096 characters", (QByteArray(4096 - 12, '0') + "22").constData(), "Meat[Beef=22]",
           "22.000000");
    number("whitespace past 4096 characters", (QByteArray("22") + QByteArray(5000, ' ')).constData(), "Meat[Beef=22]",
           "22.000000");
    {
        char largest[400];
        std::snprintf(largest, sizeof largest, "%f", DBL_MAX);
        number("largest double", "1.7976931348623157e308", "Meat[Beef=1.79769313486232e+308]", largest);
    }

    QTest::newRow("CR LF line ends") << QByteArray(
        "Meat\tBeef\t25\r\nMeat\tPork\t27\r\n\r\nFish\tCod\t18\r\nFish\tHake\t17\r\n")
                                     << 1 << "Meat[Beef=25;Pork=27] Fish[Cod=18;Hake=17]"
                                     << headLines("Meat", "Beef", "25.000000") + runLines(0, "Pork", "27.000000")
            + runLines(1, "Hake", "17.000000");
    QTest::newRow("CR line ends") << QByteArray("Meat\tBeef\t25\rMeat\tPork\t27\r\rFish\tCod\t18\rFish\tHake\t17\r")
                                  << 1 << "Meat[Beef=25;Pork=27] Fish[Cod=18;Hake=17]"
                                  << headLines("Meat", "Beef", "25.000000") + runLines(0, "Pork", "27.000000")
            + runLines(1, "Hake", "17.000000");
    QTest::newRow("CR line ends, a bad line counted by them")
        << QByteArray("Meat\tBeef\t25\rRed Meat\tLamb\t24\r\nMeat\tPork\t27") << 1 << "Meat[Beef=25;Pork=27]"
        << headLines("Meat", "Beef", "25.000000") + QStringList{skipLine(2, "type contains a space")}
            + runLines(0, "Pork", "27.000000");
    QTest::newRow("CR LF, last line without line end")
        << QByteArray("Meat\tBeef\t25\r\nMeat\tPork\t27") << 1 << "Meat[Beef=25;Pork=27]"
        << headLines("Meat", "Beef", "25.000000") + runLines(0, "Pork", "27.000000");
    QTest::newRow("type none first") << QByteArray("none\tWater\t0\nnone\tTea\t0.1\nMeat\tBeef\t25\nMeat\tPork\t27\n")
                                     << 1 << "none[Water=0;Tea=0.1] Meat[Beef=25;Pork=27]"
                                     << headLines("none", "Water", "0.000000") + runLines(0, "Tea", "0.100000")
            + runLines(1, "Pork", "27.000000");
    QTest::newRow("type none later") << QByteArray("Meat\tBeef\t25\nnone\tWater\t0\nFish\tCod\t18\n") << 1
                                     << "Meat[Beef=25] none[Water=0] Fish[Cod=18]"
                                     << headLines("Meat", "Beef", "25.000000");
    QTest::newRow("type and name of 19 characters")
        << QByteArray("MeatMeatMeatMeatMea\tLamb shoulder roast\t24\n") << 1
        << "MeatMeatMeatMeatMea[Lamb shoulder roast=24]"
        << headLines("MeatMeatMeatMeatMea", "Lamb shoulder roast", "24.000000");
    QTest::newRow("25 TABs before the name") << QByteArray("Meat" + QByteArray(25, '\t') + "Beef\t25\n") << 1
                                             << "Meat[Beef=25]" << headLines("Meat", "Beef", "25.000000");
    QTest::newRow("leading whitespace before the type")
        << QByteArray("  \tMeat\tBeef\t25\n \tMeat\tPork\t27\n") << 1 << "Meat[Beef=25;Pork=27]"
        << headLines("Meat", "Beef", "25.000000") + runLines(0, "Pork", "27.000000");
    QTest::newRow("first line malformed")
        << QByteArray("Red Meat\tLamb\t24\nMeat\tBeef\t25\nMeat\tPork\t27\n") << 1 << "Meat[Beef=25;Pork=27]"
        << QStringList{QStringLiteral("parser: headFTlist->: {T0} "), skipLine(1, "type contains a space"),
                       QStringLiteral("parser: FType:Meat"),
                       QStringLiteral("parser:FT(headFT): Meat FN: Beef PG:25.000000 ")}
            + runLines(0, "Pork", "27.000000");
    QTest::newRow("last line cut short, no line end")
        << QByteArray("Meat\tBeef\t25\nMeat\tPork") << 1 << "Meat[Beef=25]"
        << headLines("Meat", "Beef", "25.000000") + QStringList{skipLine(2, "grams is missing")};
    QTest::newRow("skipped line of another type does not start a run")
        << QByteArray("A\ta1\t1\nB\tb1\tx\nA\ta2\t2\n") << 1 << "A[a1=1;a2=2]"
        << headLines("A", "a1", "1.000000") + QStringList{skipLine(2, "grams is not a number")}
            + runLines(0, "a2", "2.000000");
    QTest::newRow("line of 4097 characters") << QByteArray("Meat\tBeef\t25\nMeat\tPork\t" + QByteArray(4097 - 10, '7')
                                                           + "\n\t" + QByteArray(5000, ' ') + "\nMeat\tLamb\t24\n")
                                             << 1 << "Meat[Beef=25;Lamb=24]"
                                             << headLines("Meat", "Beef", "25.000000")
            + QStringList{skipLine(2, "line is longer than 4096 characters")} + runLines(0, "Lamb", "24.000000");
    QTest::newRow("line numbers count blank lines")
        << QByteArray("\n\nMeat\tBeef\t25\n\n   \nRed Meat\tLamb\t24\r\nFish\tCod\t18") << 1
        << "Meat[Beef=25] Fish[Cod=18]"
        << headLines("Meat", "Beef", "25.000000") + QStringList{skipLine(6, "type contains a space")};

    {
        QFile file(fixture("malformed_lines.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow("file with bad lines among good ones")
            << file.readAll() << 1 << "Meat[Beef=25;Pork=27] Fish[Cod=18]"
            << headLines("Meat", "Beef", "25.000000")
                + QStringList{skipLine(2, "type contains a space"), skipLine(3, "grams is not a number"),
                              skipLine(4, "grams is missing")}
                + runLines(0, "Pork", "27.000000")
                + QStringList{skipLine(6, "grams is not a number"), skipLine(7, "name is longer than 19 characters")};
    }

    // Nothing to load: the caller gets 0, and the head node is released again.
    QTest::newRow("empty file") << QByteArray() << 0 << QString() << QStringList{rejectedHeadLine, noRecordLine};
    QTest::newRow("whitespace only") << QByteArray(" \n\t\t\n\r\n \t \n") << 0 << QString()
                                     << QStringList{rejectedHeadLine, noRecordLine};
    QTest::newRow("every line malformed")
        << QByteArray("Red Meat\tLamb\t24\nMeat\tVeal\n\nFish\tCod\t1,5") << 0 << QString()
        << QStringList{rejectedHeadLine, skipLine(1, "type contains a space"), skipLine(2, "grams is missing"),
                       skipLine(4, "grams is not a number"), noRecordLine};
}

void TestFoodTable::loadMended()
{
    QFETCH(QByteArray, content);
    QFETCH(int, result);
    QFETCH(QString, table);
    QFETCH(QStringList, trace);
    checkLoad(writeFile(content), result, table, trace);
}

void TestFoodTable::rejectedFileKeepsTable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("trace");

    QTest::newRow("empty") << fixture("empty.txt") << QStringList{rejectedHeadLine, noRecordLine};
    QTest::newRow("whitespace only") << fixture("whitespace_only.txt") << QStringList{rejectedHeadLine, noRecordLine};
    QTest::newRow("every line malformed")
        << fixture("all_malformed.txt")
        << QStringList{rejectedHeadLine, skipLine(1, "type contains a space"), skipLine(2, "grams is missing"),
                       skipLine(3, "grams is not a number"), noRecordLine};
    QTest::newRow("missing file") << fixture("no_such_file.txt") << QStringList();
    // What is not a regular file is not opened at all, like a missing one.
    QTest::newRow("folder") << QStringLiteral(VOSKEL_TEST_DATA) << QStringList();
}

void TestFoodTable::rejectedFileKeepsTable()
{
    QFETCH(QString, path);
    QFETCH(QStringList, trace);

    load(fixture("meat_fish_dairy.txt"));
    FTNode* const head = headFTlist;
    const QString table = dumpFoodTable();
    resetCursor();

    QCOMPARE(parseDatafile(QFile::encodeName(path).constData()), 0);
    const QStringList actual = m_trace->take();
    QCOMPARE(actual, expandTrace(trace, actual));
    QCOMPARE(headFTlist, head);
    QCOMPARE(dumpFoodTable(), table);
    QCOMPARE(cursorFT, head);
    QCOMPARE(cursorFN, head->fnlist);
}

void TestFoodTable::notRegularFileIsNotOpened_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    QTest::newRow("empty device") << QStringLiteral("/dev/null");
    QTest::newRow("folder") << m_dir.path();
    const QString fifo = m_dir.filePath(QStringLiteral("fifo-datafile"));
    QFile::remove(fifo);
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::newRow("FIFO without a writer") << fifo;
    const QString link = m_dir.filePath(QStringLiteral("link-to-device"));
    QFile::remove(link);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), link));
    QTest::newRow("link to a device") << link;
}

// Each is a table that cannot be opened: 0 at once, without a trace line.
void TestFoodTable::notRegularFileIsNotOpened()
{
    QFETCH(QString, path);
    const BoundedLoad load = loadInChild(path, m_dir.filePath(QStringLiteral("report")));
    QVERIFY2(load.finished, "the load did not end, or ran out of memory");
    QCOMPARE(load.result, 0);
    QCOMPARE(load.trace, QStringList());
    QCOMPARE(load.table, QString());
}

// A line of 64 MiB (a hole in the file, so the disk is not used) between two
// foods: skipped without being held, in a child that has less memory to
// spare than the line is long.
void TestFoodTable::hugeLineCostsNoMemory()
{
    const QString path = m_dir.filePath(QStringLiteral("huge-line"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Meat\tBeef\t22\n");
        QVERIFY(file.resize(file.size() + (qint64(64) << 20)));
        QVERIFY(file.seek(file.size()));
        file.write("\nMeat\tPork\t27\n");
    }
    const BoundedLoad load = loadInChild(path, m_dir.filePath(QStringLiteral("report")));
    QVERIFY2(load.finished, "the load did not end, or ran out of memory");
    QCOMPARE(load.result, 1);
    QCOMPARE(load.table, QStringLiteral("Meat[Beef=22;Pork=27]"));
    QVERIFY2(load.trace.contains(skipLine(2, "line is longer than 4096 characters")),
             qPrintable(load.trace.join('\n')));
    QVERIFY2(load.trace.contains(QStringLiteral("createList:FN:Pork PGrams:27.000000")),
             qPrintable(load.trace.join('\n')));
}

// CR LF, CR and LF end a line alike, wherever in the file they fall: a
// table with all three loads as the same table with LF alone, shifted by
// every offset so that each line end also falls on every read boundary.
void TestFoodTable::lineEndsAnywhere()
{
    QList<QByteArray> lines;
    for (int i = 0; i < 1500; ++i) {
        QByteArray line = "T" + QByteArray::number(i % 7) + "\tFood " + QByteArray::number(i) + "\t"
            + QByteArray::number(i % 50) + ".5";
        if (i % 200 == 17)
            line += QByteArray(5000, ' '); // longer than a line is held, but only whitespace beyond
        if (i % 200 == 99)
            line = QByteArray(5000, 'x'); // too long
        lines << line;
    }
    static const QRegularExpression address(QStringLiteral("[0-9a-f]+ $"));
    // The result, the table and the trace without its addresses.
    const auto load = [&](const QByteArray& text) {
        const int result = parseDatafile(QFile::encodeName(writeFile(text)).constData());
        QStringList trace = m_trace->take();
        for (QString& line : trace)
            line.remove(address);
        return std::tuple(result, dumpFoodTable(), trace);
    };
    static const char* const ends[] = {"\r\n", "\r", "\n"};
    for (int offset = 0; offset < 30; ++offset) {
        QByteArray plain = QByteArray(offset, ' ') + "\n";
        QByteArray mixed = plain;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            plain += lines[i] + "\n";
            mixed += lines[i] + ends[(i + offset) % 3];
        }
        const auto expected = load(plain);
        QCOMPARE(std::get<0>(expected), 1);
        QCOMPARE(load(mixed), expected);
    }
}

void TestFoodTable::newTableReplacesOld()
{
    QCOMPARE(parseDatafile(nullptr), 0);
    load(fixture("meat_fish_dairy.txt"));
    resetCursor();
    load(fixture("split_runs.txt"));
    QCOMPARE(dumpFoodTable(), QStringLiteral("A[a1=1;a3=4] B[b1=2] A[a2=3]"));
    // The cursor pointed into the released table.
    QCOMPARE(cursorFT, nullptr);
    QCOMPARE(cursorFN, nullptr);
}

void TestFoodTable::decimalCommaLocale()
{
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        QSKIP("the de_DE.UTF-8 locale is not installed");
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    QCOMPARE(text, "2,5");

    checkLoad(fixture("meat_fish_dairy.txt"), 1,
              "Meat[Beef=25;Pork=27.5] Fish[Cod=18.25] Dairy[Cheddar=7;Yogurt=10.5;Milk=8.125]",
              headLines("Meat", "Beef", "25.000000") + runLines(0, "Pork", "27.500000")
                  + runLines(2, "Yogurt", "10.500000") + runLines(2, "Milk", "8.125000"));
    QCOMPARE(lookupProtein("Dairy", "Milk"), 8.125);
    QCOMPARE(m_trace->take().last(), lookupMatchLine("Milk", "8.125000"));
    freeFoodTable();

    // The locale's own decimal comma is not a number in the file either.
    checkLoad(writeFile("Meat\tBeef\t25,5\nMeat\tPork\t27.5\n"), 1, "Meat[Pork=27.5]",
              {QStringLiteral("parser: headFTlist->: {T0} "), skipLine(1, "grams is not a number"),
               QStringLiteral("parser: FType:Meat"), QStringLiteral("parser:FT(headFT): Meat FN: Pork PG:27.500000 ")});
}

void TestFoodTable::gramsInTrace_data()
{
    QTest::addColumn<QByteArray>("grams");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << QByteArray("25") << "25.000000";
    QTest::newRow("zero") << QByteArray("0") << "0.000000";
    QTest::newRow("minus zero") << QByteArray("-0") << "-0.000000";
    QTest::newRow("negative") << QByteArray("-2.5") << "-2.500000";
    QTest::newRow("not exact in binary") << QByteArray("0.1") << "0.100000";
    // Halfway between two millionths in binary too: to the even one.
    QTest::newRow("half, down to even") << QByteArray("0.0078125") << "0.007812";
    QTest::newRow("half, up to even") << QByteArray("0.0234375") << "0.023438";
    QTest::newRow("just under half a millionth") << QByteArray("-0.00000049") << "-0.000000";
    QTest::newRow("a shade more than half") << QByteArray("0.0000005000000001") << "0.000001";
    QTest::newRow("tiny") << QByteArray("1e-300") << "0.000000";
    QTest::newRow("rounds up into the whole") << QByteArray("1.9999996") << "2.000000";
    QTest::newRow("largest of the short way") << QByteArray("999999999999.999") << "999999999999.999023";
    QTest::newRow("a million million") << QByteArray("1e12") << "1000000000000.000000";
    QTest::newRow("huge") << QByteArray("1e22") << "10000000000000000000000.000000";
}

// The grams a load prints, to six places: the same text to_chars gives.
void TestFoodTable::gramsInTrace()
{
    QFETCH(QByteArray, grams);
    QFETCH(QString, shown);
    char expected[400];
    double value = 0;
    QVERIFY(std::from_chars(grams.constData(), grams.constData() + grams.size(), value).ec == std::errc());
    *std::to_chars(expected, expected + sizeof expected - 1, value, std::chars_format::fixed, 6).ptr = '\0';
    QCOMPARE(QString::fromLatin1(expected), shown);
    QCOMPARE(parseDatafile(QFile::encodeName(writeFile("Meat\tBeef\t" + grams + "\n")).constData()), 1);
    QCOMPARE(m_trace->take().last(), QStringLiteral("parser:FT(headFT): Meat FN: Beef PG:%1 ").arg(shown));
}

void TestFoodTable::lookupFTNodeFindsFirstOfName()
{
    load(fixture("split_runs.txt"));
    FTNode* firstA = typeNode(0);
    FTNode* secondA = typeNode(2);

    QCOMPARE(lookupFTNode(headFTlist, "A"), firstA);
    QCOMPARE(lookupFTNode(firstA->next, "A"), secondA);
    QCOMPARE(m_trace->take(),
             QStringList({QStringLiteral("parser: lookupFTNode() returns node ->: ") + hex(firstA) + ' ',
                          QStringLiteral("parser: lookupFTNode() returns node ->: ") + hex(secondA) + ' '}));

    QCOMPARE(lookupFTNode(headFTlist, "C"), nullptr);
    QCOMPARE(lookupFTNode(headFTlist, "a"), nullptr);
    QCOMPARE(lookupFTNode(nullptr, "A"), nullptr);
    QCOMPARE(lookupFTNode(headFTlist, nullptr), nullptr);
    QCOMPARE(m_trace->take(), QStringList());
}

void TestFoodTable::appendFTNodeAppendsAtEnd()
{
    const FoodRecord fish = makeFoodRecord("Fish", "Cod", 18);
    const FoodRecord dairy = makeFoodRecord("Dairy", "Milk", 8);
    const FoodRecord meat = makeFoodRecord("Meat", "Beef", 25);

    // Without a table the new node is the table.
    QCOMPARE(appendFTNode(nullptr, &meat), 1);
    // With no node behind the head the new one goes behind the head.
    QCOMPARE(appendFTNode(headFTlist->next, &fish), 1);
    QCOMPARE(appendFTNode(headFTlist->next, &dairy), 1);
    QCOMPARE(dumpFoodTable(), QStringLiteral("Meat[Beef=25] Fish[Cod=18] Dairy[Milk=8]"));
    // Nodes behind the head are kept when no start is given.
    QCOMPARE(appendFTNode(nullptr, &fish), 1);
    QCOMPARE(dumpFoodTable(), QStringLiteral("Meat[Beef=25] Fish[Cod=18] Dairy[Milk=8] Fish[Cod=18]"));
    QCOMPARE(appendFTNode(headFTlist, nullptr), 0);
    QCOMPARE(m_trace->take(), QStringList());

    // A record field filled to its last byte is cut to 19 characters.
    FoodRecord full{};
    std::memset(full.ftype, 'T', sizeof full.ftype);
    std::memset(full.fname, 'n', sizeof full.fname);
    QCOMPARE(appendFTNode(headFTlist, &full), 1);
    QVERIFY(dumpFoodTable().endsWith(QString(19, 'T') + '[' + QString(19, 'n') + "=0]"));
}

void TestFoodTable::createListAppendsAtEnd()
{
    load(fixture("split_runs.txt"));
    const FoodRecord record = makeFoodRecord("ignored", "a4", 5.5);
    QCOMPARE(createList(headFTlist->fnlist, &record), 1);
    FNNode* added = foodNode(typeNode(0), 2);
    QVERIFY(added != nullptr);
    QCOMPARE(m_trace->take(), QStringList{QStringLiteral("createList:FN:a4 PGrams:5.500000")});
    QCOMPARE(dumpFoodTable(), QStringLiteral("A[a1=1;a3=4;a4=5.5] B[b1=2] A[a2=3]"));

    QCOMPARE(createList(nullptr, &record), 0);
    QCOMPARE(createList(headFTlist->fnlist, nullptr), 0);
    QCOMPARE(m_trace->take(), QStringList());
}

void TestFoodTable::lookup_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("food");
    QTest::addColumn<double>("grams");
    QTest::addColumn<QStringList>("trace");

    const QString meals = fixture("meat_fish_dairy.txt");
    QTest::newRow("unknown type") << meals << QByteArray("Poultry") << QByteArray("Beef") << 0.0 << QStringList();
    QTest::newRow("known type without the food") << meals << QByteArray("Meat") << QByteArray("Lamb") << 0.0
                                                 << lookupTypeLines("Meat", 0) + lookupFoodLines(0, 0, "Beef")
            + lookupFoodLines(0, 1, "Pork") + QStringList{lookupEndLine};
    QTest::newRow("food in first place") << meals << QByteArray("Meat") << QByteArray("Beef") << 25.0
                                         << lookupTypeLines("Meat", 0) + lookupFoodLines(0, 0, "Beef")
            + QStringList{lookupMatchLine("Beef", "25.000000")};
    QTest::newRow("food in second place") << meals << QByteArray("Meat") << QByteArray("Pork") << 27.5
                                          << lookupTypeLines("Meat", 0) + lookupFoodLines(0, 0, "Beef")
            + lookupFoodLines(0, 1, "Pork") + QStringList{lookupMatchLine("Pork", "27.500000")};
    QTest::newRow("last food of the last type")
        << meals << QByteArray("Dairy") << QByteArray("Milk") << 8.125
        << lookupTypeLines("Dairy", 2) + lookupFoodLines(2, 0, "Cheddar") + lookupFoodLines(2, 1, "Yogurt")
            + lookupFoodLines(2, 2, "Milk") + QStringList{lookupMatchLine("Milk", "8.125000")};
    QTest::newRow("prefix of a name") << meals << QByteArray("Fish") << QByteArray("Co") << 0.0
                                      << lookupTypeLines("Fish", 1) + lookupFoodLines(1, 0, "Cod")
            + QStringList{lookupEndLine};
    QTest::newRow("name in other case") << meals << QByteArray("Fish") << QByteArray("cod") << 0.0
                                        << lookupTypeLines("Fish", 1) + lookupFoodLines(1, 0, "Cod")
            + QStringList{lookupEndLine};
    QTest::newRow("name longer than any field")
        << meals << QByteArray("Fish") << QByteArray("Cod with a name of 30 letters") << 0.0
        << lookupTypeLines("Fish", 1) + lookupFoodLines(1, 0, "Cod") + QStringList{lookupEndLine};

    const QString split = fixture("split_runs.txt");
    QTest::newRow("food only in the second node of a type") << split << QByteArray("A") << QByteArray("a2") << 0.0
                                                            << lookupTypeLines("A", 0) + lookupFoodLines(0, 0, "a1")
            + lookupFoodLines(0, 1, "a3") + QStringList{lookupEndLine};
    QTest::newRow("food of a later run, kept in the first node")
        << split << QByteArray("A") << QByteArray("a3") << 4.0
        << lookupTypeLines("A", 0) + lookupFoodLines(0, 0, "a1") + lookupFoodLines(0, 1, "a3")
            + QStringList{lookupMatchLine("a3", "4.000000")};

    const QString cases = fixture("case_sensitive_types.txt");
    QTest::newRow("type in lower case") << cases << QByteArray("meat") << QByteArray("Beef") << 20.0
                                        << lookupTypeLines("meat", 1) + lookupFoodLines(1, 0, "Beef")
            + QStringList{lookupMatchLine("Beef", "20.000000")};
    QTest::newRow("type in a case of its own")
        << cases << QByteArray("mEAT") << QByteArray("Beef") << 0.0 << QStringList();

    QTest::newRow("two foods of the same name: the first counts")
        << fixture("duplicate_foods.txt") << QByteArray("Meat") << QByteArray("Beef") << 25.0
        << lookupTypeLines("Meat", 0) + lookupFoodLines(0, 0, "Beef")
            + QStringList{lookupMatchLine("Beef", "25.000000")};
    QTest::newRow("name with spaces around it")
        << fixture("names_with_spaces.txt") << QByteArray("Meat") << QByteArray("  Pork loin  ") << 27.0
        << lookupTypeLines("Meat", 0) + lookupFoodLines(0, 0, "Rib eye steak") + lookupFoodLines(0, 1, "  Pork loin  ")
            + QStringList{lookupMatchLine("  Pork loin  ", "27.000000")};
}

void TestFoodTable::lookup()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, food);
    QFETCH(double, grams);
    QFETCH(QStringList, trace);

    load(path);
    QCOMPARE(lookupProtein(type.constData(), food.constData()), grams);
    const QStringList actual = m_trace->take();
    QCOMPARE(actual, expandTrace(trace, actual));
}

void TestFoodTable::lookupFromNullNodes()
{
    QCOMPARE(lookupProtein("Meat", "Beef"), 0.0);
    QCOMPARE(lookupFType(nullptr, "Meat", "Beef"), 0.0);
    QCOMPARE(m_trace->take(), QStringList());
    QCOMPARE(lookupFName(nullptr, "Beef"), 0.0);
    QCOMPARE(m_trace->take(), QStringList{lookupEndLine});

    load(fixture("meat_fish_dairy.txt"));
    QCOMPARE(lookupProtein(nullptr, "Beef"), 0.0);
    QCOMPARE(m_trace->take(), QStringList());
    QCOMPARE(lookupProtein("Fish", nullptr), 0.0);
    const QStringList actual = m_trace->take();
    QCOMPARE(
        actual,
        expandTrace(lookupTypeLines("Fish", 1) + lookupFoodLines(1, 0, "Cod") + QStringList{lookupEndLine}, actual));
}

void TestFoodTable::enumeration_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("pairs");

    QTest::newRow("one type with one food") << fixture("one_pair.txt") << QStringList{"Fish/Cod/0", "Fish/Cod/0"};
    QTest::newRow("A (a1, a2), B (b1)") << fixture("two_types.txt")
                                        << QStringList{"A/a1/1", "A/a2/1", "B/b1/0", "B/b1/0"};
    QTest::newRow("type split into two nodes")
        << fixture("split_runs.txt") << QStringList{"A/a1/1", "A/a3/1", "B/b1/1", "A/a2/0", "A/a2/0"};
    QTest::newRow("names with spaces") << fixture("names_with_spaces.txt")
                                       << QStringList{"Meat/Rib eye steak/1", "Meat/  Pork loin  /1", "Meat/T bone/0"};
}

void TestFoodTable::enumeration()
{
    QFETCH(QString, path);
    QFETCH(QStringList, pairs);

    load(path);
    resetCursor();
    std::vector<OwnedFoodListItem> items;
    for (qsizetype i = 0; i < pairs.size(); ++i)
        items.push_back(nextFood());

    // Every text stays valid in its own buffer until the caller frees it.
    QStringList actual;
    for (const OwnedFoodListItem& item : items) {
        QVERIFY(item->ftype != nullptr && item->fname != nullptr);
        actual << QStringLiteral("%1/%2/%3")
                      .arg(QString::fromUtf8(item->ftype), QString::fromUtf8(item->fname))
                      .arg(item->more);
        for (const OwnedFoodListItem& other : items) {
            if (other != item)
                QVERIFY(other->ftype != item->ftype && other->fname != item->fname);
        }
    }
    QCOMPARE(actual, pairs);
}

void TestFoodTable::foodlistTrace()
{
    load(fixture("two_types.txt"));
    resetCursor();
    for (int call = 0; call < 4; ++call)
        nextFood();
    QStringList expected;
    for (int call = 0; call < 4; ++call)
        expected += foodlistPairLines;
    QCOMPARE(m_trace->take(), expected);
}

void TestFoodTable::foodlistWithEmptyCursor()
{
    load(fixture("two_types.txt"));
    const QStringList emptyLines = {QStringLiteral("interface: In the ELse statement() "),
                                    QStringLiteral("interface: returning from foodlist() ")};

    cursorFT = nullptr;
    cursorFN = nullptr;
    OwnedFoodListItem item = nextFood();
    QCOMPARE(item->ftype, "");
    QCOMPARE(item->fname, "");
    QCOMPARE(item->more, 0);
    QCOMPARE(m_trace->take(), emptyLines);

    // A type without a food to point at gives nothing to copy either.
    cursorFT = headFTlist;
    item = nextFood();
    QCOMPARE(item->ftype, "");
    QCOMPARE(item->more, 0);
    QCOMPARE(m_trace->take(), emptyLines);
}

void TestFoodTable::traceBatchHoldsLinesToItsEnd()
{
    load(fixture("two_types.txt"));
    resetCursor();
    beginFoodTableTraceBatch();
    nextFood();
    beginFoodTableTraceBatch(); // an inner batch ends nothing
    nextFood();
    endFoodTableTraceBatch();
    QCOMPARE(m_trace->take(), QStringList());
    endFoodTableTraceBatch();
    QCOMPARE(m_trace->take(), foodlistPairLines + foodlistPairLines);

    // After the batch each line goes out at once again, and an end without a
    // begin changes nothing.
    endFoodTableTraceBatch();
    nextFood();
    QCOMPARE(m_trace->take(), foodlistPairLines);
    {
        const FoodTableTraceBatch batch;
        nextFood();
    }
    QCOMPARE(m_trace->take(), foodlistPairLines);
}

// A burst far larger than one block leaves in order and whole, and a load
// gives the same lines inside a batch of the caller's as on its own.
void TestFoodTable::traceBatchKeepsLongBurstWhole()
{
    QByteArray table;
    for (int food = 0; food < 3000; ++food)
        table += "Type" + QByteArray::number(food / 300) + "\tFood " + QByteArray::number(food) + "\t1.5\n";
    const QString path = writeFile(table);
    QCOMPARE(parseDatafile(QFile::encodeName(path).constData()), 1);
    const QStringList alone = m_trace->take();
    QCOMPARE(alone.size(), 1 + 2 + 10 * 299 * 3);
    {
        const FoodTableTraceBatch batch;
        QCOMPARE(parseDatafile(QFile::encodeName(path).constData()), 1);
    }
    const QStringList batched = m_trace->take();
    QCOMPARE(batched.size(), alone.size());
    // The addresses differ from load to load; the rest of each line may not.
    static const QRegularExpression address(QStringLiteral("[0-9a-f]+ $"));
    for (qsizetype line = 0; line < alone.size(); ++line)
        QCOMPARE(QString(batched[line]).remove(address), QString(alone[line]).remove(address));

    resetCursor();
    {
        const FoodTableTraceBatch batch;
        for (int food = 0; food < 3000; ++food)
            nextFood();
    }
    const QStringList enumerated = m_trace->take();
    QCOMPARE(enumerated.size(), 3000 * foodlistPairLines.size());
    for (qsizetype line = 0; line < enumerated.size(); ++line)
        QCOMPARE(enumerated[line], foodlistPairLines[line % foodlistPairLines.size()]);
}

QTEST_APPLESS_MAIN(TestFoodTable)
#include "tst_foodtable.moc"

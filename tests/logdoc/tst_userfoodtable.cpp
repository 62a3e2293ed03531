#include "app/UserFoodCommands.h"
#include "foodtable/FoodTable.h"
#include "foodtable/ServingWeights.h"
#include "foodtable/UserFoods.h"
#include "log/FoodInfo.h"
#include "log/VoskelDoc.h"
#include "platform/ui/MessageBox.h"
#include "res/resource.h"
#include "tests/support/DataHome.h"
#include "tests/support/Datafile.h"
#include "tests/support/DocumentTestAccess.h"
#include "tests/support/Files.h"
#include "tests/support/FixedClock.h"
#include "tests/support/FoodTableTrace.h"
#include "tests/support/LogDocument.h"
#include "tests/support/Prompts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const COleDateTime kNow(2026, 12, 22, 14, 30, 0);
const QByteArray kShippedTable("Meat\tBeef 3oz\t22.5\nFish\tSalmon 3oz\t19.9\n");

QLineEdit* lineEdit(CDialog& d, int id) { return qobject_cast<QLineEdit*>(d.GetDlgItem(id)); }
QPushButton* button(CDialog& d, int id) { return qobject_cast<QPushButton*>(d.GetDlgItem(id)); }

void typeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

struct NewFood {
    QString type, name, grams;
    QString servingGrams = {}; // left empty when empty
};

// Runs Intake > New Food: the first run of the dialog enters food and presses
// OK; a run offered again (the food could not be saved) is cancelled, after
// what it showed has been written down in `offeredAgain`.
void addOwnFood(UserFoodCommands& foods, const NewFood& food, QStringList* offeredAgain = nullptr)
{
    int run = 0;
    CDialog::setModalDriver([&](CDialog& d) {
        if (run++ > 0) {
            if (offeredAgain) {
                *offeredAgain << qobject_cast<QComboBox*>(d.GetDlgItem(IDC_NEWFOOD_TYPE))->currentText()
                              << lineEdit(d, IDC_NEWFOOD_NAME)->text() << lineEdit(d, IDC_NEWFOOD_GRAMS)->text();
            }
            QTest::mouseClick(button(d, IDCANCEL), Qt::LeftButton);
            return;
        }
        typeInto(qobject_cast<QComboBox*>(d.GetDlgItem(IDC_NEWFOOD_TYPE))->lineEdit(), food.type);
        typeInto(lineEdit(d, IDC_NEWFOOD_NAME), food.name);
        typeInto(lineEdit(d, IDC_NEWFOOD_GRAMS), food.grams);
        typeInto(lineEdit(d, IDC_NEWFOOD_SERVINGGRAMS), food.servingGrams);
        QTest::mouseClick(button(d, IDOK), Qt::LeftButton);
    });
    foods.OnNewFood();
    CDialog::setModalDriver({});
}

// One line per type of the Food Eaten tree: "Type: food, food".
QStringList foodEatenTree(CVoskelDoc& doc)
{
    QStringList lines;
    CDialog::setModalDriver([&](CDialog& d) {
        auto* tree = qobject_cast<QTreeWidget*>(d.GetDlgItem(IDC_FOODTREE));
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QStringList foods;
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                foods << tree->topLevelItem(i)->child(j)->text(0);
            lines << tree->topLevelItem(i)->text(0) + ": " + foods.join(", ");
        }
        QTest::keyClick(d.window(), Qt::Key_Escape);
    });
    doc.OnFoodEaten();
    CDialog::setModalDriver({});
    return lines;
}

// Intake > Food Eaten with a food of the tree and two servings.
void logFood(CVoskelDoc& doc, const QString& type, const QString& food)
{
    CDialog::setModalDriver([&](CDialog& d) {
        auto* tree = qobject_cast<QTreeWidget*>(d.GetDlgItem(IDC_FOODTREE));
        const auto found = tree->findItems(food, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(found.size() == 1 && found.first()->parent()->text(0) == type);
        tree->setCurrentItem(found.first());
        typeInto(lineEdit(d, IDC_SERVINGS), "2");
        QTest::mouseClick(button(d, IDOK), Qt::LeftButton);
    });
    doc.OnFoodEaten();
    CDialog::setModalDriver({});
}

// Intake > My Foods: selects `row`, presses Remove, and closes the window.
QStringList removeOwnFood(UserFoodCommands& foods, CVoskelDoc& doc, int row)
{
    QStringList shown;
    CDialog::setModalDriver([&](CDialog& d) {
        auto* list = qobject_cast<QListWidget*>(d.GetDlgItem(IDC_MYFOODS_LIST));
        list->setCurrentRow(row);
        QTest::mouseClick(button(d, IDC_MYFOODS_REMOVE), Qt::LeftButton);
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        QTest::mouseClick(button(d, IDCANCEL), Qt::LeftButton);
    });
    foods.OnMyFoods(&doc);
    CDialog::setModalDriver({});
    return shown;
}

// The trace that loading the file at path alone as the food table writes;
// the table is freed again, so call it before making a document.
QStringList traceOfLoading(const QString& path)
{
    TraceCapture capture;
    loadFoodTable(path);
    freeFoodTable();
    return withoutAddresses(capture.take());
}

// A new document and the user's own foods read after it, as the next start of
// the program makes them, and their trace.
std::unique_ptr<CVoskelDoc> startAgain(std::unique_ptr<UserFoodCommands>& foods, QStringList* trace = nullptr)
{
    freeFoodTable();
    TraceCapture capture;
    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    foods = std::make_unique<UserFoodCommands>();
    foods->load();
    if (trace)
        *trace = withoutAddresses(capture.take());
    return doc;
}

} // namespace

class TestUserFoodTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newFoodIsSavedAndReadAtTheNextStart();
    void servingWeightsAreKeptBesideTheTables();
    void removedFoodLeavesLoggedEntriesAsTheyWere();
    void damagedTableIsReadAsFarAsItGoesAndKeptAside_data();
    void damagedTableIsReadAsFarAsItGoesAndKeptAside();
    void tableChangedSinceItWasReadIsNotWrittenOver();
    void relativeDataHomeIsNotOne();
    void whatIsNotAFileIsLeftAlone_data();
    void whatIsNotAFileIsLeftAlone();

private:
    std::unique_ptr<IsolatedDataHome> m_dataHome;
    std::unique_ptr<SilencedTrace> m_trace;
    FixedClock m_clock{kNow};
    QStringList m_messages;
    QList<int> m_answers;
    QString m_keep; // a file that must stay as it is
};

void TestUserFoodTable::initTestCase()
{
    registerLogClasses();
    writeDatafile(kShippedTable);
}

void TestUserFoodTable::init()
{
    m_trace = std::make_unique<SilencedTrace>();
    m_dataHome = std::make_unique<IsolatedDataHome>();
    m_clock.restore();
    m_messages.clear();
    m_answers.clear();
    m_keep.clear();
    setMessageBoxHandler(recordingMessageHandler(m_messages, m_answers, IDYES));
}

void TestUserFoodTable::cleanup()
{
    setMessageBoxHandler({});
    CDialog::setModalDriver({});
    freeFoodTable();
    m_dataHome.reset();
    m_trace.reset();
}

// Without a table of the user's a start reads "datafile" alone and says
// nothing more; a new food makes the folder and the table, joins the Food
// Eaten tree at once, and the next start reads it with the trace lines of the
// shipped table, right after them.
void TestUserFoodTable::newFoodIsSavedAndReadAtTheNextStart()
{
    const QString table = m_dataHome->userFoodTable();
    const QStringList shippedTrace = traceOfLoading(QStringLiteral("datafile"));
    QStringList firstTrace;
    std::unique_ptr<UserFoodCommands> foods;
    std::unique_ptr<CVoskelDoc> doc = startAgain(foods, &firstTrace);
    QCOMPARE(firstTrace, shippedTrace);
    QVERIFY(!QFileInfo::exists(QFileInfo(table).path()));

    addOwnFood(*foods, {"Nuts", "Cashews 1oz", "5.1"});
    addOwnFood(*foods, {"Meat", "Bison 3oz", "24"});
    addOwnFood(*foods, {"Nuts", "Pecans 1oz", "2.6"});
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(readFile(table), QByteArray("Nuts\tCashews 1oz\t5.1\nNuts\tPecans 1oz\t2.6\nMeat\tBison 3oz\t24\n"));
    // Written whole, beside nothing else.
    QCOMPARE(QDir(QFileInfo(table).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"datafile"});
    QCOMPARE(foodEatenTree(*doc),
             (QStringList{"Meat: Beef 3oz, Bison 3oz", "Fish: Salmon 3oz", "Nuts: Cashews 1oz, Pecans 1oz"}));
    logFood(*doc, "Nuts", "Cashews 1oz");
    QCOMPARE(doc->GetEntries()->GetCount(), std::size_t(1));
    QCOMPARE(doc->GetEntries()->GetHead()->GetProteinGrams(), 2 * 5.1);

    doc.reset();
    const QStringList expected = shippedTrace + traceOfLoading(table);
    QStringList trace;
    doc = startAgain(foods, &trace);
    QCOMPARE(trace, expected);
    QCOMPARE(foods->table().foods().size(), std::size_t(3));
    QCOMPARE(lookupProtein("Meat", "Bison 3oz"), 24.0);
    QCOMPARE(foodEatenTree(*doc),
             (QStringList{"Meat: Beef 3oz, Bison 3oz", "Fish: Salmon 3oz", "Nuts: Cashews 1oz, Pecans 1oz"}));
}

// The shipped table's weights come from "datafile.servings" beside it; the
// user's foods' from their own "datafile.servings", which New Food and My
// Foods keep, while the user's table stays in the format every copy reads.
void TestUserFoodTable::servingWeightsAreKeptBesideTheTables()
{
    writeFile("datafile.servings", "Meat\tBeef 3oz\t85\nbroken line\nFish\tSalmon 3oz\tlots\n");
    const QString table = m_dataHome->userFoodTable();
    std::unique_ptr<UserFoodCommands> foods;
    std::unique_ptr<CVoskelDoc> doc = startAgain(foods);
    QCOMPARE(servingWeights().grams("Meat", "Beef 3oz"), std::optional<double>(85.0));
    QCOMPARE(servingWeights().grams("Fish", "Salmon 3oz"), std::nullopt);

    addOwnFood(*foods, {"Nuts", "Cashews 1oz", "5.1", "28.35"});
    addOwnFood(*foods, {"Nuts", "Pecans 1oz", "2.6"});
    addOwnFood(*foods, {"Meat", "Bison 3oz", "24", "85"});
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(readFile(table), QByteArray("Nuts\tCashews 1oz\t5.1\nNuts\tPecans 1oz\t2.6\nMeat\tBison 3oz\t24\n"));
    QCOMPARE(readFile(table + ".servings"), QByteArray("Nuts\tCashews 1oz\t28.35\nMeat\tBison 3oz\t85\n"));
    QCOMPARE(servingWeights().grams("Nuts", "Cashews 1oz"), std::optional<double>(28.35));

    doc.reset();
    servingWeights().clear();
    doc = startAgain(foods);
    QCOMPARE(servingWeights().grams("Meat", "Bison 3oz"), std::optional<double>(85.0));
    QCOMPARE(servingWeights().grams("Meat", "Beef 3oz"), std::optional<double>(85.0));
    QCOMPARE(servingWeights().grams("Nuts", "Pecans 1oz"), std::nullopt);

    m_answers = {IDYES};
    removeOwnFood(*foods, *doc, 0); // Cashews
    QCOMPARE(readFile(table + ".servings"), QByteArray("Meat\tBison 3oz\t85\n"));
    QCOMPARE(servingWeights().grams("Nuts", "Cashews 1oz"), std::nullopt);
    QFile::remove("datafile.servings");

    // A weight that cannot be saved adds neither it nor the food, and says why.
    QFile::remove(table + ".servings");
    QVERIFY(QDir().mkpath(table + ".servings"));
    const QByteArray before = readFile(table);
    QStringList offered;
    addOwnFood(*foods, {"Nuts", "Almonds 1oz", "6", "28"}, &offered);
    QCOMPARE(m_messages.size(), 2); // the question of the removal, then this
    QCOMPARE(m_messages.last(),
             "Cannot save your foods' serving weights in \"" + table
                 + ".servings\": it is a folder, not a food table. The food has not been added.");
    QCOMPARE(offered, (QStringList{"Nuts", "Almonds 1oz", "6"}));
    QCOMPARE(readFile(table), before);
    QVERIFY(!isInFoodTable("Nuts", "Almonds 1oz"));
    QCOMPARE(servingWeights().grams("Nuts", "Almonds 1oz"), std::nullopt);
    QVERIFY(QDir(table + ".servings").removeRecursively());

    // A second copy that read the table before this one changed it keeps
    // its hands off both files.
    UserFoodTable other;
    other.load(table);
    addOwnFood(*foods, {"Nuts", "Almonds 1oz", "6", "28"});
    const QByteArray weights = readFile(table + ".servings");
    QCOMPARE(weights, QByteArray("Nuts\tAlmonds 1oz\t28\nMeat\tBison 3oz\t85\n"));
    FoodRecord walnuts{};
    std::strcpy(walnuts.ftype, "Nuts");
    std::strcpy(walnuts.fname, "Walnuts 1oz");
    walnuts.pgrams = 4.3;
    const UserFoodTable::Outcome outcome = other.add(walnuts, 28.0);
    QVERIFY(!outcome.done);
    QVERIFY(QString::fromStdString(outcome.message).contains("it has been changed since Voskel read it"));
    QCOMPARE(readFile(table + ".servings"), weights);
}

// My Foods takes a food out of the table and the file after asking; an entry
// logged with it keeps its food and grams, and the Food Eaten dialog no
// longer offers it. With the last food the file goes too.
void TestUserFoodTable::removedFoodLeavesLoggedEntriesAsTheyWere()
{
    const QString table = m_dataHome->userFoodTable();
    std::unique_ptr<UserFoodCommands> foods;
    std::unique_ptr<CVoskelDoc> doc = startAgain(foods);
    addOwnFood(*foods, {"Nuts", "Cashews 1oz", "5.1"});
    addOwnFood(*foods, {"Nuts", "Pecans 1oz", "2.6"});
    logFood(*doc, "Nuts", "Cashews 1oz");
    QCOMPARE(DocumentTestAccess::foodEatenDialog(*doc).m_foodName, CString("Cashews 1oz"));

    m_answers = {IDYES};
    QCOMPARE(removeOwnFood(*foods, *doc, 0), QStringList{"Nuts: Pecans 1oz, 2.6 g per serving"});
    QCOMPARE(m_messages,
             QStringList{"Remove \"Cashews 1oz\" (Nuts) from your foods?\n\n"
                         "Entries already logged keep their protein grams."});
    QCOMPARE(readFile(table), QByteArray("Nuts\tPecans 1oz\t2.6\n"));
    QCOMPARE(lookupProtein("Nuts", "Cashews 1oz"), 0.0);
    const CFoodInfo* logged = doc->GetEntries()->GetHead();
    QCOMPARE(logged->GetFoodName(), CString("Cashews 1oz"));
    QCOMPARE(logged->GetProteinGrams(), 2 * 5.1);
    QCOMPARE(DocumentTestAccess::foodEatenDialog(*doc).m_foodName, CString());
    QCOMPARE(DocumentTestAccess::foodEatenDialog(*doc).m_gramsPerServing, 0.0);
    QCOMPARE(foodEatenTree(*doc), (QStringList{"Meat: Beef 3oz", "Fish: Salmon 3oz", "Nuts: Pecans 1oz"}));

    m_messages.clear();
    QCOMPARE(removeOwnFood(*foods, *doc, 0), QStringList());
    QVERIFY(!QFileInfo::exists(table));
    QCOMPARE(foodEatenTree(*doc), (QStringList{"Meat: Beef 3oz", "Fish: Salmon 3oz"}));
    doc.reset();
    const QStringList expected = traceOfLoading(QStringLiteral("datafile"));
    QStringList trace;
    doc = startAgain(foods, &trace);
    QCOMPARE(trace, expected);
}

void TestUserFoodTable::damagedTableIsReadAsFarAsItGoesAndKeptAside_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("a file") << false;
    QTest::newRow("a link to a file elsewhere") << true;
}

// Lines of the user's table that cannot be read are skipped with the trace
// lines the shipped table gets, and the start goes on. Before the table is
// first written again, the file as it was is kept aside (the file a link
// names, for a link), and the user is told.
void TestUserFoodTable::damagedTableIsReadAsFarAsItGoesAndKeptAside()
{
    QFETCH(bool, throughLink);
    const QString table = m_dataHome->userFoodTable();
    QVERIFY(QDir().mkpath(QFileInfo(table).path()));
    const QByteArray damaged = QByteArray("Nuts\tCashews 1oz\t5.1\nNuts\tPecans 1oz\ttwo\n\xff\xfe") + '\0'
        + QByteArray("garbage\nFish\tCod 3oz\t19\n");
    const QString real = throughLink ? m_dataHome->path() + "/dotfiles-foods" : table;
    writeFile(real, damaged);
    if (throughLink)
        QVERIFY(QFile::link(real, table));
    QStringList trace;
    std::unique_ptr<UserFoodCommands> foods;
    std::unique_ptr<CVoskelDoc> doc = startAgain(foods, &trace);
    QVERIFY(trace.contains("parser: line 2 skipped: grams is not a number"));
    QVERIFY(trace.contains("parser: line 3 skipped: line contains a zero byte"));
    QCOMPARE(foodEatenTree(*doc), (QStringList{"Meat: Beef 3oz", "Fish: Cod 3oz, Salmon 3oz", "Nuts: Cashews 1oz"}));

    addOwnFood(*foods, {"Nuts", "Walnuts 1oz", "4.3"});
    QCOMPARE(m_messages,
             QStringList{"Some lines of your food table \"" + table
                         + "\" could not be read when Voskel "
                           "started. The file as it was is kept as \""
                         + table + ".damaged\"."});
    QCOMPARE(readFile(table + ".damaged"), damaged);
    QCOMPARE(readFile(real), QByteArray("Nuts\tCashews 1oz\t5.1\nNuts\tWalnuts 1oz\t4.3\nFish\tCod 3oz\t19\n"));
    QCOMPARE(QFileInfo(table).isSymLink(), throughLink);

    // Once kept, the rest of the run writes the table alone.
    m_messages.clear();
    addOwnFood(*foods, {"Nuts", "Pecans 1oz", "2.6"});
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(QDir(QFileInfo(table).path()).entryList(QDir::Files), (QStringList{"datafile", "datafile.damaged"}));
}

// Another Voskel, or an editor, wrote the table after this one read it: a new
// food is refused rather than written over the foods this one never saw.
void TestUserFoodTable::tableChangedSinceItWasReadIsNotWrittenOver()
{
    const QString table = m_dataHome->userFoodTable();
    std::unique_ptr<UserFoodCommands> foods;
    std::unique_ptr<CVoskelDoc> doc = startAgain(foods);
    addOwnFood(*foods, {"Nuts", "Cashews 1oz", "5.1"});
    QVERIFY(m_messages.isEmpty());
    const QByteArray other("Nuts\tCashews 1oz\t5.1\nNuts\tHazelnuts 1oz\t4.2\n");
    writeFile(table, other);

    addOwnFood(*foods, {"Nuts", "Pecans 1oz", "2.6"});
    QCOMPARE(m_messages,
             QStringList{"Cannot save your foods in \"" + table
                         + "\": it has been changed since Voskel "
                           "read it; start Voskel again to see the foods it now holds. The food has not "
                           "been added."});
    QCOMPARE(readFile(table), other);
    m_messages.clear();
    m_answers = {IDYES};
    removeOwnFood(*foods, *doc, 0);
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(readFile(table), other);

    doc = startAgain(foods);
    QCOMPARE(foodEatenTree(*doc).last(), QString("Nuts: Cashews 1oz, Hazelnuts 1oz"));
}

void TestUserFoodTable::relativeDataHomeIsNotOne()
{
    qputenv("XDG_DATA_HOME", "relative/data");
    QCOMPARE(UserFoodTable::defaultPath(), QDir::homePath() + "/.local/share/voskel/datafile");
}

void TestUserFoodTable::whatIsNotAFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder"
                              << "it is a folder, not a food table";
    QTest::newRow("a FIFO") << "fifo"
                            << "it is a pipe, not a food table";
    QTest::newRow("a link to a device") << "device"
                                        << "it is a device, not a food table";
    QTest::newRow("a data home that is a file") << "file home"
                                                << "its folder cannot be made (Not a directory)";
}

// The table's place holds something that is not a table file: the start is
// neither stopped nor held up, and a new food is refused with the reason, is
// offered again as it was typed, and leaves that thing as it was.
void TestUserFoodTable::whatIsNotAFileIsLeftAlone()
{
    QFETCH(QString, what);
    QFETCH(QString, reason);
    QString table = m_dataHome->userFoodTable();
    QVERIFY(QDir().mkpath(QFileInfo(table).path()));
    const QByteArray name = QFile::encodeName(table);
    if (what == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(table));
    } else if (what == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(name.constData(), 0600), 0);
    } else if (what == QLatin1String("device")) {
        QCOMPARE(symlink("/dev/null", name.constData()), 0);
    } else {
        writeFile(m_dataHome->path() + "/plain", "not a folder");
        m_keep = m_dataHome->path() + "/plain";
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome->path() + "/plain"));
        table = m_dataHome->path() + "/plain/voskel/datafile";
    }
    struct stat before {};
    stat(name.constData(), &before);
    std::unique_ptr<UserFoodCommands> foods;
    std::unique_ptr<CVoskelDoc> doc = startAgain(foods);
    QCOMPARE(foodEatenTree(*doc), (QStringList{"Meat: Beef 3oz", "Fish: Salmon 3oz"}));

    QStringList offeredAgain;
    addOwnFood(*foods, {"Nuts", "Cashews 1oz", "5.1"}, &offeredAgain);
    QCOMPARE(m_messages,
             QStringList{"Cannot save your foods in \"" + table + "\": " + reason + ". The food has not been added."});
    QCOMPARE(offeredAgain, (QStringList{"Nuts", "Cashews 1oz", "5.1"}));
    QCOMPARE(lookupProtein("Nuts", "Cashews 1oz"), 0.0);
    QVERIFY(foods->table().foods().empty());
    struct stat after {};
    stat(name.constData(), &after);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_rdev, before.st_rdev);
    if (!m_keep.isEmpty())
        QCOMPARE(readFile(m_keep), QByteArray("not a folder"));
}

QTEST_MAIN(TestUserFoodTable)
#include "tst_userfoodtable.moc"

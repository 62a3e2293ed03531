/*
 * Checks the short list of recently eaten foods that RecentIntakes draws from a log held newest
 * first. Logs and expected lists are written as tab-separated rows: one path turns rows into
 * entries, the other turns the resulting items back into rows, so a test compares two lists of
 * text. One test feeds set logs to a new object. The other keeps one object through a long run of
 * random changes and compares it with an object built afresh, which serves as the reference.
 */
#include "log/RecentIntakes.h"

#include <QRandomGenerator>
#include <QTest>

#include <charconv>
#include <cstdlib>

namespace {

// "type\tname\tservings[\tgrams]" for each entry or item, the head first.
using Rows = QList<QByteArray>;

// A row without a fourth field gets 1 gram. The date is the same for every entry, so the place in
// the list is what makes one newer than another. strtod also reads "-0" and "nan".
CFoodInfo entryOf(const QByteArray& row)
{
    const QList<QByteArray> fields = row.split('\t');
    const double grams = fields.size() > 3 ? std::strtod(fields[3].constData(), nullptr) : 1.0;
    return CFoodInfo(fields[1].toStdString(), fields[0].toStdString(), COleDateTime(46000.5),
                     std::strtod(fields[2].constData(), nullptr), grams);
}

void fill(CObList<CFoodInfo>& list, const Rows& headFirst)
{
    for (const QByteArray& row : headFirst)
        list.AddTail(std::make_unique<CFoodInfo>(entryOf(row)));
}

// The shortest text that reads back as the same double: "-0", "nan", "19.9".
QByteArray number(double value)
{
    char text[32];
    // to_chars writes no terminating zero, so the length comes from the end pointer it returns.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return QByteArray(text, end - text);
}

Rows rowsOf(const std::vector<RecentIntakes::Item>& items, bool withGrams)
{
    Rows rows;
    for (const RecentIntakes::Item& item : items) {
        QByteArray row = QByteArray::fromStdString(item.foodType) + '\t' + QByteArray::fromStdString(item.foodName)
            + '\t' + number(item.servings);
        if (withGrams)
            row += '\t' + number(item.proteinGrams);
        rows << row;
    }
    return rows;
}

} // namespace

class TestRecentIntakes : public QObject {
    Q_OBJECT
private slots:
    void itemsOfALog_data();
    void itemsOfALog();
    void followsChangesAsAFreshReadingWould();
};

void TestRecentIntakes::itemsOfALog_data()
{
    QTest::addColumn<Rows>("entries");
    QTest::addColumn<Rows>("items");
    QTest::newRow("empty log") << Rows{} << Rows{};
    QTest::newRow("one entry") << Rows{"Meat\tBeef\t2\t45"} << Rows{"Meat\tBeef\t2\t45"};
    // The newest entry of a repeated food speaks for it, its grams included.
    QTest::newRow("repeats collapse, the newest first")
        << Rows{"Meat\tBeef\t2\t44", "Fish\tSalmon\t1\t19.9", "Meat\tBeef\t2\t45"}
        << Rows{"Meat\tBeef\t2\t44", "Fish\tSalmon\t1\t19.9"};
    QTest::newRow("other servings, another item")
        << Rows{"Meat\tBeef\t2\t45", "Meat\tBeef\t1.5\t33.75"} << Rows{"Meat\tBeef\t2\t45", "Meat\tBeef\t1.5\t33.75"};
    QTest::newRow("same name, other type")
        << Rows{"Dairy\tMilk\t1", "Soy\tMilk\t1"} << Rows{"Dairy\tMilk\t1", "Soy\tMilk\t1"};
    // Both show as "Käse": the bytes tell them apart.
    QTest::newRow("Latin-1 and UTF-8 of one name")
        << Rows{"Dairy\tK\xe4se\t1", "Dairy\tK\xc3\xa4se\t1"} << Rows{"Dairy\tK\xe4se\t1", "Dairy\tK\xc3\xa4se\t1"};
    QTest::newRow("a name that is a prefix of another")
        << Rows{"Meat\tBeef\t1", "Meat\tBeef 3oz\t1"} << Rows{"Meat\tBeef\t1", "Meat\tBeef 3oz\t1"};
    QTest::newRow("0 and -0 servings are one") << Rows{"Meat\tBeef\t-0", "Meat\tBeef\t0"} << Rows{"Meat\tBeef\t-0"};
    QTest::newRow("servings not a number are one")
        << Rows{"Meat\tBeef\tnan", "Meat\tBeef\tnan"} << Rows{"Meat\tBeef\tnan"};
    // Food 1 stands at the head and is the newest, so Food 10 and Food 11 are the two that fall
    // off.
    Rows eleven, nine;
    for (int i = 1; i <= 11; ++i) {
        eleven << "Meat\tFood " + QByteArray::number(i) + "\t1";
        if (i <= 9)
            nine << eleven.last();
    }
    QTest::newRow("nine at the most") << eleven << nine;
    // The second food comes after 1000 repeats, so a reading that gave up after a set number of
    // entries would miss it.
    Rows oneFoodThenAnother(1000, "Meat\tBeef\t2");
    oneFoodThenAnother << "Fish\tSalmon\t1";
    QTest::newRow("a thousand of one food, then another")
        << oneFoodThenAnother << Rows{"Meat\tBeef\t2", "Fish\tSalmon\t1"};
}

void TestRecentIntakes::itemsOfALog()
{
    QFETCH(Rows, entries);
    QFETCH(Rows, items);
    CObList<CFoodInfo> list;
    fill(list, entries);
    RecentIntakes recent;
    // Three tabs in the first expected item mean that the rows name grams. Emptiness is tested
    // first because first() needs an element.
    const bool withGrams = !items.isEmpty() && items.first().count('\t') == 3;
    QCOMPARE(rowsOf(recent.of(list), withGrams), items);
}

// Whatever happens to the log, the items kept are those a fresh reading of
// the entries gives: after additions at the head (followed), removals and
// additions elsewhere (read again) and an entry changed in place (told).
void TestRecentIntakes::followsChangesAsAFreshReadingWould()
{
    // The seed is constant, so a step reported as failing comes back in the next run.
    QRandomGenerator random(20261222);
    CObList<CFoodInfo> list;
    RecentIntakes followed;
    const auto foodOf = [&random] {
        // 12 names with 1 or 2 servings make 24 possible items: enough to overflow nine, few
        // enough to repeat often, while the grams of a repeat vary from 0 to 99.
        return "Meat\tFood " + QByteArray::number(random.bounded(12)) + '\t' + QByteArray::number(random.bounded(1, 3))
            + '\t' + QByteArray::number(random.bounded(100));
    };
    for (int step = 0; step < 2000; ++step) {
        const int what = random.bounded(10);
        if (what < 7 || list.IsEmpty()) {
            // The question is put before the entry goes in and its answer handed over afterwards;
            // asked later, it would be about a list that already holds the new entry.
            const bool inStep = followed.inStep(list);
            list.AddHead(std::make_unique<CFoodInfo>(entryOf(foodOf())));
            followed.addedAtHead(list, inStep);
        } else if (what == 7) {
            list.RemoveAt(static_cast<std::size_t>(random.bounded(static_cast<int>(list.GetCount()))));
        } else if (what == 8) {
            list.InsertAt(static_cast<std::size_t>(random.bounded(static_cast<int>(list.GetCount()) + 1)),
                          std::make_unique<CFoodInfo>(entryOf(foodOf())));
        } else {
            const CFoodInfo other = entryOf(foodOf());
            // Update() goes through the entry's pointer and leaves the list itself alone, so
            // changedInPlace() has to pass the news on.
            list.GetAt(static_cast<std::size_t>(random.bounded(static_cast<int>(list.GetCount()))))
                ->Update(other.GetFoodName(), other.GetFoodType(), other.GetDate(), other.GetServings(),
                         other.GetProteinGrams());
            followed.changedInPlace();
        }
        RecentIntakes fresh;
        const Rows expected = rowsOf(fresh.of(list), true);
        // Reading in about one step of three lets several changes pile up between readings; the
        // last step is compared regardless.
        if (random.bounded(3) == 0 || step == 1999) {
            const Rows got = rowsOf(followed.of(list), true);
            if (got != expected)
                QFAIL(qPrintable(QString("out of step after step %1 (%2)").arg(step).arg(what)));
        }
    }
}

QTEST_GUILESS_MAIN(TestRecentIntakes)
#include "tst_recentintakes.moc"

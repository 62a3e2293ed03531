#include "bench/BenchData.h"

#include "foodtable/FoodTable.h"
#include "log/FoodInfo.h"
#include "log/VoskelDoc.h"
#include "platform/core/Clock.h"
#include "platform/ui/MessageBox.h"
#include "res/resource.h"
#include "tests/support/DocumentTestAccess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

const COleDateTime kBenchNow(2026, 12, 22, 14, 30, 0);

namespace {

const char* const kFoods[] = {"Beef 3oz",    "Pork 3oz",    "Chicken 3oz", "Salmon 3oz",   "Cod 3oz",    "Tuna 3oz",
                              "Cheddar 1oz", "Milk 1cup",   "Yogurt 1cup", "Egg",          "Tofu 3oz",   "Lentils 1cup",
                              "Beans 1cup",  "Peanuts 1oz", "Almonds 1oz", "Bread 1slice", "Rice 1cup",  "Oats 1cup",
                              "Turkey 3oz",  "Shrimp 3oz",  "Lamb 3oz",    "Ham 3oz",      "Quinoa 1cup"};
const char* const kTypes[] = {"Meat", "Fish", "Dairy", "Vegetable", "Grain", "Nuts"};

} // namespace

QByteArray foodTableText(int foods, int types)
{
    QByteArray text;
    text.reserve(static_cast<qsizetype>(foods) * 32);
    std::mt19937 random(42);
    const int perType = (foods + types - 1) / types;
    int written = 0;
    for (int type = 0; type < types && written < foods; ++type) {
        // Distinct names in shuffled order: "F<number>" fits the 19 characters.
        std::vector<int> order(static_cast<std::size_t>(perType));
        for (int i = 0; i < perType; ++i)
            order[static_cast<std::size_t>(i)] = i;
        std::shuffle(order.begin(), order.end(), random);
        for (int i = 0; i < perType && written < foods; ++i, ++written) {
            char line[96];
            const int length = std::snprintf(line, sizeof line, "Type%d\tFood %d-%d\t%d.%d\n", type, type,
                                             order[static_cast<std::size_t>(i)], 1 + i % 40, i % 10);
            text.append(line, length);
        }
    }
    return text;
}

bool writeBytes(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

void fillBenchLog(CVoskelDoc& doc, int entries)
{
    doc.DeleteContents();
    constexpr int foodCount = static_cast<int>(std::size(kFoods));
    // The entries of a food share its texts, as those of a log read from a file do.
    std::vector<SharedText> names;
    std::vector<SharedText> types;
    for (const char* name : kFoods)
        names.emplace_back(name);
    for (const char* type : kTypes)
        types.emplace_back(type);
    std::vector<CFoodInfo> log;
    log.reserve(std::size_t(entries));
    for (int i = 0; i < entries; ++i) {
        const double servings = 1.0 + (i % 8) * 0.25;
        // The oldest entry alone is older than 40 days, so no other entry has its row texts.
        const COleDateTime date(i == 0 ? kBenchNow.m_dt - 44.5 : kBenchNow.m_dt - (i % 4000) / 100.0);
        log.emplace_back(names[std::size_t(i % foodCount)], types[std::size_t(i % 6)], date, servings,
                         servings * (5.0 + i % 20));
    }
    // Read as a log file brings them, the newest at the head.
    std::reverse(log.begin(), log.end());
    DocumentTestAccess::setMarker(doc, 49);
    DocumentTestAccess::read(doc, log);
    doc.SetBudget(120.0);
    doc.RecalcTotals();
    doc.SetModifiedFlag(TRUE);
}

struct BenchFolder::Private {
    QTemporaryDir dir;
    FILE* devNull = nullptr;
    std::unique_ptr<CVoskelDoc> document;
};

BenchFolder::BenchFolder() : d(std::make_unique<Private>())
{
    if (!d->dir.isValid()) {
        std::fprintf(stderr, "bench: no temporary folder\n");
        std::exit(1);
    }
    QDir::setCurrent(d->dir.path());
    // Recovery files go here unless the run names a folder (on the disk a
    // user's home is on, say).
    if (qEnvironmentVariableIsEmpty("VOSKEL_BENCH_STATE_HOME"))
        qputenv("XDG_STATE_HOME", QFile::encodeName(d->dir.path() + QStringLiteral("/state")));
    else
        qputenv("XDG_STATE_HOME", qgetenv("VOSKEL_BENCH_STATE_HOME"));
    registerLogClasses();
    d->devNull = std::fopen("/dev/null", "w");
    setFoodTableTrace(d->devNull);
    Clock::setFixed(kBenchNow);
    setMessageBoxHandler([](const CString& text, unsigned) {
        std::fprintf(stderr, "bench: %s\n", text.c_str());
        return IDOK;
    });
    if (!writeBytes(path("datafile"), "Meat\tBeef 3oz\t22.5\n")) {
        std::fprintf(stderr, "bench: cannot write the datafile\n");
        std::exit(1);
    }
}

BenchFolder::~BenchFolder()
{
    d->document.reset();
    freeFoodTable();
    setFoodTableTrace(nullptr);
    if (d->devNull)
        std::fclose(d->devNull);
}

QString BenchFolder::path(const QString& name) const { return d->dir.filePath(name); }

CVoskelDoc& BenchFolder::document()
{
    if (!d->document) {
        d->document = std::make_unique<CVoskelDoc>();
        d->document->OnNewDocument();
    }
    return *d->document;
}

BenchFolder& benchFolder()
{
    static BenchFolder folder;
    return folder;
}

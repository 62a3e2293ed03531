// Saving a log beside a history of 5 000 to 500 000 entries: the history is
// read, merged and, when the save changes it, written again before the log
// file. The same log saved without a history is the yardstick.
#include "bench/BenchData.h"

#include "log/History.h"
#include "log/HistoryFile.h"
#include "log/VoskelDoc.h"
#include "platform/core/Clock.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

const char* const kHistoryFoods[] = {"Beef 3oz",  "Salmon 3oz",  "Cheddar 1oz", "Egg",       "Lentils 1cup", "Tofu 3oz",
                                     "Milk 1cup", "Peanuts 1oz", "Turkey 3oz",  "Oats 1cup", "Shrimp 3oz"};
const char* const kHistoryTypes[]
    = {"Meat", "Fish", "Dairy", "Dairy", "Vegetable", "Vegetable", "Dairy", "Nuts", "Meat", "Grain", "Fish"};
// The entries of a day in the history: six meals' worth, a few of them alike.
constexpr int kPerDay = 6;

// A history of `entries` entries on the days before the cutoff, the newest
// day last, as years of saves leave it.
History benchHistory(int entries)
{
    const double cutoff = historyCutoff(kBenchNow);
    const int days = (entries + kPerDay - 1) / kPerDay;
    History history;
    history.reserve(static_cast<std::size_t>(entries) * 64, static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        const int day = days - i / kPerDay;
        const int food = (i * 7 + day) % static_cast<int>(std::size(kHistoryFoods));
        const double servings = 1.0 + (i % 4) * 0.5;
        history.append(CFoodInfo(kHistoryFoods[food], kHistoryTypes[food],
                                 COleDateTime(cutoff - day + (i % kPerDay) * 0.125 + 0.25), servings,
                                 servings * (4.0 + food)));
    }
    return history;
}

// The log the saves are made of: 1 000 entries of the last 40 days and, when
// The entry old enough for the history, with `servings`.
CFoodInfo oldEntry(double servings)
{
    return CFoodInfo("Beef 3oz", "Meat", COleDateTime(historyCutoff(kBenchNow) - 3.5), servings, servings * 22.5);
}

// `withOld`, the old entry at the tail, for it to change.
CVoskelDoc& benchLog(bool withOld)
{
    CVoskelDoc& doc = benchFolder().document();
    fillBenchLog(doc, 1000);
    if (withOld)
        doc.InsertEntry(doc.GetEntries()->GetCount(), oldEntry(1.0));
    return doc;
}

// The old entry at the tail edited to `servings`.
void editOldEntry(CVoskelDoc& doc, double servings)
{
    doc.ReplaceEntry(doc.GetEntries()->GetCount() - 1, oldEntry(servings));
}

// One save; `rewrite` edits the old entry first, which the history holds, so
// that the history is written again (else it is read, merged and left alone).
// Without history entries the log has no old entry either: no history file
// is read or made.
void saveBesideHistory(benchmark::State& state, int historyEntries, bool rewrite)
{
    Clock::setFixed(kBenchNow);
    const bool withOld = historyEntries > 0;
    CVoskelDoc& doc = benchLog(withOld);
    const QString log = benchFolder().path(QStringLiteral("history-%1-%2.upf").arg(historyEntries).arg(rewrite));
    const CString logPath = log.toStdString();
    QFile::remove(QString::fromStdString(historyPathFor(logPath)));
    if (historyEntries > 0)
        writeHistoryFile(historyPathFor(logPath), benchHistory(historyEntries));
    // The old entry goes into the history here, once; the log claims it.
    if (!doc.OnSaveDocument(logPath)) {
        state.SkipWithError("cannot save the log");
        return;
    }
    double servings = 1.0;
    for (auto _ : state) {
        if (rewrite && withOld) {
            servings = servings == 1.0 ? 2.0 : 1.0;
            editOldEntry(doc, servings);
        }
        if (!doc.OnSaveDocument(logPath)) {
            state.SkipWithError("cannot save the log");
            break;
        }
    }
    state.counters["size"] = historyEntries;
    state.counters["work"] = historyEntries;
    Clock::reset();
}

void BM_SaveWithoutHistory(benchmark::State& state)
{
    saveBesideHistory(state, 0, true);
    // The yardstick: no history to grow with.
    state.counters["size"] = 1;
    state.counters["work"] = 1;
}

void BM_SaveRewritingHistory(benchmark::State& state)
{
    saveBesideHistory(state, static_cast<int>(state.range(0)), true);
}

void BM_SaveKeepingHistory(benchmark::State& state)
{
    saveBesideHistory(state, static_cast<int>(state.range(0)), false);
}

// The bytes of a history as readHistoryFile leaves them: with room to spare
// for the lines a merge adds.
std::string asRead(const History& history)
{
    const std::string bytes = history.bytes();
    std::string read;
    read.reserve(bytes.size() + bytes.size() / 8 + 65536);
    read = bytes;
    return read;
}

// The merge alone, in memory: the history as read, the log's claim, one
// archived entry edited.
void BM_MergeHistory(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    const double cutoff = historyCutoff(kBenchNow);
    CVoskelDoc& doc = benchLog(true);
    const History read = benchHistory(entries);
    HistoryMerge first = mergeHistory(read, History(), *doc.GetEntries(), cutoff);
    const History history = std::move(first.history);
    const History claim = std::move(first.claim);
    editOldEntry(doc, 2.0);
    HistoryMerge merge;
    for (auto _ : state) {
        // As a save has it: the history just read, to be merged into; the
        // last merge's is freed outside the time.
        state.PauseTiming();
        merge = HistoryMerge();
        History copy = History::parse(asRead(history));
        state.ResumeTiming();
        merge = mergeHistory(std::move(copy), claim, *doc.GetEntries(), cutoff);
        benchmark::DoNotOptimize(merge.history.size());
    }
    state.counters["size"] = entries;
    state.counters["work"] = entries;
}

#define VOSKEL_HISTORY_SIZES ->Arg(5000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_SaveWithoutHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRewritingHistory) VOSKEL_HISTORY_SIZES;
BENCHMARK(BM_SaveKeepingHistory) VOSKEL_HISTORY_SIZES;
BENCHMARK(BM_MergeHistory) VOSKEL_HISTORY_SIZES;

} // namespace

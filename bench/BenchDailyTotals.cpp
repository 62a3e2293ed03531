// The daily totals of a log with a history of 5 000 to 500 000 entries:
// computing them, opening the window (reading the history file, the rows,
// the chart, the first paint), and redrawing the chart for 365 days.
#include "bench/BenchData.h"

#include "log/DailyTotals.h"
#include "log/HistoryFile.h"
#include "log/VoskelDoc.h"
#include "view/DailyTotalsWnd.h"
#include "view/TrendChart.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// The log beside the history: the entries of its last 40 days.
constexpr int kLogEntries = 2000;
// The history's entries spread over the three years before the log's.
constexpr int kHistoryDays = 3 * 365;

void setSizes(benchmark::State& state, double work)
{
    state.counters["size"] = static_cast<double>(state.range(0));
    state.counters["work"] = work;
}

CVoskelDoc& benchLog()
{
    CVoskelDoc& doc = benchFolder().document();
    if (static_cast<int>(doc.GetEntries()->GetCount()) != kLogEntries)
        fillBenchLog(doc, kLogEntries);
    return doc;
}

History historyOf(int entries)
{
    History history;
    const double first = kBenchNow.m_dt - 48.0 - kHistoryDays;
    for (int i = 0; i < entries; ++i) {
        const double date = first + static_cast<double>(i) * kHistoryDays / entries;
        history.append(CFoodInfo("Beef 3oz", "Meat", COleDateTime(date), 1.0 + i % 3, 5.0 + i % 20));
    }
    return history;
}

// A log file's name whose history file holds `entries` entries; written once.
QString logWithHistory(int entries)
{
    static std::map<int, QString> written;
    auto& path = written[entries];
    if (path.isEmpty()) {
        path = benchFolder().path(QStringLiteral("history-%1.upf").arg(entries));
        writeHistoryFile(historyPathFor(path.toStdString()), historyOf(entries));
    }
    return path;
}

void BM_DailyTotals(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    const CVoskelDoc& doc = benchLog();
    const History history = historyOf(entries);
    const History claim;
    for (auto _ : state) {
        const DailyTotals totals = DailyTotals::compute(*doc.GetEntries(), history, claim, doc.GetBudget(), kBenchNow);
        benchmark::DoNotOptimize(totals.days.data());
    }
    setSizes(state, entries + kLogEntries);
}

// View > Daily Totals on the open log, until the window is painted.
void BM_OpenDailyTotals(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    CVoskelDoc& doc = benchLog();
    doc.SetPathName(logWithHistory(entries).toStdString());
    for (auto _ : state) {
        DailyTotalsWnd window;
        doc.AddView(&window);
        window.show();
        benchmark::DoNotOptimize(window.grab());
        if (window.totals().days.size() != std::size_t(kHistoryDays + 49) || !window.noteText().isEmpty()) {
            state.SkipWithError("the window did not show the history");
            break;
        }
        doc.RemoveView(&window);
    }
    setSizes(state, entries + kLogEntries);
}

// The chart of the last 365 days laid out and painted anew, as after every
// command while the window is open.
void BM_RedrawChart365(benchmark::State& state)
{
    CVoskelDoc& doc = benchLog();
    doc.SetPathName(logWithHistory(50000).toStdString());
    DailyTotalsWnd window;
    doc.AddView(&window);
    window.show();
    window.rangeButton(3)->click();
    for (auto _ : state) {
        window.chart()->setTotals(&window.totals(), 365);
        benchmark::DoNotOptimize(window.chart()->grab());
    }
    doc.RemoveView(&window);
    setSizes(state, 1);
}

BENCHMARK(BM_DailyTotals)->Arg(5000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDailyTotals)->Arg(5000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawChart365)->Arg(365)->Unit(benchmark::kMillisecond);

} // namespace

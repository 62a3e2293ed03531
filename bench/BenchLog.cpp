// The commands on a log of 10 000 to 1 000 000 entries: open, save,
// recalculate, refresh the list, and find the entry behind a list row.
#include "bench/BenchData.h"

#include "log/FormatDecimal.h"
#include "log/VoskelDoc.h"
#include "res/resource.h"
#include "view/IntakeListModel.h"
#include "view/VoskelView.h"

#include <QPixmap>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

void setSizes(benchmark::State& state, double work)
{
    state.counters["size"] = static_cast<double>(state.range(0));
    state.counters["work"] = work;
}

CVoskelDoc& logOf(int entries)
{
    CVoskelDoc& doc = benchFolder().document();
    if (static_cast<int>(doc.GetEntries()->GetCount()) != entries)
        fillBenchLog(doc, entries);
    return doc;
}

// Besides the time: the heap that a second document takes an entry once it
// has opened the log, its texts (shared by the entries of a food) and the
// totals' copy of this week's entries (a sixth of them) included.
// bench/run.sh counts the instructions an entry against a plain reader of
// the same file.
void BM_OpenLog(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    CVoskelDoc& doc = logOf(entries);
    const CString path = benchFolder().path(QStringLiteral("open-%1.upf").arg(entries)).toStdString();
    if (!doc.OnSaveDocument(path)) {
        state.SkipWithError("cannot save the log");
        return;
    }
    for (auto _ : state) {
        if (!doc.OnOpenDocument(path)) {
            state.SkipWithError("cannot open the log");
            break;
        }
    }
    setSizes(state, entries);

    // In use: what the heap hands out and what it maps for big blocks.
    const auto heapInUse = [] {
        const struct mallinfo2 heap = mallinfo2();
        return heap.uordblks + heap.hblkhd;
    };
    CVoskelDoc opened;
    opened.OnNewDocument();
    const std::size_t heapBefore = heapInUse();
    opened.OnOpenDocument(path);
    const std::size_t heapAfter = heapInUse();
    state.counters["bytes/entry"] = static_cast<double>(heapAfter - heapBefore) / entries;
}

void BM_SaveLog(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    CVoskelDoc& doc = logOf(entries);
    const CString path = benchFolder().path(QStringLiteral("save-%1.upf").arg(entries)).toStdString();
    for (auto _ : state) {
        if (!doc.OnSaveDocument(path)) {
            state.SkipWithError("cannot save the log");
            break;
        }
    }
    setSizes(state, entries);
}

void BM_RecalcTotals(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    CVoskelDoc& doc = logOf(entries);
    for (auto _ : state) {
        doc.RecalcTotals();
        benchmark::DoNotOptimize(doc.GetTodaysTotal());
    }
    setSizes(state, entries);
}

// What a person sees after any command: the view is told, the list takes the
// document's rows and repaints the rows in sight.
void BM_RefreshList(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    CVoskelDoc& doc = logOf(entries);
    CVoskelView view;
    view.resize(800, 600);
    doc.AddView(&view);
    view.OnInitialUpdate();
    view.show();
    for (auto _ : state) {
        doc.UpdateAllViews(nullptr, 0, nullptr);
        // Paints the list as the screen would, rows in sight only.
        benchmark::DoNotOptimize(view.listControl()->grab());
    }
    doc.RemoveView(&view);
    // One refresh is the work, whatever the size.
    setSizes(state, 1);
}

// A hand-made log of 100 entries whose names are 19 bytes (as a food
// table's), 10 000 or 1 000 000 bytes long: opening it, showing the list and
// scrolling through it cost what an ordinary log's do.
void BM_ListLongNames(benchmark::State& state)
{
    const auto length = static_cast<std::size_t>(state.range(0));
    CVoskelDoc& doc = benchFolder().document();
    doc.DeleteContents();
    for (int i = 0; i < 100; ++i)
        doc.InsertEntry(0,
                        CFoodInfo(CString(length, static_cast<char>('a' + i % 26)), "Meat",
                                  COleDateTime(kBenchNow.m_dt - i / 10.0), 1.0, 20.0));
    const CString path = benchFolder().path(QStringLiteral("long-names-%1.upf").arg(length)).toStdString();
    if (!doc.OnSaveDocument(path)) {
        state.SkipWithError("cannot save the log");
        return;
    }
    CVoskelView view;
    view.resize(800, 600);
    doc.AddView(&view);
    view.OnInitialUpdate();
    view.show();
    QTableView* list = view.listControl();
    for (auto _ : state) {
        if (!doc.OnOpenDocument(path)) {
            state.SkipWithError("cannot open the log");
            break;
        }
        doc.UpdateAllViews(nullptr, 0, nullptr);
        benchmark::DoNotOptimize(list->grab());
        list->scrollToBottom();
        benchmark::DoNotOptimize(list->grab());
        list->scrollToTop();
        benchmark::DoNotOptimize(list->grab());
    }
    doc.RemoveView(&view);
    doc.DeleteContents();
    state.counters["size"] = static_cast<double>(length);
    state.counters["work"] = 1;
}

// A double-click on the top row: the oldest entry, at the far end of the
// list from the head, where the search starts. The dialog is cancelled.
void BM_EditEntryByRow(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    CVoskelDoc& doc = logOf(entries);
    const CFoodInfo* oldest = doc.GetEntries()->GetTail();
    const CString name = oldest->GetFoodName();
    const CString type = oldest->GetFoodType();
    const CString date = oldest->GetDate().Format("%c");
    const CString servings = FormatDecimal(oldest->GetServings(), 2);
    CDialog::setModalDriver([](CDialog& shown) { shown.EndDialog(IDCANCEL); });
    for (auto _ : state) {
        if (doc.EditEntryByRow(name, type, date, servings) != 1) {
            state.SkipWithError("the row's entry was not found");
            break;
        }
    }
    CDialog::setModalDriver({});
    setSizes(state, entries);
}

#define VOSKEL_LOG_SIZES ->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_OpenLog) VOSKEL_LOG_SIZES;
BENCHMARK(BM_SaveLog) VOSKEL_LOG_SIZES;
BENCHMARK(BM_RecalcTotals) VOSKEL_LOG_SIZES;
BENCHMARK(BM_RefreshList) VOSKEL_LOG_SIZES;
BENCHMARK(BM_EditEntryByRow) VOSKEL_LOG_SIZES;
BENCHMARK(BM_ListLongNames)->Arg(19)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

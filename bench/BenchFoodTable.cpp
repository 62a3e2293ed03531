// Loading the food table, and filling the Food Eaten dialog's tree from it.
#include "bench/BenchData.h"

#include "dialogs/FoodEatenDlg.h"
#include "foodtable/FoodTable.h"
#include "res/resource.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Types stay few as the table grows, so each type's list grows with it.
constexpr int kTypes = 20;

bool loadTable(int foods, int types)
{
    const QString path = benchFolder().path(QStringLiteral("table-%1-%2").arg(foods).arg(types));
    if (!QFile::exists(path) && !writeBytes(path, foodTableText(foods, types)))
        return false;
    return parseDatafile(path.toLocal8Bit().constData()) == 1;
}

void BM_LoadFoodTable(benchmark::State& state)
{
    const int foods = static_cast<int>(state.range(0));
    const QString path = benchFolder().path(QStringLiteral("table-%1").arg(foods));
    if (!writeBytes(path, foodTableText(foods, kTypes))) {
        state.SkipWithError("cannot write the food table");
        return;
    }
    const QByteArray name = path.toLocal8Bit();
    for (auto _ : state) {
        if (parseDatafile(name.constData()) != 1) {
            state.SkipWithError("the food table did not load");
            break;
        }
    }
    freeFoodTable();
    state.counters["size"] = foods;
    state.counters["work"] = foods;
}
BENCHMARK(BM_LoadFoodTable)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole Food Eaten dialog as the user gets it: the window is made, the
// tree is filled from the table, and the dialog is cancelled.
void fillFoodEatenTree(benchmark::State& state, int types)
{
    const int foods = static_cast<int>(state.range(0));
    benchFolder();
    if (!loadTable(foods, types)) {
        state.SkipWithError("the food table did not load");
        return;
    }
    CFoodEatenDlg dialog(nullptr);
    CDialog::setModalDriver([](CDialog& shown) { shown.EndDialog(IDCANCEL); });
    for (auto _ : state)
        dialog.DoModal();
    CDialog::setModalDriver({});
    freeFoodTable();
    state.counters["size"] = foods;
    state.counters["work"] = foods;
}

void BM_FillFoodEatenTree(benchmark::State& state) { fillFoodEatenTree(state, kTypes); }
BENCHMARK(BM_FillFoodEatenTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The worst shape for the alphabetical order within a type: every food of
// the table under one type.
void BM_FillFoodEatenTreeOneType(benchmark::State& state) { fillFoodEatenTree(state, 1); }
BENCHMARK(BM_FillFoodEatenTreeOneType)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

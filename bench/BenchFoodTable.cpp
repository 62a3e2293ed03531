// Loading the food table, and filling the Food Eaten dialog's tree from it.
#include "bench/BenchData.h"

#include "dialogs/FoodEatenDlg.h"
#include "foodtable/FoodTable.h"
#include "res/resource.h"

#include <QByteArray>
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

// The table the program ships, or the one VOSKEL_BENCH_TABLE names (to set
// two versions of it side by side); the count of its foods through *foods.
QByteArray loadShippedTable(int* foods)
{
    QByteArray path = qgetenv("VOSKEL_BENCH_TABLE");
    if (path.isEmpty())
        path = QByteArrayLiteral(VOSKEL_SHIPPED_TABLE);
    if (parseDatafile(path.constData()) != 1)
        return {};
    *foods = 0;
    for (const FTNode* type = headFTlist; type != nullptr; type = type->next)
        for (const FNNode* food = type->fnlist; food != nullptr; food = food->next)
            ++*foods;
    return path;
}

void BM_LoadShippedTable(benchmark::State& state)
{
    benchFolder();
    int foods = 0;
    const QByteArray path = loadShippedTable(&foods);
    if (path.isEmpty()) {
        state.SkipWithError("the shipped food table did not load");
        return;
    }
    for (auto _ : state) {
        if (parseDatafile(path.constData()) != 1) {
            state.SkipWithError("the shipped food table did not load");
            break;
        }
    }
    freeFoodTable();
    state.SetLabel(path.constData());
    state.counters["foods"] = foods;
}
BENCHMARK(BM_LoadShippedTable)->Unit(benchmark::kMillisecond);

// What a user waits for on Intake > Food Eaten with the shipped table.
void BM_OpenFoodEatenShipped(benchmark::State& state)
{
    benchFolder();
    int foods = 0;
    const QByteArray path = loadShippedTable(&foods);
    if (path.isEmpty()) {
        state.SkipWithError("the shipped food table did not load");
        return;
    }
    CFoodEatenDlg dialog(nullptr);
    CDialog::setModalDriver([](CDialog& shown) { shown.EndDialog(IDCANCEL); });
    for (auto _ : state)
        dialog.DoModal();
    CDialog::setModalDriver({});
    freeFoodTable();
    state.SetLabel(path.constData());
    state.counters["foods"] = foods;
}
BENCHMARK(BM_OpenFoodEatenShipped)->Unit(benchmark::kMillisecond);

} // namespace

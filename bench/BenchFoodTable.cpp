// Loading the food table, filling the Food Eaten dialog's tree from it, and
// finding a food in the tree by typing.
#include "bench/BenchData.h"

#include "dialogs/FoodEatenDlg.h"
#include "foodtable/FoodTable.h"
#include "res/resource.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <thread>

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

// A key pressed in the tree, as the keyboard sends it.
void pressKey(QWidget* tree, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(tree, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(tree, &release);
}

void typeKey(QWidget* tree, QChar c) { pressKey(tree, c.toUpper().unicode(), QString(c)); }

constexpr int kTypingInterval = 60000;

// The name of one of the bench table's foods, to type.
QString benchFoodName(int foods, int types, int i)
{
    const int perType = (foods + types - 1) / types;
    char name[32];
    std::snprintf(name, sizeof name, "food %d-%d", i % types, (i * 7919) % perType);
    return QString::fromLatin1(name);
}

// Each key of a food's name typed into the Food Eaten tree, then F3: every
// key selects the first food (of any type) that the text so far matches,
// which shows its name, grams and total. The first keys of a name match
// every food of the table. "time per key" is what the user waits for.
void BM_TreeSearchKey(benchmark::State& state)
{
    const int foods = static_cast<int>(state.range(0));
    benchFolder();
    if (!loadTable(foods, kTypes)) {
        state.SkipWithError("the food table did not load");
        return;
    }
    const int savedInterval = QApplication::keyboardInputInterval();
    CFoodEatenDlg dialog(nullptr);
    std::int64_t keys = 0;
    bool found = true;
    CDialog::setModalDriver([&](CDialog& shown) {
        auto* tree = qobject_cast<QTreeWidget*>(shown.GetDlgItem(IDC_FOODTREE));
        if (qEnvironmentVariableIsSet("URH")) tree->setUniformRowHeights(true);
        pressKey(tree, Qt::Key_F, "f"); // reads the tree into the search, outside the measure
        int i = 0;
        for (auto _ : state) {
            const QString name = benchFoodName(foods, kTypes, i++);
            // A pause before each name, so that it starts a new search.
            state.PauseTiming();
            QApplication::setKeyboardInputInterval(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            state.ResumeTiming();
            typeKey(tree, name.front());
            QApplication::setKeyboardInputInterval(kTypingInterval);
            for (qsizetype k = 1; k < name.size(); ++k)
                typeKey(tree, name.at(k));
            pressKey(tree, Qt::Key_F3, {});
            keys += name.size() + 1;
            state.PauseTiming();
            const QList<QTreeWidgetItem*> selected = tree->selectedItems();
            found = found && !selected.isEmpty() && selected.first()->text(0).toLower().startsWith(name);
            state.ResumeTiming();
        }
        shown.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    CDialog::setModalDriver({});
    QApplication::setKeyboardInputInterval(savedInterval);
    freeFoodTable();
    if (!found)
        state.SkipWithError("a typed name did not select its food");
    state.counters["time per key"] =
        benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["size"] = foods;
    state.counters["work"] = foods; // the first keys of a name match every food
}
BENCHMARK(BM_TreeSearchKey)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first key after the tree is filled, which also reads the tree's types
// and foods into the search. Only that key is measured.
void BM_TreeSearchFirstKey(benchmark::State& state)
{
    const int foods = static_cast<int>(state.range(0));
    benchFolder();
    if (!loadTable(foods, qEnvironmentVariableIsSet("ONE") ? 1 : kTypes)) {
        state.SkipWithError("the food table did not load");
        return;
    }
    CFoodEatenDlg dialog(nullptr);
    CDialog::setModalDriver([&](CDialog& shown) {
        auto* tree = qobject_cast<QTreeWidget*>(shown.GetDlgItem(IDC_FOODTREE));
        if (qEnvironmentVariableIsSet("URH")) tree->setUniformRowHeights(true);
        const auto start = std::chrono::steady_clock::now();
        pressKey(tree, Qt::Key_F, "f");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        shown.EndDialog(IDCANCEL);
    });
    for (auto _ : state)
        dialog.DoModal();
    CDialog::setModalDriver({});
    freeFoodTable();
    state.counters["size"] = foods;
    state.counters["work"] = foods;
}
BENCHMARK(BM_TreeSearchFirstKey)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

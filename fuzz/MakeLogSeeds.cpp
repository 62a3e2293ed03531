// Writes the seed logs of the log-file fuzzer with the program's own save:
// each shape of log file that Voskel writes, at a fixed moment, the long text
// and count forms included. They are made at every fuzzing run rather than
// kept, as the long count alone takes 2 MB.
// Usage: make_log_seeds FOLDER
#include "foodtable/FoodTable.h"
#include "log/FoodInfo.h"
#include "log/VoskelDoc.h"
#include "platform/core/Clock.h"
#include "platform/ui/MessageBox.h"
#include "res/resource.h"
#include "tests/support/DocumentTestAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

const COleDateTime kNow(2026, 12, 22, 14, 30, 0);

void add(CVoskelDoc& doc, const CString& name, const CString& type, double date, double servings, double grams,
         COleDateTime::DateTimeStatus status = COleDateTime::valid)
{
    COleDateTime when(date);
    when.SetStatus(status);
    doc.InsertEntry(0, CFoodInfo(name, type, when, servings, grams));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_log_seeds FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_log_seeds: cannot make %s\n", argv[1]);
        return 1;
    }

    registerLogClasses();
    FILE* devNull = std::fopen("/dev/null", "w");
    setFoodTableTrace(devNull);
    setMessageBoxHandler([](const CString& text, unsigned) {
        std::fprintf(stderr, "make_log_seeds: %s\n", text.c_str());
        return IDOK;
    });
    Clock::setFixed(kNow);

    QTemporaryDir tableDir;
    QFile table(tableDir.filePath(QStringLiteral("datafile")));
    if (!table.open(QIODevice::WriteOnly) || table.write("Meat\tBeef\t22.5\n") < 0)
        return 1;
    table.close();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(tableDir.path());
    CVoskelDoc doc;
    QDir::setCurrent(previous);

    const double now = kNow.m_dt;
    const std::pair<const char*, std::function<void(CVoskelDoc&)>> seeds[] = {
        {"empty.upf", [](CVoskelDoc&) {}},
        {"one-entry.upf", [&](CVoskelDoc& d) { add(d, "Beef", "Meat", now, 2.0, 45.0); }},
        {"two-entries.upf",
         [&](CVoskelDoc& d) {
             add(d, "Salmon", "Fish", now - 1.75, 1.5, 29.85);
             add(d, "Beef", "Meat", now, 2.0, 45.0);
         }},
        {"week-of-entries.upf",
         [&](CVoskelDoc& d) {
             for (int day = 0; day < 9; ++day)
                 add(d, "Cheddar 1oz", "Dairy", now - day - 0.25, 0.5 + day, 7.0 * (0.5 + day));
         }},
        {"head-past-cutoff.upf",
         [&](CVoskelDoc& d) {
             add(d, "Cod", "Fish", now - 2.0, 1.0, 18.25);
             add(d, "Pork", "Meat", now - 60.0, 1.0, 27.5);
         }},
        {"date-status.upf",
         [&](CVoskelDoc& d) {
             add(d, "Milk", "Dairy", now, 1.0, 8.125, COleDateTime::invalid);
             add(d, "Yogurt", "Dairy", now, 1.0, 10.5, COleDateTime::null);
             add(d, "Egg", "Dairy", now - 1.0, 1.0, 6.25, COleDateTime::DateTimeStatus(3));
             add(d, "Kefir", "Dairy", now - 2.0, 1.0, 9.0, COleDateTime::DateTimeStatus(0xFFFFFFFFu));
             add(d, "Tofu", "Vegetable", now + 3.0, 1.0, 8.0);
         }},
        {"long-name.upf", [&](CVoskelDoc& d) { add(d, CString(255, 'n'), CString(254, 't'), now, 1.0, 1.0); }},
        // The largest 2-byte text length, and the 4-byte form from 65534 bytes on.
        {"text-65533-and-65534.upf",
         [&](CVoskelDoc& d) { add(d, CString(65533, 'n'), CString(65534, 't'), now, 1.0, 1.0); }},
        {"text-70000.upf", [&](CVoskelDoc& d) { add(d, CString(70000, 'n'), "Meat", now, 1.0, 1.0); }},
        // 65535 entries: the first count in the long form.
        {"long-count.upf",
         [&](CVoskelDoc& d) {
             for (int i = 0; i < 65535; ++i)
                 add(d, "B", "M", now - (i % 60) * 0.5, 1.0 + i % 3, 2.5 * (1 + i % 3));
         }},
        {"changed-budget.upf",
         [&](CVoskelDoc& d) {
             add(d, "Beef", "Meat", now, 1.0, 22.5);
             d.SetBudget(95.5);
             DocumentTestAccess::setMarker(d, 7);
             d.RecalcTotals();
         }},
    };
    int failures = 0;
    for (const auto& [name, fill] : seeds) {
        doc.OnNewDocument();
        fill(doc);
        if (!doc.OnSaveDocument(out.filePath(QString::fromLatin1(name)).toStdString()))
            ++failures;
    }
    doc.DeleteContents();
    freeFoodTable();
    setFoodTableTrace(nullptr);
    std::fclose(devNull);
    return failures == 0 ? 0 : 1;
}

#pragma once
#include "platform/core/OleDateTime.h"

#include <QString>

#include <memory>

class CVoskelDoc;

// The inputs the benchmarks measure on, made the same way at every size.

// The moment every benchmark runs at, so the save cutoff and the figures
// always cover the same entries.
extern const COleDateTime kBenchNow;

// A food table of `foods` foods in `types` types, one run per type, each
// type's names in no particular order (as a hand-kept table is).
QByteArray foodTableText(int foods, int types);

// Writes text to path; false when it cannot.
bool writeBytes(const QString& path, const QByteArray& text);

// A log of `entries` entries spread over the 40 days before kBenchNow, with
// a few dozen different foods.
void fillBenchLog(CVoskelDoc& doc, int entries);

// A folder of its own for the run, holding a small "datafile" so that a log
// document can be made, and the benchmark's files. It is the working
// directory from construction on.
class BenchFolder {
public:
    BenchFolder();
    ~BenchFolder();
    QString path(const QString& name) const;
    // The one document of the run; the food table trace goes to /dev/null.
    CVoskelDoc& document();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

BenchFolder& benchFolder();

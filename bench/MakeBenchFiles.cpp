// Writes the files of the whole-program runs with the program's own save:
// FOLDER/log-N.upf, a log of N entries, for each N given.
// Usage: make_bench_files FOLDER N...
#include "bench/BenchData.h"

#include "log/VoskelDoc.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_bench_files FOLDER N...\n");
        return 2;
    }
    const QDir out(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_bench_files: cannot make %s\n", argv[1]);
        return 1;
    }
    CVoskelDoc& doc = benchFolder().document();
    for (int i = 2; i < argc; ++i) {
        const int entries = std::atoi(argv[i]);
        if (entries < 0) {
            std::fprintf(stderr, "make_bench_files: %s is not a number of entries\n", argv[i]);
            return 2;
        }
        fillBenchLog(doc, entries);
        const QString path = out.filePath(QStringLiteral("log-%1.upf").arg(entries));
        if (!doc.OnSaveDocument(path.toStdString()))
            return 1;
    }
    return 0;
}

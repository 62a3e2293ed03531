// libFuzzer target: opening a .upf log file into the log document.
#include "fuzz/FuzzEntries.h"

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt may keep argc and argv; libFuzzer's own arguments are none of its business.
    static int argc = 1;
    static char name[] = "fuzz_logfile";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = openLogBytes(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "fuzz_logfile: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}

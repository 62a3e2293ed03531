// libFuzzer target: reading a history file (NAME.history.csv) and merging a
// log into it.
#include "fuzz/FuzzEntries.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = readHistoryBytes(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "fuzz_history: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}

// libFuzzer target: loading a food table ("datafile").
#include "fuzz/FuzzEntries.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = loadFoodTableBytes(data, size);
    // A returned problem becomes a crash through abort(), which makes libFuzzer save the input; a
    // normal return would pass it unnoticed.
    if (!problem.empty()) {
        std::fprintf(stderr, "fuzz_foodtable: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}

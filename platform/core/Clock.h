#pragma once
#include "platform/core/OleDateTime.h"
#include <cstdint>
#include <optional>

// The one source of "now" in the program. Tests fix it to a moment so that
// every date rule can be checked without depending on the wall clock.
class Clock {
public:
    // The current local date and time, to the second.
    static COleDateTime now();
    // Milliseconds from some start, never going back while the clock runs,
    // for telling how long the user paused. While now() is fixed they are
    // those of the fixed moment, so a test makes a pause by moving it on.
    static std::int64_t milliseconds();
    // Fix now() to the given moment until reset() is called.
    static void setFixed(const COleDateTime& moment);
    static void reset();

private:
    static std::optional<COleDateTime> s_fixed;
};

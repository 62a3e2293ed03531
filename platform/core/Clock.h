#pragma once
#include "platform/core/OleDateTime.h"
#include <optional>

// The one source of "now" in the program. Tests fix it to a moment so that
// every date rule can be checked without depending on the wall clock.
class Clock {
public:
    // The current local date and time, to the second.
    static COleDateTime now();
    // Fix now() to the given moment until reset() is called.
    static void setFixed(const COleDateTime& moment);
    static void reset();

private:
    static std::optional<COleDateTime> s_fixed;
};

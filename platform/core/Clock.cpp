#include "platform/core/Clock.h"

#include <algorithm>
#include <ctime>

std::optional<COleDateTime> Clock::s_fixed;

COleDateTime Clock::now()
{
    if (s_fixed)
        return *s_fixed;

    COleDateTime result;
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    if (seconds == static_cast<std::time_t>(-1) || !localtime_r(&seconds, &local)) {
        result.SetStatus(COleDateTime::invalid);
        return result;
    }
    // A leap second is shown as the last second of its minute.
    result.SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, std::min(local.tm_sec, 59));
    return result;
}

void Clock::setFixed(const COleDateTime& moment) { s_fixed = moment; }

void Clock::reset() { s_fixed.reset(); }

#include "platform/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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
    result.SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       std::min(local.tm_sec, 59));
    return result;
}

std::int64_t Clock::milliseconds()
{
    if (s_fixed) {
        // Day counts of every year a date can have fit in 2^53 milliseconds.
        constexpr double kMillisecondsPerDay = 24.0 * 60 * 60 * 1000;
        const double ms = std::round(s_fixed->m_dt * kMillisecondsPerDay);
        return std::isfinite(ms) && std::fabs(ms) < 9.0e15 ? static_cast<std::int64_t>(ms) : 0;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Clock::setFixed(const COleDateTime& moment) { s_fixed = moment; }

void Clock::reset() { s_fixed.reset(); }

/*
 * Drives the global Clock, so instances share one time and any destructor releases it.
 */
#include "tests/support/FixedClock.h"
#include "platform/core/Clock.h"

FixedClock::FixedClock(const COleDateTime& moment) : m_moment(moment) { Clock::setFixed(moment); }

FixedClock::~FixedClock() { Clock::reset(); }

void FixedClock::restore() const { Clock::setFixed(m_moment); }

void FixedClock::advance(int milliseconds) const
{
    // The span counts in days: 43,200,000 ms is 0.5. Successive calls add up until restore().
    Clock::setFixed(Clock::now() + COleDateTimeSpan(milliseconds / (24.0 * 60 * 60 * 1000)));
}

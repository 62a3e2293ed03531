#pragma once
#include "platform/core/OleDateTime.h"

// Holds Clock::now() at one moment while it lives; the clock runs again when
// it goes. A suite keeps one for all its tests and calls restore() from
// init(), so that every test starts at that moment whatever the test before
// it set the clock to.
class FixedClock {
public:
    explicit FixedClock(const COleDateTime& moment);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void restore() const;
    // Moves the fixed moment on, as time passing between two keys would.
    void advance(int milliseconds) const;

private:
    COleDateTime m_moment;
};

#pragma once
// The protein of every calendar day of a log and its history, for the daily
// totals window. No Qt.
//
// A day is a whole day count, and an entry counts on the floor of its day
// count, as the figures take midnights. The count is local wall-clock time,
// so a day on which the clocks change is one day like any other. As the
// figures do, an entry counts by its day count whatever its date's status
// says, and one dated after now counts nowhere. An entry with no day (a day
// count that is not a number or lies before the year 100) counts nowhere
// either. An entry in both the log and its history counts once, by the rule
// of recordsBesideLog (History.h).
#include "log/FoodInfo.h"
#include "log/History.h"
#include "platform/core/ObList.h"
#include "platform/core/OleDateTime.h"

#include <cstddef>
#include <vector>

struct DailyTotal {
    double day = 0.0;   // its midnight as a day count
    double eaten = 0.0; // protein grams of the day's entries (today's: those up to now)
    double budget = 0.0;
    double left = 0.0;  // the budget less what was eaten; negative when over
    std::size_t entries = 0;
    // The protein of the day and the six days before it, times 1/7 as the
    // figures take it: today's row has the log's weekly average, summed in
    // the same order (the log from head to tail, then the history).
    double weeklyAvg = 0.0;

    COleDateTime date() const { return COleDateTime(day); }
};

class DailyTotals {
public:
    // One row a day from today back to the oldest day with an entry that
    // counts (only today's when none does), the newest first. Linear in the
    // entries and the days.
    static DailyTotals compute(const CObList<CFoodInfo>& log, const History& history, const History& claim,
                               double budget, const COleDateTime& now = COleDateTime::GetCurrentTime());

    std::vector<DailyTotal> days;
    // Entries of the log and records of the history beside it that count on
    // no day: dated after now, or with no day.
    std::size_t uncounted = 0;
};

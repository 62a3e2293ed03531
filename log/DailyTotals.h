#pragma once
// The protein of every calendar day of a log and its history, for the daily
// totals window. No Qt.
//
// A day is a calendar day as the entry's date shows it: the whole part of its
// day count (for the counts before 30 December 1899, which run backwards by
// whole days, the count without its fraction). The count is local wall-clock
// time, so a day on which the clocks change is one day like any other. An
// entry counts on no day when its date shows none (a status other than valid,
// a count that is not a number or lies outside the years 100 to 9999) or when
// it is dated after now, as the figures leave such an entry out. An entry in
// both the log and its history counts once, by the rule of recordsBesideLog
// (History.h).
#include "log/FoodInfo.h"
#include "log/History.h"
#include "platform/core/ObList.h"
#include "platform/core/OleDateTime.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The weekly average of the protein of seven days, for the log's figures and
// the daily totals alike: the sum times 1/7 as the double 0.14285714285714285.
// A product, never a quotient: sum / 7 differs from it in the last bit for
// some sums, and a stored figure has to come out the same every time.
inline double weeklyAverage(double sevenDays) { return sevenDays * 0.14285714285714285; }

struct DailyTotal {
    double day = 0.0;   // its midnight as a day count
    double eaten = 0.0; // protein grams of the day's entries (today's: those up to now)
    double budget = 0.0;
    double left = 0.0; // the budget less what was eaten; negative when over
    std::size_t entries = 0;
    // weeklyAverage of the protein of the day and the six days before it: for
    // today, the log's weekly average (RecalcTotals), summed in the same order
    // (the log from head to tail, then the history).
    double weeklyAvg = 0.0;

    COleDateTime date() const { return COleDateTime(day); }
};

class DailyTotals {
public:
    // One row a day from today back to the oldest day with an entry that
    // counts (only today's when none does), the newest first; no row at all
    // when now itself shows no day. `claim` is what the log last put into
    // its history (History.h). Linear in the entries, the records and the days.
    static DailyTotals compute(const CObList<CFoodInfo>& log, const History& history, const History& claim,
                               double budget, const COleDateTime& now);

    // The calendar day of a date as a whole day count; false when the date
    // shows no day.
    static bool dayOf(double dayCount, std::uint32_t status, double& day);

    std::vector<DailyTotal> days;
    // Entries of the log and records of the history beside it that count on
    // no day: dated after now, and with a date that shows no day.
    std::size_t futureEntries = 0;
    std::size_t undatedEntries = 0;
};

#include "log/DailyTotals.h"

#include <algorithm>
#include <cmath>

namespace {

// 1 January 100 and 31 December 9999, the first and last days a date can show.
constexpr double kFirstDay = -657434.0;
constexpr double kLastDay = 2958465.0;

} // namespace

bool DailyTotals::dayOf(double dayCount, std::uint32_t status, double& day)
{
    if (status != COleDateTime::valid)
        return false;
    // -1.25 is 29 December 1899 06:00: before day 0 the day is the count
    // without its fraction; adding 0.0 turns the -0.0 of -0.5 into 0.0.
    const double whole = std::trunc(dayCount) + 0.0;
    if (!(whole >= kFirstDay && whole <= kLastDay))
        return false;
    day = whole;
    return true;
}

DailyTotals DailyTotals::compute(const CObList<CFoodInfo>& log, const History& history, const History& claim,
                                 double budget, const COleDateTime& now)
{
    DailyTotals totals;
    const std::vector<std::size_t> beside = recordsBesideLog(history, claim, log);
    const double moment = now.m_dt;
    double today = 0.0;
    if (!dayOf(moment, now.GetStatus(), today)) {
        // A clock that gives no day has no rows to show.
        totals.futureEntries = log.GetCount() + beside.size();
        return totals;
    }

    totals.days.resize(1);
    std::size_t oldest = 0;
    // One pass in the order of the entries, so that each row's sums are
    // made as RecalcTotals makes its own; the rows grow back as older days come.
    const auto take = [&](double date, std::uint32_t status, double grams) {
        double day = 0.0;
        if (!dayOf(date, status, day)) {
            ++totals.undatedEntries;
            return;
        }
        if (date > moment) {
            ++totals.futureEntries;
            return;
        }
        const auto back = static_cast<std::size_t>(today - day);
        if (back >= totals.days.size())
            totals.days.resize(std::max(back + 1, totals.days.size() * 2));
        totals.days[back].eaten += grams;
        totals.days[back].entries += 1;
        // The week of a row is its day and the six before it: this entry is
        // in the weeks of its day and of the six days after it.
        for (std::size_t after = 0; after <= 6 && after <= back; ++after)
            totals.days[back - after].weeklyAvg += grams;
        oldest = std::max(oldest, back);
    };
    for (const CFoodInfo* entry : log) {
        const COleDateTime date = entry->GetDate();
        take(date.m_dt, date.GetStatus(), entry->GetProteinGrams());
    }
    for (const std::size_t index : beside)
        take(history.dayCount(index), history.dateStatus(index), history.proteinGrams(index));
    totals.days.resize(oldest + 1);
    for (std::size_t back = 0; back < totals.days.size(); ++back) {
        DailyTotal& row = totals.days[back];
        row.day = today - static_cast<double>(back);
        row.budget = budget;
        row.left = budget - row.eaten;
        row.weeklyAvg = weeklyAverage(row.weeklyAvg);
    }
    return totals;
}

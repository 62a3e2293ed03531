#include "log/DailyTotals.h"

#include <algorithm>
#include <cmath>

namespace {

// 1 January 100 and 31 December 9999, the days a date can show.
constexpr double kFirstDay = -657434.0;
constexpr double kLastDay = 2958465.0;
// 1/7 as the figures take it: the average is the product, not a quotient.
constexpr double kOneSeventh = 0.14285714285714285;

} // namespace

DailyTotals DailyTotals::compute(const CObList<CFoodInfo>& log, const History& history, const History& claim,
                                 double budget, const COleDateTime& now)
{
    DailyTotals totals;
    const std::vector<std::size_t> beside = recordsBesideLog(history, claim, log);
    const double moment = now.m_dt;
    const double today = std::floor(moment);
    if (!(today >= kFirstDay && today <= kLastDay)) {
        // A clock that gives no day has no rows to show.
        totals.uncounted = log.GetCount() + beside.size();
        return totals;
    }
    const auto dayOf = [moment](double date, double& day) {
        if (!(date <= moment))
            return false;
        day = std::floor(date);
        return day >= kFirstDay;
    };
    const auto forEachEntry = [&](auto&& visit) {
        for (const CFoodInfo* entry : log)
            visit(entry->GetDate().m_dt, entry->GetProteinGrams());
        for (const std::size_t index : beside) {
            const HistoryRecord record = history[index];
            visit(record.dayCount, record.proteinGrams);
        }
    };

    double oldest = today;
    forEachEntry([&](double date, double) {
        double day = 0.0;
        if (dayOf(date, day))
            oldest = std::min(oldest, day);
        else
            ++totals.uncounted;
    });
    totals.days.resize(static_cast<std::size_t>(today - oldest) + 1);
    forEachEntry([&](double date, double grams) {
        double day = 0.0;
        if (!dayOf(date, day))
            return;
        const auto back = static_cast<std::size_t>(today - day);
        totals.days[back].eaten += grams;
        totals.days[back].entries += 1;
        // The week of a row is its day and the six before it: this entry is
        // in the weeks of its day and the six days after it.
        for (std::size_t after = 0; after <= 6 && after <= back; ++after)
            totals.days[back - after].weeklyAvg += grams;
    });
    for (std::size_t back = 0; back < totals.days.size(); ++back) {
        DailyTotal& row = totals.days[back];
        row.day = today - static_cast<double>(back);
        row.budget = budget;
        row.left = budget - row.eaten;
        row.weeklyAvg *= kOneSeventh;
    }
    return totals;
}

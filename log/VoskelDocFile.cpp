// The log file: the entries that pass the save cutoff, then the figures.
#include "log/DailyTotals.h"
#include "log/History.h"
#include "log/VoskelDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/Clock.h"
#include "platform/ui/Wnd.h"

#include <QFile>

#include <cmath>
#include <vector>

namespace {

// 00:00:00 of the sixth day before `now`: the weekly average counts from here.
double startOfWeek(const COleDateTime& now) { return std::floor((now - COleDateTimeSpan(6.0)).m_dt); }

} // namespace

void CVoskelDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Entries from 00:00:00 of the day 48 days back are kept in a saved
        // log; there is no upper bound. A save that also writes the history
        // has fixed the moment already.
        const double cutoff = m_historyKeeper.saveCutoff() ? *m_historyKeeper.saveCutoff()
                                                           : historyCutoff(COleDateTime::GetCurrentTime());
        std::uint32_t written = 0;
        const auto kept = [&](const CFoodInfo& entry) { return m_keepEveryEntry || entry.GetDate().m_dt >= cutoff; };
        for (const auto& entry : m_entries) {
            if (kept(*entry))
                ++written;
        }
        ar.WriteCount(written);
        for (const auto& entry : m_entries) {
            if (kept(*entry))
                ar.WriteObject(*entry);
        }
        ar << m_weeklyAvg << m_budget << m_todaysTotal << m_marker;
        return;
    }

    CObList<CFoodInfo> entries;
    // The totals' copy of what the present week can count, gathered on the way.
    const double horizon = startOfWeek(COleDateTime::GetCurrentTime());
    std::vector<DateGramsColumn::Item> dateGrams;
    const std::uint32_t count = ar.ReadCount(CFoodInfo::kSmallestBlock);
    for (std::uint32_t i = 0; i < count; ++i) {
        CFoodInfo* entry = entries.AddNewTail();
        ar.ReadObjectInto(*entry);
        if (DateGramsColumn::mayCount(entry->GetDate().m_dt, horizon))
            dateGrams.push_back(DateGramsColumn::itemOf(*entry, count - 1 - i));
    }
    double weeklyAvg = 0.0;
    double budget = 0.0;
    double todaysTotal = 0.0;
    std::int32_t marker = 0;
    ar >> weeklyAvg >> budget >> todaysTotal >> marker;

    m_entries.swap(entries);
    m_historyKeeper.entriesReplaced(entries);
    m_dateGrams.adopt(m_entries, std::move(dateGrams), horizon);
    m_weeklyAvg = weeklyAvg;
    m_budget = budget;
    m_todaysTotal = todaysTotal;
    m_marker = marker;
}

void CVoskelDoc::RecalcTotals()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const double startOfToday = std::floor((now - COleDateTimeSpan(0.0)).m_dt);
    const double weekStart = startOfWeek(now);

    double today = 0.0;
    double week = 0.0;
    m_dateGrams.forEach(m_entries, weekStart, [&](const DateGramsColumn::Item& entry) {
        if (entry.date > now.m_dt)
            return;
        if (entry.date >= startOfToday) {
            today += entry.grams;
            week += entry.grams;
        } else if (entry.date >= weekStart) {
            week += entry.grams;
        }
    });
    m_todaysTotal = today;
    m_weeklyAvg = weeklyAverage(week);
}

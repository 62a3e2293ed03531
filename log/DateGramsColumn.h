#pragma once
#include "log/FoodInfo.h"
#include "platform/core/ObList.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// The date and protein grams of the entries of a log that the weekly figures
// can still count, side by side: all that the totals read. A log of a million
// entries spreads its entries over more than 100 MB, which a pass over them
// has to stream from main memory; this copy is a few bytes an entry and
// leaves out every entry dated before a horizon, the first day of the week
// it was made for, since no window from that day on can count them.
//
// The document mirrors its own changes to the list here as it makes them.
// Any other change to the list's membership moves the list's change count,
// and the copy is then read again from the entries when next used; changing
// an entry in place is the one change the copy cannot see, and only the
// document's edit does it.
class DateGramsColumn {
public:
    struct Item {
        double date;
        double grams;
        // The entry's place counted from the tail, which adding at the head
        // leaves as it is.
        std::size_t fromTail;
    };

    // Visits, from the head to the tail, every entry dated from `weekStart`
    // on (and maybe some older ones), reading the copy again from `entries`
    // first when it is out of step with them or was made for a later week.
    template <class Visit> void forEach(const CObList<CFoodInfo>& entries, double weekStart, Visit&& visit)
    {
        prepare(entries, weekStart);
        for (auto item = m_items.rbegin(); item != m_items.rend(); ++item)
            visit(*item);
    }

    // Each of these follows a change the document has just made to
    // `entries`; `wasInStep` is inStep() from just before it. A copy that was
    // out of step stays so and is rebuilt when next used.
    void addedAtHead(const CObList<CFoodInfo>& entries, bool wasInStep);
    void updated(const CObList<CFoodInfo>& entries, std::size_t index, bool wasInStep);
    void removed(const CObList<CFoodInfo>& entries, std::size_t index, bool wasInStep);
    void inserted(const CObList<CFoodInfo>& entries, std::size_t index, bool wasInStep);

    // A list read from the head to the tail has just become `entries`;
    // `headFirst` holds itemOf() of its entries in that order, leaving out
    // none dated from `horizon` on (the first day of the present week, say).
    void adopt(const CObList<CFoodInfo>& entries, std::vector<Item> headFirst, double horizon);
    // Whether an entry of this date can count in the week from `horizon` or
    // a later one; a date that is not a number never counts.
    static bool mayCount(double date, double horizon) { return date >= horizon; }

    bool inStep(const CObList<CFoodInfo>& entries) const { return m_changeCount == entries.ChangeCount(); }
    static Item itemOf(const CFoodInfo& entry, std::size_t fromTail)
    {
        return {entry.GetDate().m_dt, entry.GetProteinGrams(), fromTail};
    }

private:
    void prepare(const CObList<CFoodInfo>& entries, double weekStart);
    void rebuild(const CObList<CFoodInfo>& entries, double horizon);
    // The first item at or after `fromTail`.
    std::vector<Item>::iterator find(std::size_t fromTail);

    std::vector<Item> m_items; // by fromTail, the tail first
    // Entries dated before it may be missing.
    double m_horizon = -std::numeric_limits<double>::infinity();
    std::uint64_t m_changeCount = ~std::uint64_t{0};
};

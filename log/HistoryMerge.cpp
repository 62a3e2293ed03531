// The order of a history file, what a save does to a history (the merge and
// the claim), which records count beside the log, and the export of both.
#include "log/History.h"
#include "log/HistoryDetail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>

using namespace historydetail;

namespace {

// An entry of the log with its own copies of the texts, for a record to
// point into.
struct OwnedEntry {
    CString foodType;
    CString foodName;
    COleDateTime date;
    double servings;
    double proteinGrams;

    HistoryRecord record() const
    {
        return {foodType, foodName, date.m_dt, static_cast<std::uint32_t>(date.GetStatus()), servings, proteinGrams};
    }
};

// IEEE total order of the bits (-0.0 before 0.0); NaNs go after every number.
bool dayBefore(double a, double b)
{
    const bool nanA = std::isnan(a);
    const bool nanB = std::isnan(b);
    if (nanA != nanB)
        return nanB;
    return numberBefore(a, b);
}

} // namespace

bool recordBefore(const HistoryRecord& a, const HistoryRecord& b)
{
    if (bitsOf(a.dayCount) != bitsOf(b.dayCount))
        return dayBefore(a.dayCount, b.dayCount);
    if (a.dateStatus != b.dateStatus)
        return a.dateStatus < b.dateStatus;
    if (const int order = a.foodType.compare(b.foodType))
        return order < 0;
    if (const int order = a.foodName.compare(b.foodName))
        return order < 0;
    if (bitsOf(a.servings) != bitsOf(b.servings))
        return numberBefore(a.servings, b.servings);
    return numberBefore(a.proteinGrams, b.proteinGrams);
}

// ---- merging

// A record already in the history goes before a new one like it. A history
// put out of order by hand is put in order again.
History History::mergedInOrder(History old, const std::function<bool(const HistoryRecord&)>& keep, const History& from,
                               std::vector<std::size_t> added)
{
    std::stable_sort(added.begin(), added.end(),
                     [&from](std::size_t a, std::size_t b) { return recordBefore(from[a], from[b]); });

    // The merged history is the old one, changed in place: its kept records
    // stay where their bytes are (the lines of dropped ones are left
    // unused), and the added lines go after them. One pass keeps them and
    // looks at their order.
    History merged;
    merged.m_bytes = std::move(old.m_bytes);
    merged.m_records = std::move(old.m_records);
    std::vector<Stored>& records = merged.m_records;
    bool keptInOrder = true;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const HistoryRecord record = merged.recordAt(records[i]);
        if (!keep(record))
            continue;
        if (kept > 0 && keptInOrder && recordBefore(record, merged.recordAt(records[kept - 1])))
            keptInOrder = false;
        if (kept != i)
            records[kept] = records[i];
        ++kept;
    }
    records.resize(kept);
    std::vector<Stored> fresh;
    fresh.reserve(added.size());
    for (const std::size_t i : added)
        fresh.push_back(merged.copyBytes(from, i));

    if (keptInOrder) {
        // From the end, so that nothing is moved twice.
        std::size_t k = records.size();
        std::size_t a = fresh.size();
        records.resize(records.size() + fresh.size());
        for (std::size_t at = records.size(); a > 0;) {
            if (k > 0 && recordBefore(merged.recordAt(fresh[a - 1]), merged.recordAt(records[k - 1])))
                records[--at] = records[--k];
            else
                records[--at] = fresh[--a];
        }
        return merged;
    }
    records.insert(records.end(), fresh.begin(), fresh.end());
    std::stable_sort(records.begin(), records.end(), [&merged](const Stored& a, const Stored& b) {
        return recordBefore(merged.recordAt(a), merged.recordAt(b));
    });
    return merged;
}

double historyCutoff(const COleDateTime& now) { return std::floor((now - COleDateTimeSpan(48.0)).m_dt); }

HistoryDays historyDays(const History& history)
{
    HistoryDays days{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), false};
    for (std::size_t i = 0; i < history.size(); ++i) {
        const double day = history.dayCount(i);
        if (std::isnan(day)) {
            days.nanDays = true;
        } else {
            days.low = std::min(days.low, day);
            days.high = std::max(days.high, day);
        }
    }
    days.low -= 1.0 / 86400.0;
    days.high += 1.0 / 86400.0;
    return days;
}

namespace {

// The log's entries that may be records of `history`: those dated within its
// days (a second wider, for a rounded day count), each with its own copies.
template <class Entries> std::vector<OwnedEntry> entriesWithinDays(const History& history, const Entries& log)
{
    const HistoryDays days = historyDays(history);
    const auto entryOf = [](const auto& item) -> const CFoodInfo& {
        if constexpr (std::is_pointer_v<std::decay_t<decltype(item)>>)
            return *item;
        else
            return item;
    };
    const auto mayBeRecord = [&](const CFoodInfo& entry) { return days.mayHold(entry.GetDate().m_dt); };
    std::size_t candidates = 0;
    for (const auto& item : log)
        candidates += mayBeRecord(entryOf(item)) ? 1 : 0;
    std::vector<OwnedEntry> logged;
    logged.reserve(candidates);
    for (const auto& item : log) {
        const CFoodInfo& entry = entryOf(item);
        if (mayBeRecord(entry))
            logged.push_back({entry.GetFoodType(), entry.GetFoodName(), entry.GetDate(), entry.GetServings(),
                              entry.GetProteinGrams()});
    }
    return logged;
}

template <class Entries> History claimOf(const History& history, const Entries& log)
{
    History claim;
    if (history.empty())
        return claim;
    const std::vector<OwnedEntry> logged = entriesWithinDays(history, log);
    RecordTally tally;
    for (std::size_t i = 0; i < logged.size(); ++i)
        tally.addLogged(logged[i].record(), i);
    if (tally.empty())
        return claim;
    tally.addHeld(history);
    tally.forEach([&](const Counts& counts) {
        const OwnedEntry& entry = logged[counts.loggedAt];
        for (std::int64_t n = 0; n < std::min(counts.held, counts.logged); ++n)
            claim.append(CFoodInfo(entry.foodName, entry.foodType, entry.date, entry.servings, entry.proteinGrams));
    });
    return claim;
}

} // namespace

History agedEntries(const CObList<CFoodInfo>& log, double cutoff)
{
    History aged;
    for (auto entry = log.end(); entry != log.begin();) {
        const CFoodInfo& e = **--entry;
        if (!(e.GetDate().m_dt >= cutoff))
            aged.append(e);
    }
    return aged;
}

namespace {

template <class AddClaims>
HistoryMerge mergeCounted(History old, bool anyClaim, AddClaims addClaims, const CObList<CFoodInfo>& log, double cutoff)
{
    HistoryMerge result;
    result.claim = agedEntries(log, cutoff);
    const History& aged = result.claim;
    const auto unchanged = [&]() -> HistoryMerge {
        result.history = std::move(old);
        result.changed = false;
        return std::move(result);
    };
    if (aged.empty() && !anyClaim)
        return unchanged();

    RecordTally tally;
    addClaims(tally, old);
    for (std::size_t i = 0; i < aged.size(); ++i)
        tally.addLogged(aged[i], i);
    tally.addHeld(old);
    std::vector<std::size_t> added; // indices into aged
    bool dropping = false;
    tally.forEach([&](Counts& counts) {
        // A claim on more copies than the history holds claims those it holds.
        const std::int64_t kept = keptCount(counts.held, std::min(counts.held, counts.claimed), counts.logged);
        counts.toKeep = kept;
        dropping = dropping || kept < counts.held;
        for (std::int64_t n = counts.held; n < kept; ++n)
            added.push_back(counts.loggedAt);
    });
    if (!dropping && added.empty())
        return unchanged();

    // The history's records that stay, in their order.
    const auto keep = [&](const HistoryRecord& record) {
        Counts* counts = dropping ? tally.find(record) : nullptr;
        return !counts || counts->toKeep-- > 0;
    };
    result.history = History::mergedInOrder(std::move(old), keep, aged, std::move(added));
    result.changed = true;
    return result;
}

} // namespace

HistoryMerge mergeHistory(History old, const History& claim, const CObList<CFoodInfo>& log, double cutoff)
{
    const auto addClaims = [&claim](RecordTally& tally, const History&) {
        for (std::size_t i = 0; i < claim.size(); ++i)
            tally.addClaimed(claim[i]);
    };
    return mergeCounted(std::move(old), !claim.empty(), addClaims, log, cutoff);
}

namespace {

template <class Entries>
HistoryMerge mergeSynced(History old, const Entries& synced, const CObList<CFoodInfo>& log, double cutoff)
{
    // The claim is worked out in the same pass over the history: of each
    // entry, as many copies as both the history and `synced` hold.
    std::vector<OwnedEntry> candidates;
    const auto addClaims = [&](RecordTally& tally, const History& history) {
        candidates = entriesWithinDays(history, synced);
        for (const OwnedEntry& entry : candidates)
            tally.addClaimed(entry.record());
    };
    const bool anyClaim = !old.empty() && synced.begin() != synced.end();
    return mergeCounted(std::move(old), anyClaim, addClaims, log, cutoff);
}

} // namespace

HistoryMerge mergeHistory(History old, const std::vector<CFoodInfo>& synced, const CObList<CFoodInfo>& log,
                          double cutoff)
{
    return mergeSynced(std::move(old), synced, log, cutoff);
}

HistoryMerge mergeHistory(History old, const CObList<CFoodInfo>& synced, const CObList<CFoodInfo>& log, double cutoff)
{
    return mergeSynced(std::move(old), synced, log, cutoff);
}

History claimOnHistory(const History& history, const CObList<CFoodInfo>& log) { return claimOf(history, log); }

History claimOnHistory(const History& history, const std::vector<CFoodInfo>& log) { return claimOf(history, log); }

std::vector<std::size_t> recordsBesideLog(const History& history, const History& claim, const CObList<CFoodInfo>& log)
{
    std::vector<std::size_t> beside;
    if (history.empty())
        return beside;
    const std::vector<OwnedEntry> logged = entriesWithinDays(history, log);

    RecordTally tally;
    for (std::size_t i = 0; i < claim.size(); ++i)
        tally.addClaimed(claim[i]);
    for (std::size_t i = 0; i < logged.size(); ++i)
        tally.addLogged(logged[i].record(), i);
    beside.reserve(history.size());
    if (tally.empty()) {
        for (std::size_t i = 0; i < history.size(); ++i)
            beside.push_back(i);
        return beside;
    }
    tally.addHeld(history);
    // As if every entry of the log had aged: of the records the history would
    // then hold, those beyond the log's own entries.
    tally.forEach(
        [](Counts& counts) { counts.toKeep = keptCount(counts.held, counts.claimed, counts.logged) - counts.logged; });
    for (std::size_t i = 0; i < history.size(); ++i) {
        Counts* counts = tally.find(history[i]);
        if (!counts || counts->toKeep-- > 0)
            beside.push_back(i);
    }
    return beside;
}

namespace {

// A line of the export: a record of the history beside the log, or an entry
// of the log, with the fields of the order that stand in the item itself.
struct ExportItem {
    std::uint64_t dayKey; // the day count's place among numbers
    std::uint32_t status;
    // The top bit: a NaN day (those go last); below it: the index among the
    // records beside, or the log's entry after them.
    std::uint32_t index;
    std::uint32_t typeRank; // the place of the text among the texts of the export
    std::uint32_t nameRank;
};
constexpr std::uint32_t kNanDay = std::uint32_t{1} << 31;

// The texts of the export numbered in their order, so that lines are put in
// order without reading their texts. A log's entries share their texts, so
// those are known by where their bytes are before they are looked up.
class TextRanks {
public:
    std::uint32_t idOf(std::string_view text)
    {
        Cached& cached = m_cache[(reinterpret_cast<std::uintptr_t>(text.data()) >> 4) % m_cache.size()];
        if (cached.data == text.data() && cached.size == text.size() && cached.data)
            return cached.id;
        const auto [at, added] = m_ids.try_emplace(text, static_cast<std::uint32_t>(m_texts.size()));
        if (added)
            m_texts.push_back(text);
        cached = {text.data(), text.size(), at->second};
        return at->second;
    }
    // The ranks of the ids handed out, in the texts' byte order.
    std::vector<std::uint32_t> ranks() const
    {
        std::vector<std::uint32_t> order(m_texts.size());
        for (std::uint32_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return m_texts[a] < m_texts[b]; });
        std::vector<std::uint32_t> rank(m_texts.size());
        for (std::uint32_t i = 0; i < order.size(); ++i)
            rank[order[i]] = i;
        return rank;
    }

private:
    struct Cached {
        const char* data = nullptr;
        std::size_t size = 0;
        std::uint32_t id = 0;
    };
    std::array<Cached, 256> m_cache{};
    std::unordered_map<std::string_view, std::uint32_t> m_ids;
    std::vector<std::string_view> m_texts;
};

// What File > Export CSV writes, in order: the records beside the log (in
// history order) and the log's entries (head to tail), put in history order,
// those that are alike in that order as they stood.
class ExportOrder {
public:
    ExportOrder(const History& history, const History& claim, const CObList<CFoodInfo>& log)
        : m_history(history), m_log(log), m_beside(recordsBesideLog(history, claim, log))
    {
        if (m_beside.size() + log.GetCount() >= kNanDay)
            throw std::bad_alloc();
        TextRanks texts;
        m_items.reserve(m_beside.size() + log.GetCount());
        for (std::size_t i = 0; i < m_beside.size(); ++i)
            m_items.push_back(itemOf(history[m_beside[i]], i, texts));
        for (std::size_t i = 0; i < log.GetCount(); ++i)
            m_items.push_back(itemOf(HistoryRecord::of(*log.GetAt(i)), m_beside.size() + i, texts));
        const std::vector<std::uint32_t> rank = texts.ranks();
        for (ExportItem& item : m_items) {
            item.typeRank = rank[item.typeRank];
            item.nameRank = rank[item.nameRank];
        }
        // recordBefore, with the index last so that alike lines keep their order.
        std::sort(m_items.begin(), m_items.end(), [this](const ExportItem& a, const ExportItem& b) {
            if ((a.index & kNanDay) != (b.index & kNanDay))
                return (a.index & kNanDay) < (b.index & kNanDay);
            if (a.dayKey != b.dayKey)
                return a.dayKey < b.dayKey;
            if (a.status != b.status)
                return a.status < b.status;
            if (a.typeRank != b.typeRank)
                return a.typeRank < b.typeRank;
            if (a.nameRank != b.nameRank)
                return a.nameRank < b.nameRank;
            const HistoryRecord first = recordAt(a.index & ~kNanDay);
            const HistoryRecord second = recordAt(b.index & ~kNanDay);
            if (bitsOf(first.servings) != bitsOf(second.servings))
                return numberBefore(first.servings, second.servings);
            if (bitsOf(first.proteinGrams) != bitsOf(second.proteinGrams))
                return numberBefore(first.proteinGrams, second.proteinGrams);
            return (a.index & ~kNanDay) < (b.index & ~kNanDay);
        });
    }

    // Calls `record` with the index of a record beside the log or `entry` with
    // an entry of the log, line by line.
    template <class Record, class Entry> void forEach(Record&& record, Entry&& entry) const
    {
        for (const ExportItem& item : m_items) {
            const std::size_t index = item.index & ~kNanDay;
            if (index < m_beside.size())
                record(m_beside[index]);
            else
                entry(*m_log.GetAt(index - m_beside.size()));
        }
    }
    std::size_t size() const { return m_items.size(); }

private:
    static ExportItem itemOf(const HistoryRecord& record, std::size_t index, TextRanks& texts)
    {
        return {orderKey(record.dayCount), record.dateStatus,
                static_cast<std::uint32_t>(index) | (std::isnan(record.dayCount) ? kNanDay : 0u),
                texts.idOf(record.foodType), texts.idOf(record.foodName)};
    }
    HistoryRecord recordAt(std::size_t index) const
    {
        return index < m_beside.size() ? m_history[m_beside[index]]
                                       : HistoryRecord::of(*m_log.GetAt(index - m_beside.size()));
    }

    const History& m_history;
    const CObList<CFoodInfo>& m_log;
    std::vector<std::size_t> m_beside;
    std::vector<ExportItem> m_items;
};

} // namespace

History exportedHistory(const History& history, const History& claim, const CObList<CFoodInfo>& log)
{
    const ExportOrder order(history, claim, log);
    History out;
    out.reserve(0, order.size());
    order.forEach([&](std::size_t record) { out.appendCopy(history, record); },
                  [&](const CFoodInfo& entry) { out.append(entry); });
    return out;
}

void writeExportedHistory(const History& history, const History& claim, const CObList<CFoodInfo>& log,
                          const std::function<void(std::string_view)>& sink)
{
    const ExportOrder order(history, claim, log);
    std::string piece;
    piece.reserve(kChunk + 1024);
    piece += History::kHeading;
    piece += "\r\n";
    const auto lineDone = [&] {
        piece += "\r\n";
        if (piece.size() >= kChunk) {
            sink(piece);
            piece.clear();
        }
    };
    order.forEach(
        [&](std::size_t record) {
            piece += history.line(record);
            lineDone();
        },
        [&](const CFoodInfo& entry) {
            appendEntryLine(piece, entry);
            lineDone();
        });
    sink(piece);
}

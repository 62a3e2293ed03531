#pragma once
// What History's own files share (History.cpp keeps the records,
// HistoryCsv.cpp reads and writes their lines, HistoryMerge.cpp merges,
// claims and exports them); nothing else includes this.
#include "log/History.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace historydetail {

// Marks an offset into the texts gathered apart while reading.
constexpr std::uint32_t kApart = std::uint32_t{1} << 31;
// The most bytes a history holds: its lines, and the texts gathered apart
// (no more than the lines), below kApart.
constexpr std::size_t kLargestLines = std::size_t{1} << 30;
constexpr std::size_t kLargestBytes = kApart - 1;

// An offset or length within the bytes of a history.
inline std::uint32_t offsetOf(std::size_t value)
{
    if (value > kLargestBytes)
        throw std::bad_alloc();
    return static_cast<std::uint32_t>(value);
}
constexpr std::size_t kChunk = 64 * 1024;

inline std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

// The line of an entry (no line end). Returns where the bytes of its type
// and of its name stand in `out`, npos for a text whose quotes were doubled.
std::pair<std::size_t, std::size_t> appendEntryLine(std::string& out, const CFoodInfo& entry);

// A key whose unsigned order is the IEEE total order of the numbers (-0.0
// before 0.0).
inline std::uint64_t orderKey(double value)
{
    const std::uint64_t bits = bitsOf(value);
    return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}

inline bool numberBefore(double a, double b) { return orderKey(a) < orderKey(b); }

// ---- the same entry

// A number as a spreadsheet that keeps 15 significant digits writes it back;
// a zero of either sign as 0.
inline double fifteenDigits(double value)
{
    if (!std::isfinite(value))
        return value;
    if (value == 0.0)
        return 0.0;
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    double back = value;
    std::from_chars(text, written.ptr, back);
    return back;
}

// A day count to the nearest second: a date that a spreadsheet rounded is
// the date it was. Not a number stays as it is.
inline double daySecond(double dayCount)
{
    if (!std::isfinite(dayCount))
        return dayCount;
    const double seconds = dayCount * 86400.0;
    // Rounded by a conversion (no call into the maths library) where it fits.
    if (std::fabs(seconds) < 9e15)
        return static_cast<double>(static_cast<std::int64_t>(seconds + (seconds < 0 ? -0.5 : 0.5)));
    return seconds;
}

// What makes two records the same entry (the header): the texts' bytes, the
// status, the date to the second and the numbers to 15 digits.
struct EntryKey {
    std::string_view foodType;
    std::string_view foodName;
    double second;
    double servings;
    double proteinGrams;
    std::uint32_t dateStatus;

    explicit EntryKey(const HistoryRecord& record)
        : foodType(record.foodType),
          foodName(record.foodName),
          second(daySecond(record.dayCount)),
          servings(fifteenDigits(record.servings)),
          proteinGrams(fifteenDigits(record.proteinGrams)),
          dateStatus(record.dateStatus)
    {
    }
    bool operator==(const EntryKey& other) const
    {
        return bitsOf(second) == bitsOf(other.second) && dateStatus == other.dateStatus
            && bitsOf(servings) == bitsOf(other.servings) && bitsOf(proteinGrams) == bitsOf(other.proteinGrams)
            && foodName == other.foodName && foodType == other.foodType;
    }
};

struct EntryKeyHash {
    std::size_t operator()(const EntryKey& key) const
    {
        std::size_t hash = std::hash<std::string_view>{}(key.foodName);
        const auto mix = [&hash](std::uint64_t value) {
            hash ^= static_cast<std::size_t>(value * 0x9E3779B97F4A7C15ull) + (hash << 6) + (hash >> 2);
        };
        mix(std::hash<std::string_view>{}(key.foodType));
        mix(bitsOf(key.second));
        mix(key.dateStatus);
        mix(bitsOf(key.servings));
        mix(bitsOf(key.proteinGrams));
        return hash;
    }
};

// How many times a record stands in the history after a save, from how many
// times the history held it, the log claimed it at the last save, and the log
// holds it past the cutoff now (see the header).
inline std::int64_t keptCount(std::int64_t held, std::int64_t claimed, std::int64_t logged)
{
    return std::min(logged, claimed) + std::max({held - claimed, logged - claimed, std::int64_t{0}});
}

struct Counts {
    std::int64_t held = 0;
    std::int64_t claimed = 0;
    std::int64_t logged = 0;
    // The first of the log's records like it.
    std::size_t loggedAt = 0;
    // How many more of the history's copies stay.
    std::int64_t toKeep = 0;
};

// The counts of every entry that the log claims or holds. The history's
// records are looked up by their second first, which rules out nearly all of
// them without hashing their texts.
class RecordTally {
public:
    void addClaimed(const HistoryRecord& record) { counts(record).claimed += 1; }
    void addLogged(const HistoryRecord& record, std::size_t index)
    {
        Counts& found = counts(record);
        if (found.logged++ == 0)
            found.loggedAt = index;
    }
    bool empty() const { return m_counts.empty(); }
    // Counts the records of `history` among those claimed or held.
    void addHeld(const History& history)
    {
        for (std::size_t i = 0; i < history.size(); ++i) {
            if (!mayHold(history.dayCount(i)))
                continue;
            if (Counts* counts = find(history[i]))
                counts->held += 1;
        }
    }

    // Whether a record of that day count may be one of the tally's.
    bool mayHold(double dayCount) const
    {
        const double second = daySecond(dayCount);
        return std::isnan(second) ? m_nanDays
                                  : second >= m_low && second <= m_high && m_seconds.contains(bitsOf(second));
    }

    Counts* find(const HistoryRecord& record)
    {
        if (!mayHold(record.dayCount))
            return nullptr;
        const auto found = m_counts.find(EntryKey(record));
        return found == m_counts.end() ? nullptr : &found->second;
    }

    template <class Visit> void forEach(Visit&& visit)
    {
        for (auto& [key, counts] : m_counts)
            visit(counts);
    }

private:
    Counts& counts(const HistoryRecord& record)
    {
        const EntryKey key(record);
        if (std::isnan(key.second)) {
            m_nanDays = true;
        } else {
            m_low = std::min(m_low, key.second);
            m_high = std::max(m_high, key.second);
        }
        m_seconds.insert(bitsOf(key.second));
        return m_counts[key];
    }

    std::unordered_map<EntryKey, Counts, EntryKeyHash> m_counts;
    std::unordered_set<std::uint64_t> m_seconds;
    double m_low = std::numeric_limits<double>::infinity();
    double m_high = -std::numeric_limits<double>::infinity();
    bool m_nanDays = false;
};

} // namespace historydetail

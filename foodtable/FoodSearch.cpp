/*
 * Matches a typed text against names packed into one string and picks the next match in rank
 * order. add() appends a name and records where it lies; find() ranks each candidate through
 * group(), keeps the lowest rank and the lowest one past the starting entry, and prefers the
 * latter. The matches are remembered for a longer text, so add() and clear() must drop them.
 */
#include "foodtable/FoodSearch.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// The bytes of a multi-byte UTF-8 character are all 0x80 or above, so no word starts in the middle
// of one.
bool isWordByte(unsigned char byte)
{
    return byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// Whether a word begins at `offset` of `name`.
bool isWordStart(std::string_view name, std::size_t offset)
{
    return isWordByte(static_cast<unsigned char>(name[offset]))
        && (offset == 0 || !isWordByte(static_cast<unsigned char>(name[offset - 1])));
}

constexpr std::uint64_t kNoRank = std::numeric_limits<std::uint64_t>::max();

// Orders the matches: by group, then by place in the tree.
std::uint64_t rankOf(unsigned group, std::size_t entry) { return (std::uint64_t{group} << 32) | entry; }

} // namespace

std::size_t FoodSearch::add(Kind kind, std::string_view foldedName)
{
    // Offsets and entry numbers are kept in 32 bits, and rankOf() needs the number to fit its
    // lower half. Subtracting from the limit keeps the check itself from overflowing.
    constexpr std::size_t limit = std::numeric_limits<std::uint32_t>::max();
    if (m_entries.size() >= limit || foldedName.size() >= limit - m_names.size())
        throw std::length_error("too many names to search");
    const auto entry = static_cast<std::uint32_t>(m_entries.size());
    const auto begin = static_cast<std::uint32_t>(m_names.size());
    m_names.append(foldedName);
    m_entries.push_back({begin, static_cast<std::uint32_t>(foldedName.size()), kind});
    m_lastValid = false;
    return entry;
}

void FoodSearch::clear()
{
    m_names.clear();
    m_entries.clear();
    m_lastValid = false;
}

std::string_view FoodSearch::name(std::size_t entry) const
{
    const Entry& e = m_entries[entry];
    return std::string_view(m_names).substr(e.begin, e.length);
}

std::optional<unsigned> FoodSearch::group(std::size_t entry, std::string_view text) const
{
    const std::string_view n = name(entry);
    if (n.starts_with(text))
        return m_entries[entry].kind == Kind::Type ? 0u : 1u;
    if (m_entries[entry].kind == Kind::Type)
        return std::nullopt;
    // "oil" in "boiled oil" is first found at 1, inside a word, then at 7, after a space, which
    // makes group 2.
    for (std::size_t at = n.find(text, 1); at != std::string_view::npos; at = n.find(text, at + 1)) {
        if (isWordStart(n, at))
            return 2u;
    }
    return std::nullopt;
}

std::optional<std::size_t> FoodSearch::find(std::string_view foldedText, std::optional<std::size_t> from,
                                            bool skipFrom) const
{
    if (foldedText.empty())
        return std::nullopt;

    std::uint64_t fromRank = kNoRank;
    if (from && *from < m_entries.size()) {
        if (const std::optional<unsigned> g = group(*from, foldedText)) {
            if (!skipFrom)
                return from;
            fromRank = rankOf(*g, *from);
        }
    }

    std::uint64_t first = kNoRank;
    std::uint64_t next = kNoRank;
    std::vector<std::uint32_t> matches;
    const auto consider = [&](std::uint32_t entry) {
        const std::optional<unsigned> g = group(entry, foldedText);
        if (!g)
            return;
        matches.push_back(entry);
        const std::uint64_t rank = rankOf(*g, entry);
        first = std::min(first, rank);
        if (fromRank != kNoRank && rank > fromRank)
            next = std::min(next, rank);
    };
    // Whatever matches a text also matches its start.
    if (m_lastValid && foldedText.starts_with(m_lastText)) {
        // Groups are worked out anew, as a longer text can change them: the food "beans, beef" is
        // in group 1 for "be" but in group 2 for "bee".
        for (const std::uint32_t entry : m_lastMatches)
            consider(entry);
    } else {
        for (std::size_t entry = 0; entry < m_entries.size(); ++entry)
            consider(static_cast<std::uint32_t>(entry));
    }
    m_lastText.assign(foldedText);
    m_lastMatches = std::move(matches);
    m_lastValid = true;
    if (first == kNoRank)
        return std::nullopt;
    // With matches 4 and 7 in one group and the search starting from 7, no rank is higher, so it
    // wraps to 4.
    const std::uint64_t chosen = next != kNoRank ? next : first;
    return static_cast<std::size_t>(chosen & 0xFFFFFFFFu);
}

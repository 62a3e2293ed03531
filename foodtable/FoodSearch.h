#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Finds what a typed text stands for among the types and foods of the food
// tree, whatever type is open. Entries are added in the tree's order with
// their names already folded to one case: the caller decodes and folds them,
// since only it knows how a name's bytes read. Matching then compares bytes,
// so names and texts folded alike into UTF-8 match as their characters do.
//
// A text matches, and is answered in this order:
//   1. the types whose name starts with it,
//   2. the foods whose name starts with it,
//   3. the foods with a later word that starts with it,
// each group in the tree's order. A word begins after an ASCII character
// that is neither a letter nor a digit (a space, a comma, a hyphen ...);
// bytes above ASCII count as letters.
class FoodSearch {
public:
    enum class Kind { Type, Food };

    // Adds an entry after those before it and returns its number, counting
    // from 0.
    std::size_t add(Kind kind, std::string_view foldedName);
    std::size_t size() const { return m_entries.size(); }
    void clear();

    // The entry that foldedText leads to from the entry `from`, in the order
    // above: `from` itself when it matches and skipFrom is false, the match
    // after it when skipFrom is true (after the last comes the first again,
    // and `from` itself when it is the only match); the first match when
    // there is no `from` or it does not match. None when nothing matches or
    // the text is empty.
    std::optional<std::size_t> find(std::string_view foldedText, std::optional<std::size_t> from, bool skipFrom) const;

private:
    struct Entry {
        std::uint32_t begin; // in m_names
        std::uint32_t length;
        Kind kind;
    };

    std::string_view name(std::size_t entry) const;
    // 0, 1 or 2 for the groups above, none when the entry does not match.
    std::optional<unsigned> group(std::size_t entry, std::string_view text) const;

    // All names one after the other, which a search reads from end to end:
    // a pass over the short names of even a large table costs less than the
    // keeping of an index would on the first key.
    std::string m_names;
    std::vector<Entry> m_entries;
    // The last text searched and the entries it matched. A text that goes on
    // from it (the next key typed, or F3) can only match among those, so
    // each key of a search reads fewer names than the one before.
    mutable std::string m_lastText;
    mutable std::vector<std::uint32_t> m_lastMatches;
    mutable bool m_lastValid = false;
};

#pragma once
#include "log/FoodInfo.h"
#include "platform/core/ObList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What Intake > Log Again offers: the distinct (food type, food name,
// servings) of a log, the most recently added first, as its entries stand
// from the head (the newest) towards the tail. Foods are told apart by their
// bytes, never by how they show; servings by their value.
//
// The items are kept between two uses. Adding at the head, the commonest
// change, moves the new entry's item to the front; any other change to the
// list's membership moves its change count, and the items are then read
// again from the entries, from the head until there are enough of them.
// An entry changed in place is the one change the copy cannot see: whoever
// makes it calls changedInPlace().
class RecentIntakes {
public:
    static constexpr std::size_t kMaxItems = 9;

    struct Item {
        CString foodType;
        CString foodName;
        double servings;
        // Of the newest entry of this item: what it gave for these servings.
        double proteinGrams;
    };

    const std::vector<Item>& of(const CObList<CFoodInfo>& entries);

    // Follows the document's own changes, as DateGramsColumn does;
    // `wasInStep` is inStep() from just before the change.
    void addedAtHead(const CObList<CFoodInfo>& entries, bool wasInStep);
    void changedInPlace() { m_changeCount = kOutOfStep; }
    bool inStep(const CObList<CFoodInfo>& entries) const { return m_changeCount == entries.ChangeCount(); }

    static bool sameItem(const Item& item, const CFoodInfo& entry);

private:
    static Item itemOf(const CFoodInfo& entry);

    static constexpr std::uint64_t kOutOfStep = ~std::uint64_t{0};
    std::vector<Item> m_items;
    std::uint64_t m_changeCount = kOutOfStep;
};

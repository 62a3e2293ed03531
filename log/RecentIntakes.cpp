#include "log/RecentIntakes.h"

#include <algorithm>
#include <bit>

namespace {

// Equal values are the same servings, and so are two equal bit patterns,
// so that servings that are not a number (a damaged file's) make one item.
bool sameServings(double a, double b)
{
    return a == b || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

bool RecentIntakes::sameItem(const Item& item, const CFoodInfo& entry)
{
    return sameServings(item.servings, entry.GetServings()) && item.foodName == entry.GetFoodName()
        && item.foodType == entry.GetFoodType();
}

RecentIntakes::Item RecentIntakes::itemOf(const CFoodInfo& entry)
{
    return {entry.GetFoodType(), entry.GetFoodName(), entry.GetServings(), entry.GetProteinGrams()};
}

const std::vector<RecentIntakes::Item>& RecentIntakes::of(const CObList<CFoodInfo>& entries)
{
    if (inStep(entries))
        return m_items;
    m_items.clear();
    // A log of one food eaten a million times is read to its end; any log
    // with a few foods only as far as the first of each.
    for (const CFoodInfo* entry : entries) {
        const auto same = [entry](const Item& item) { return sameItem(item, *entry); };
        if (std::none_of(m_items.begin(), m_items.end(), same)) {
            m_items.push_back(itemOf(*entry));
            if (m_items.size() == kMaxItems)
                break;
        }
    }
    m_changeCount = entries.ChangeCount();
    return m_items;
}

void RecentIntakes::addedAtHead(const CObList<CFoodInfo>& entries, bool wasInStep)
{
    if (!wasInStep)
        return;
    const CFoodInfo& head = *entries.GetHead();
    // The new entry's item comes first; the others keep their order. When it
    // was not among them the last one falls off, and no item from further
    // down can take its place: it comes after every item shown.
    const auto same
        = std::find_if(m_items.begin(), m_items.end(), [&head](const Item& item) { return sameItem(item, head); });
    if (same != m_items.end())
        m_items.erase(same);
    else if (m_items.size() == kMaxItems)
        m_items.pop_back();
    m_items.insert(m_items.begin(), itemOf(head));
    m_changeCount = entries.ChangeCount();
}

/*
 * Answers a typed text with a tree item: names go folded into the byte search, whose entry number
 * then indexes m_items, so the two lists are filled in one order and emptied together.
 */
#include "dialogs/FoodTreeSearch.h"

#include <QByteArray>

#include <algorithm>

void FoodTreeSearch::forget()
{
    m_search.clear();
    m_items.clear();
    m_read = false;
}

void FoodTreeSearch::readTree()
{
    forget();
    const auto add = [this](FoodSearch::Kind kind, HTREEITEM item) {
        m_search.add(kind, toFoldedUtf8(m_tree.GetItemText(item)));
        m_items.push_back(item);
    };
    for (HTREEITEM type : m_tree.GetChildItems(nullptr)) {
        add(FoodSearch::Kind::Type, type);
        for (HTREEITEM food : m_tree.GetChildItems(type))
            add(FoodSearch::Kind::Food, food);
    }
    // Set last: if add() throws halfway, the next key starts the reading over.
    m_read = true;
}

HTREEITEM FoodTreeSearch::find(const QString& typed, HTREEITEM from, bool skipFrom)
{
    if (!m_read)
        readTree();
    // One pass over the items costs less than the first keys' search does.
    std::optional<std::size_t> fromEntry;
    if (from) {
        if (const auto at = std::find(m_items.begin(), m_items.end(), from); at != m_items.end())
            fromEntry = static_cast<std::size_t>(at - m_items.begin());
    }
    // The search compares bytes, so the text needs the same folding and encoding as the names.
    const QByteArray text = typed.toCaseFolded().toUtf8();
    const std::optional<std::size_t> found
        = m_search.find(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), fromEntry, skipFrom);
    return found ? m_items[*found] : nullptr;
}

#include "dialogs/FoodTreeSearch.h"

#include <QByteArray>

#include <algorithm>

namespace {

// The name in UTF-8, folded to one case. Plain ASCII, the usual food name,
// is folded without a trip through UTF-16.
std::string foldedName(const CString& bytes)
{
    std::string folded(bytes);
    for (char& c : folded) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80)
            return toQString(bytes).toCaseFolded().toStdString();
        if (byte >= 'A' && byte <= 'Z')
            c = static_cast<char>(byte - 'A' + 'a');
    }
    return folded;
}

} // namespace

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
        m_search.add(kind, foldedName(m_tree.GetItemText(item)));
        m_items.push_back(item);
    };
    for (HTREEITEM type : m_tree.GetChildItems(nullptr)) {
        add(FoodSearch::Kind::Type, type);
        for (HTREEITEM food : m_tree.GetChildItems(type))
            add(FoodSearch::Kind::Food, food);
    }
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
    const QByteArray text = typed.toCaseFolded().toUtf8();
    const std::optional<std::size_t> found =
        m_search.find(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), fromEntry, skipFrom);
    return found ? m_items[*found] : nullptr;
}

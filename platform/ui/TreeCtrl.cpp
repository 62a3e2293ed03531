#include "platform/ui/TreeCtrl.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <QVariant>
#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr const char* kHasButtons = "hasButtons";
constexpr const char* kHasLines = "hasLines";
constexpr int kTextItemType = QTreeWidgetItem::UserType + 1;

// An item that keeps the bytes it was inserted with beside the text it shows,
// and sorts alphabetically ignoring case. It answers for its one text itself
// rather than keeping it again in the item's table of column values, which
// would cost several more allocations for every food of the tree.
class TextItem : public QTreeWidgetItem {
public:
    explicit TextItem(const CString& text)
        : QTreeWidgetItem(kTextItemType), m_bytes(text), m_shown(toQString(text))
    {
    }

    const CString& bytes() const { return m_bytes; }

    QVariant data(int column, int role) const override
    {
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
            return m_shown;
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant& value) override
    {
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
            m_shown = value.toString();
            emitDataChanged();
            return;
        }
        QTreeWidgetItem::setData(column, role, value);
    }

    bool operator<(const QTreeWidgetItem& other) const override
    {
        // The shown text is kept here too: a sort compares n log n times.
        const QString otherText = other.type() == kTextItemType ? static_cast<const TextItem&>(other).m_shown : other.text(0);
        return QString::compare(m_shown, otherText, Qt::CaseInsensitive) < 0;
    }

private:
    CString m_bytes;
    QString m_shown;
};

} // namespace

QTreeWidget* CTreeCtrl::tree() const { return qobject_cast<QTreeWidget*>(m_widget.data()); }

void CTreeCtrl::DeleteAllItems()
{
    if (QTreeWidget* t = tree())
        t->clear();
}

HTREEITEM CTreeCtrl::InsertItem(const CString& text, HTREEITEM parent)
{
    QTreeWidget* t = tree();
    if (!t)
        return nullptr;
    auto* item = new TextItem(text);
    (parent ? parent : t->invisibleRootItem())->addChild(item);
    return item;
}

namespace {

// The text's sort key: its case-folded form in UTF-8, whose byte order is
// the order of the characters. Plain ASCII, the usual food name, is folded
// without a trip through UTF-16.
std::string foldedKey(const CString& text)
{
    std::string key(text);
    for (char& c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80)
            return toQString(text).toCaseFolded().toStdString();
        if (byte >= 'A' && byte <= 'Z')
            c = static_cast<char>(byte - 'A' + 'a');
    }
    return key;
}

} // namespace

void CTreeCtrl::InsertSortedItems(const std::vector<CString>& texts, HTREEITEM parent)
{
    QTreeWidget* t = tree();
    if (!t)
        return;
    // The texts are sorted first, on keys short enough to sit inside the
    // strings themselves, and the items are then made in their order, so
    // that the tree walks its children through memory that lies together.
    struct Keyed {
        std::string key;
        std::size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        keyed.push_back({foldedKey(texts[i]), i});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(keyed.size()));
    for (const Keyed& k : keyed)
        items.append(new TextItem(texts[k.index]));
    (parent ? parent : t->invisibleRootItem())->addChildren(items);
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    QTreeWidget* t = tree();
    if (!t)
        return nullptr;
    // Focus alone makes an item current without selecting it.
    QTreeWidgetItem* current = t->currentItem();
    return current && current->isSelected() ? current : nullptr;
}

namespace {

void selectItem(QTreeWidget* tree, QTreeWidgetItem* item)
{
    if (item->parent())
        item->parent()->setExpanded(true);
    tree->setCurrentItem(item);
    item->setSelected(true);
    tree->scrollToItem(item);
}

constexpr const char* kKeyboardSearchName = "keyboardSearch";

// The tree's search by typing, asking a provider what each text finds. It
// watches the tree's keys and lives as the tree's child.
class KeyboardSearch : public QObject {
public:
    KeyboardSearch(QTreeWidget* tree, CTreeCtrl::SearchProvider provider)
        : QObject(tree), m_tree(tree), m_provider(std::move(provider))
    {
        setObjectName(kKeyboardSearchName);
        // Refilling the tree ends every search: its items are gone.
        connect(tree->model(), &QAbstractItemModel::modelReset, this, &KeyboardSearch::forget);
        tree->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_tree || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F3 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // F3 belongs to the tree even if a shortcut of the window has it.
            if (event->type() == QEvent::KeyPress)
                findNext();
            event->accept();
            return true;
        }
        if (event->type() != QEvent::KeyPress || !isTyping(*key))
            return false;
        const bool newText = m_text.isEmpty() || !m_sinceKey.isValid()
            || m_sinceKey.elapsed() > QApplication::keyboardInputInterval();
        if (newText && key->text() == QLatin1String(" "))
            return false;
        type(key->text(), newText);
        return true;
    }

private:
    static bool isTyping(const QKeyEvent& key)
    {
        if (key.text().isEmpty() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        return std::all_of(key.text().cbegin(), key.text().cend(), [](QChar c) { return c.isPrint(); });
    }

    // "bbb": one key typed again and again.
    static bool isOneKeyRepeated(const QString& text)
    {
        return text.size() > 1 && text.count(text.front()) == text.size();
    }

    void type(const QString& keys, bool newText)
    {
        m_sinceKey.start();
        QTreeWidgetItem* current = m_tree->currentItem();
        if (newText) {
            m_previousText = m_text;
            m_previousItem = current ? QPersistentModelIndex(m_tree->indexFromItem(current)) : QPersistentModelIndex();
            m_text = keys;
        } else {
            m_text += keys;
        }
        QTreeWidgetItem* found = nullptr;
        if (!m_previousText.isEmpty() && m_text.compare(m_previousText, Qt::CaseInsensitive) == 0)
            found = m_provider(m_text, m_tree->itemFromIndex(m_previousItem), true);
        else
            found = m_provider(m_text, newText ? nullptr : current, false);
        if (!found && isOneKeyRepeated(m_text))
            found = m_provider(m_text.left(1), current, true);
        if (found)
            selectItem(m_tree, found);
    }

    void findNext()
    {
        if (m_text.isEmpty())
            return;
        QTreeWidgetItem* current = m_tree->currentItem();
        QTreeWidgetItem* found = m_provider(m_text, current, true);
        if (!found && isOneKeyRepeated(m_text))
            found = m_provider(m_text.left(1), current, true);
        if (found)
            selectItem(m_tree, found);
    }

    void forget()
    {
        m_text.clear();
        m_previousText.clear();
        m_previousItem = QPersistentModelIndex();
        m_sinceKey.invalidate();
    }

    QTreeWidget* m_tree;
    CTreeCtrl::SearchProvider m_provider;
    QString m_text; // typed since the last pause
    QElapsedTimer m_sinceKey;
    // The text before the last pause, and the item current when it ended.
    QString m_previousText;
    QPersistentModelIndex m_previousItem;
};

} // namespace

void CTreeCtrl::SelectItem(HTREEITEM item)
{
    QTreeWidget* t = tree();
    if (!t || !item)
        return;
    selectItem(t, item);
}

void CTreeCtrl::SetSearchProvider(SearchProvider provider)
{
    QTreeWidget* t = tree();
    if (!t)
        return;
    delete t->findChild<QObject*>(QLatin1String(kKeyboardSearchName), Qt::FindDirectChildrenOnly);
    if (provider)
        new KeyboardSearch(t, std::move(provider));
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM parent) const
{
    QTreeWidget* t = tree();
    if (!t)
        return nullptr;
    QTreeWidgetItem* from = parent ? parent : t->invisibleRootItem();
    return from->childCount() > 0 ? from->child(0) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    QTreeWidget* t = tree();
    if (!t || !item)
        return nullptr;
    QTreeWidgetItem* parent = item->parent() ? item->parent() : t->invisibleRootItem();
    const int index = parent->indexOfChild(item);
    return index >= 0 && index + 1 < parent->childCount() ? parent->child(index + 1) : nullptr;
}

std::vector<HTREEITEM> CTreeCtrl::GetChildItems(HTREEITEM parent) const
{
    std::vector<HTREEITEM> children;
    QTreeWidget* t = tree();
    if (!t)
        return children;
    const QTreeWidgetItem* from = parent ? parent : t->invisibleRootItem();
    children.reserve(static_cast<std::size_t>(from->childCount()));
    for (int i = 0; i < from->childCount(); ++i)
        children.push_back(from->child(i));
    return children;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const { return item ? item->parent() : nullptr; }

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    if (!item)
        return {};
    if (item->type() == kTextItemType)
        return static_cast<const TextItem*>(item)->bytes();
    return toCString(item->text(0));
}

void CTreeCtrl::SetHasButtons(bool on)
{
    if (QTreeWidget* t = tree())
        t->setProperty(kHasButtons, on);
}

void CTreeCtrl::SetHasLines(bool on)
{
    if (QTreeWidget* t = tree())
        t->setProperty(kHasLines, on);
}

void CTreeCtrl::SetLinesAtRoot(bool on)
{
    if (QTreeWidget* t = tree())
        t->setRootIsDecorated(on);
}

bool CTreeCtrl::HasButtons() const
{
    QTreeWidget* t = tree();
    return t && t->property(kHasButtons).toBool();
}

bool CTreeCtrl::HasLines() const
{
    QTreeWidget* t = tree();
    return t && t->property(kHasLines).toBool();
}

bool CTreeCtrl::LinesAtRoot() const
{
    QTreeWidget* t = tree();
    return t && t->rootIsDecorated();
}

#include "platform/ui/TreeCtrl.h"

#include <QByteArray>
#include <QTreeWidget>
#include <QVariant>

namespace {

// The inserted bytes, kept beside the displayed text.
constexpr int kTextBytesRole = Qt::UserRole;

constexpr const char* kHasButtons = "hasButtons";
constexpr const char* kHasLines = "hasLines";

bool comesAfter(const QString& text, const QTreeWidgetItem* sibling)
{
    return QString::compare(sibling->text(0), text, Qt::CaseInsensitive) > 0;
}

// Index of the first sibling that sorts after text. The common case, a text
// that sorts last, costs one comparison so that a sorted table fills in
// linear time.
template <class ChildAt>
int sortedPosition(const QString& text, int count, ChildAt childAt)
{
    if (count == 0 || !comesAfter(text, childAt(count - 1)))
        return count;
    int low = 0;
    int high = count - 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (comesAfter(text, childAt(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

} // namespace

QTreeWidget* CTreeCtrl::tree() const { return qobject_cast<QTreeWidget*>(m_widget.data()); }

void CTreeCtrl::DeleteAllItems()
{
    if (QTreeWidget* t = tree())
        t->clear();
}

HTREEITEM CTreeCtrl::InsertItem(const CString& text, HTREEITEM parent, InsertAt where)
{
    QTreeWidget* t = tree();
    if (!t)
        return nullptr;
    auto* item = new QTreeWidgetItem;
    const QString shown = toQString(text);
    item->setText(0, shown);
    item->setData(0, kTextBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));

    if (parent) {
        const int position = where == InsertAt::Sorted
            ? sortedPosition(shown, parent->childCount(), [parent](int i) { return parent->child(i); })
            : parent->childCount();
        parent->insertChild(position, item);
    } else {
        const int position = where == InsertAt::Sorted
            ? sortedPosition(shown, t->topLevelItemCount(), [t](int i) { return t->topLevelItem(i); })
            : t->topLevelItemCount();
        t->insertTopLevelItem(position, item);
    }
    return item;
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

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const { return item ? item->parent() : nullptr; }

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    if (!item)
        return {};
    const QVariant bytes = item->data(0, kTextBytesRole);
    if (bytes.isValid()) {
        const QByteArray text = bytes.toByteArray();
        return CString(text.constData(), static_cast<std::size_t>(text.size()));
    }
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

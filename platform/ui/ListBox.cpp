/*
 * Works a QListWidget through list-box calls, each of which fetches the widget by a checked cast,
 * so that without a list it does nothing or answers -1 or 0.
 */
#include "platform/ui/ListBox.h"

#include <QListWidget>

QListWidget* CListBox::list() const { return qobject_cast<QListWidget*>(m_widget.data()); }

void CListBox::ResetContent()
{
    if (QListWidget* l = list())
        l->clear();
}

int CListBox::AddString(const CString& text)
{
    QListWidget* l = list();
    if (!l)
        return -1;
    l->addItem(toQString(text));
    return l->count() - 1;
}

int CListBox::GetCount() const
{
    const QListWidget* l = list();
    return l ? l->count() : 0;
}

int CListBox::GetCurSel() const
{
    const QListWidget* l = list();
    if (!l)
        return -1;
    // Focus alone makes a row current without selecting it.
    const QListWidgetItem* current = l->currentItem();
    return current && current->isSelected() ? l->row(current) : -1;
}

void CListBox::SetCurSel(int index)
{
    QListWidget* l = list();
    if (!l)
        return;
    // With three rows, 3 deselects just as -1 does. Clearing the selection alone would leave a
    // current row behind.
    if (index < 0 || index >= l->count()) {
        l->clearSelection();
        l->setCurrentRow(-1);
        return;
    }
    // GetCurSel wants the row both current and selected, so one call sets both.
    l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    l->scrollToItem(l->item(index));
}

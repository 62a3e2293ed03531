#include "platform/ui/ListView.h"

#include <QHeaderView>
#include <QTableView>

// A table rather than a tree: a tree view lays out every row again after each
// change of the model, a table with rows of one fixed height only the rows in
// sight, so a refresh costs the same for a list of any length.
CListView::CListView(QWidget* parent) : CView(parent), m_list(new QTableView(this))
{
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    m_list->setCornerButtonEnabled(false);
    m_list->setTabKeyNavigation(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    QHeaderView* rows = m_list->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Rows as tight as a list's: the height of a line of text.
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(m_list->fontMetrics().height());
    QHeaderView* columns = m_list->horizontalHeader();
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setStretchLastSection(true);
    setContent(m_list);
}

#include "platform/ui/ListView.h"

#include <QHeaderView>
#include <QTreeView>

CListView::CListView(QWidget* parent) : CView(parent), m_list(new QTreeView(this))
{
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->header()->setSectionsClickable(false);
    setContent(m_list);
}

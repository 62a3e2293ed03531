#pragma once
#include "platform/ui/View.h"

class QTreeView;

// A view whose client area is a report-style list control.
class CListView : public CView {
public:
    explicit CListView(QWidget* parent = nullptr);

    QTreeView* listControl() const { return m_list; }

private:
    QTreeView* m_list;
};

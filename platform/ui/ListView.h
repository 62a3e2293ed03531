#pragma once
#include "platform/ui/View.h"

class QTableView;

// A view whose client area is a report-style list control.
class CListView : public CView {
    Q_OBJECT

public:
    explicit CListView(QWidget* parent = nullptr);

    QTableView* listControl() const { return m_list; }

    // Enter in the list: what a double-click does there, for the keyboard.
    virtual void OnReturn();
    // The Delete key in the list.
    virtual void OnDeleteKey();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* m_list;
};

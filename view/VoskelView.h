#pragma once
#include "platform/ui/ListView.h"

class CVoskelDoc;
class IntakeListModel;

// The intake list: one row per entry and the three summary rows. A
// double-click on an entry row edits that entry.
class CVoskelView : public CListView {
    Q_OBJECT

public:
    explicit CVoskelView(QWidget* parent = nullptr);

    CVoskelDoc* GetDocument() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, CObject* hintObject) override;
    void OnDblclk();
    // Enter edits the selected entry as a double-click does.
    void OnReturn() override;

    // Printing: the day's three summary lines, recalculated for the moment
    // the page is drawn.
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    IntakeListModel* model() const { return m_model; }

private:
    IntakeListModel* m_model;
};

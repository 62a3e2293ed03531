#pragma once
#include "platform/ui/ListView.h"

class CVoskelDoc;

// The intake list: one row per entry and the three summary rows.
class CVoskelView : public CListView {
public:
    explicit CVoskelView(QWidget* parent = nullptr);

    CVoskelDoc* GetDocument() const;
};

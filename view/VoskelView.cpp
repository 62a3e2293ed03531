#include "view/VoskelView.h"
#include "log/VoskelDoc.h"

CVoskelView::CVoskelView(QWidget* parent) : CListView(parent) {}

CVoskelDoc* CVoskelView::GetDocument() const { return static_cast<CVoskelDoc*>(CView::GetDocument()); }

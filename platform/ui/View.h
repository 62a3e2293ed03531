#pragma once
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Types.h"

#include <QWidget>

class CDocument;
class CObject;

// A view of the document inside the frame. It is the widget that fills the
// frame's client area; subclasses put their control inside it.
class CView : public QWidget, public CCmdTarget {
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_document; }
    void setDocument(CDocument* document) { m_document = document; }

    // After New and Open; the default calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, long hint, CObject* hintObject);

protected:
    // Puts the view's control into the view, filling it.
    void setContent(QWidget* content);

private:
    CDocument* m_document = nullptr;
};

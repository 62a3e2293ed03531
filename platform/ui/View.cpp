/*
 * A document's view as a widget: it routes the print commands to its handlers, holds its content
 * without margins and leaves its document when destroyed.
 */
#include "platform/ui/View.h"
#include "platform/ui/Document.h"
#include "platform/ui/StandardIds.h"

#include <QVBoxLayout>

CView::CView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    onCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    onCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrint(TRUE); });
    onCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

CView::~CView()
{
    if (m_document)
        m_document->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, long, CObject*) { update(); }

void CView::setContent(QWidget* content)
{
    layout()->addWidget(content);
    // Focus given to the view goes to the content, so keys reach it.
    setFocusProxy(content);
}

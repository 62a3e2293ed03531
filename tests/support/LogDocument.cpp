/*
 * Makes a log document initialised by OnNewDocument(), or a template that is given factories for
 * the document, frame and view instead of finished objects.
 */
#include "tests/support/LogDocument.h"
#include "app/MainFrame.h"
#include "res/resource.h"
#include "view/VoskelView.h"

std::unique_ptr<CVoskelDoc> makeDocument()
{
    auto doc = std::make_unique<CVoskelDoc>();
    doc->OnNewDocument();
    return doc;
}

std::unique_ptr<CSingleDocTemplate> makeLogTemplate()
{
    return std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME, [] { return std::make_unique<CVoskelDoc>(); }, [] { return std::make_unique<CMainFrame>(); },
        [] { return new CVoskelView; });
}

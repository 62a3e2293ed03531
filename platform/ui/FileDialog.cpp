#include "platform/ui/FileDialog.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QFileDialog>

namespace {
FileDialogHandler& handler()
{
    static FileDialogHandler current;
    return current;
}
} // namespace

CString AfxPromptFileName(const FileDialogRequest& request)
{
    if (handler())
        return handler()(request);
    QWidget* parent = QApplication::activeWindow();
    const QString filter = toQString(request.filter) + QStringLiteral(";;All Files (*)");
    const QString chosen = request.open
        ? QFileDialog::getOpenFileName(parent, toQString(request.title), toQString(request.initial), filter)
        : QFileDialog::getSaveFileName(parent, toQString(request.title), toQString(request.initial), filter);
    return toCString(chosen);
}

FileDialogHandler setFileDialogHandler(FileDialogHandler next)
{
    FileDialogHandler previous = std::move(handler());
    handler() = std::move(next);
    return previous;
}

#include "platform/ui/FileDialog.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
FileDialogHandler& handler()
{
    static FileDialogHandler current;
    return current;
}

// Where a dialog opens when no folder is given: the user's documents, not the
// working directory, which holds the food table and may not be writable.
QString startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
} // namespace

CString AfxPromptFileName(const FileDialogRequest& request)
{
    if (handler())
        return handler()(request);
    QWidget* parent = QApplication::activeWindow();
    const QString filter = toQString(request.filter) + QStringLiteral(";;All Files (*)");
    QString initial = toQString(request.initial);
    if (initial.isEmpty() || QFileInfo(initial).isRelative())
        initial = QDir(startFolder()).filePath(initial);
    const QString chosen = request.open
        ? QFileDialog::getOpenFileName(parent, toQString(request.title), initial, filter)
        : QFileDialog::getSaveFileName(parent, toQString(request.title), initial, filter);
    return toCString(chosen);
}

FileDialogHandler setFileDialogHandler(FileDialogHandler next)
{
    FileDialogHandler previous = std::move(handler());
    handler() = std::move(next);
    return previous;
}

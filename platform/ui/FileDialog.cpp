#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Translations.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QCoreApplication>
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

// One showing of the dialog (or the test's answer): the name as chosen.
CString askForName(const FileDialogRequest& request)
{
    if (handler())
        return handler()(request);
    QWidget* parent = QApplication::activeWindow();
    const QString filter = toQString(request.filter) + QStringLiteral(";;")
        + QCoreApplication::translate("AfxPromptFileName", "All Files (*)");
    QString initial = toQString(request.initial);
    if (initial.isEmpty() || QFileInfo(initial).isRelative())
        initial = QDir(startFolder()).filePath(initial);
    // The dialog would ask about the name as typed, before the extension goes
    // on; the question is asked below about the file that will be written.
    const QString chosen = request.open
        ? QFileDialog::getOpenFileName(parent, toQString(request.title), initial, filter)
        : QFileDialog::getSaveFileName(parent, toQString(request.title), initial, filter, nullptr,
                                       QFileDialog::DontConfirmOverwrite);
    return toCString(chosen);
}

QString withDefaultExtension(const QString& name, const QString& extension)
{
    if (extension.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + extension;
}
} // namespace

CString AfxPromptFileName(const FileDialogRequest& first)
{
    FileDialogRequest request = first;
    for (;;) {
        const CString chosen = askForName(request);
        if (chosen.empty() || request.open)
            return chosen;
        const QString target = withDefaultExtension(toQString(chosen), toQString(request.defaultExt));
        // A folder of that name is no file to replace; the save says why it cannot be written.
        const QFileInfo info(target);
        if (!info.exists() || info.isDir())
            return toCString(target);
        const CString question = formatText(
            QCoreApplication::translate("AfxPromptFileName", "%1 already exists.\nDo you want to replace it?"),
            {toCString(info.fileName())});
        if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
            return toCString(target);
        request.initial = toCString(target);
    }
}

FileDialogHandler setFileDialogHandler(FileDialogHandler next)
{
    FileDialogHandler previous = std::move(handler());
    handler() = std::move(next);
    return previous;
}

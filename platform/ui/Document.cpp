#include "platform/ui/Document.h"
#include "platform/ui/DocTemplate.h"
#include "platform/core/Archive.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/View.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/StandardIds.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <exception>

CDocument::CDocument()
{
    onCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    onCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
}

CDocument::~CDocument()
{
    for (CView* view : m_views)
        view->setDocument(nullptr);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_pathName.clear();
    SetModifiedFlag(FALSE);
    SetTitle("Untitled");
    return TRUE;
}

void CDocument::SetModifiedFlag(BOOL modified) { m_modified = modified != FALSE; }

void CDocument::UpdateAllViews(CView* sender, long hint, CObject* hintObject)
{
    for (CView* view : m_views) {
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
    }
}

void CDocument::AddView(CView* view)
{
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
    view->setDocument(this);
}

void CDocument::RemoveView(CView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CDocument::SetTitle(const CString& title)
{
    m_title = title;
    if (m_template)
        m_template->documentTitleChanged();
}

void CDocument::SetPathName(const CString& path)
{
    const QFileInfo info(toQString(path));
    m_pathName = toCString(info.absoluteFilePath());
    SetTitle(toCString(info.fileName()));
}

namespace {

CString describeFile(const CString& path) { return "\"" + path + "\""; }

// The file could not be read, thrown from the archive's source to end the
// reading; the file's error string says why.
struct ReadFailure {};

// Why a save stopped, thrown from the archive's sink to end the writing.
struct SaveFailure {
    QString reason;
};

// Writes one block or throws why not. QSaveFile can take a write that a full
// disk cut short without an error, so every count is checked here.
void writeBlock(QSaveFile& file, const std::uint8_t* data, std::size_t size)
{
    const qint64 wanted = static_cast<qint64>(size);
    const qint64 written = file.write(reinterpret_cast<const char*>(data), wanted);
    if (written == wanted)
        return;
    QString reason = file.errorString();
    if (written >= 0 || reason.isEmpty() || reason == QLatin1String("Unknown error"))
        reason = QStringLiteral("the disk may be full (only part of the log could be written)");
    throw SaveFailure{reason};
}

} // namespace

BOOL CDocument::OnOpenDocument(const CString& path)
{
    QFile file(toQString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        AfxMessageBox("Cannot open " + describeFile(path) + ": " + toCString(file.errorString()) + ".", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // A file is read in blocks as the archive asks for them; what is not a
    // plain file (a pipe, say) has no size to go by and is read whole.
    QByteArray whole;
    if (file.isSequential())
        whole = file.readAll();
    const auto cannotRead = [&] {
        AfxMessageBox("Cannot read " + describeFile(path) + ": " + toCString(file.errorString()) + ".", MB_OK | MB_ICONERROR);
        return FALSE;
    };
    if (file.error() != QFileDevice::NoError)
        return cannotRead();
    try {
        auto archive = file.isSequential()
            ? CArchive(reinterpret_cast<const std::uint8_t*>(whole.constData()), static_cast<std::size_t>(whole.size()))
            : CArchive(
                  [&file](std::uint8_t* into, std::size_t room) -> std::size_t {
                      const qint64 got = file.read(reinterpret_cast<char*>(into), static_cast<qint64>(room));
                      if (got < 0)
                          throw ReadFailure{};
                      return static_cast<std::size_t>(got);
                  },
                  static_cast<std::size_t>(file.size()));
        Serialize(archive);
    } catch (const ReadFailure&) {
        return cannotRead();
    } catch (const std::exception& error) {
        AfxMessageBox("Cannot open " + describeFile(path) + ": it is not a readable log (" + error.what() + ").",
                      MB_OK | MB_ICONERROR);
        return FALSE;
    }
    SetPathName(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const CString& path)
{
    // The log goes to a file beside the target, block by block as the archive
    // fills, and takes the target's place only once all of it is written.
    QSaveFile file(toQString(path));
    QString reason;
    try {
        if (!file.open(QIODevice::WriteOnly))
            throw SaveFailure{file.errorString()};
        CArchive archive([&file](const std::uint8_t* data, std::size_t size) { writeBlock(file, data, size); });
        Serialize(archive);
        archive.Flush();
        if (!file.flush())
            throw SaveFailure{file.errorString()};
        if (!file.commit())
            reason = file.errorString();
    } catch (const SaveFailure& failure) {
        file.cancelWriting();
        reason = failure.reason;
    }
    if (!reason.isNull()) {
        if (reason.isEmpty())
            reason = QStringLiteral("the file could not be written");
        AfxMessageBox("Cannot save " + describeFile(path) + ": " + toCString(reason)
                      + ". The log is still open and has not been saved.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::DoSave(const CString& path)
{
    CString target = path;
    if (target.empty()) {
        const CString filterExt = m_template ? m_template->docString(CSingleDocTemplate::filterExt) : CString();
        FileDialogRequest request{false, "Save As",
                                  m_template ? m_template->docString(CSingleDocTemplate::filterName) : CString(),
                                  m_pathName.empty() ? m_title + filterExt : m_pathName, filterExt};
        target = AfxPromptFileName(request);
        if (target.empty())
            return FALSE;
    }
    if (!OnSaveDocument(target))
        return FALSE;
    SetPathName(target);
    if (m_template)
        m_template->fileUsed(target);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    if (m_pathName.empty())
        return DoSave(CString());
    return DoSave(m_pathName);
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    const CString name = m_pathName.empty() ? m_title : toCString(QFileInfo(toQString(m_pathName)).fileName());
    switch (AfxMessageBox("Save changes to " + name + "?", MB_YESNOCANCEL | MB_SAVECHANGES | MB_ICONQUESTION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

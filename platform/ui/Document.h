#pragma once
#include "platform/core/CString.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Types.h"

#include <vector>

class CArchive;
class CObject;
class CView;
class CSingleDocTemplate;

// While one lives, the log named on the command line may be a pipe (the
// shell's `program <(...)` or `... | program /dev/stdin`), read as it comes to
// the end of the log in it. Any other log must be a regular file: a FIFO is
// never opened, since opening one waits for a writer.
class CommandLineLog {
public:
    explicit CommandLineLog(const CString& path);
    ~CommandLineLog();
    CommandLineLog(const CommandLineLog&) = delete;
    CommandLineLog& operator=(const CommandLineLog&) = delete;
};

// The document of the single-document framework: its modified flag, title and
// path, its views, and the steps New, Open and Save call.
class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Empties the document for a new log and clears its name and flag.
    virtual BOOL OnNewDocument();
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive&) {}

    virtual BOOL IsModified() { return m_modified ? TRUE : FALSE; }
    virtual void SetModifiedFlag(BOOL modified = TRUE);

    void UpdateAllViews(CView* sender, long hint = 0, CObject* hintObject = nullptr);
    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& views() const { return m_views; }

    const CString& GetTitle() const { return m_title; }
    virtual void SetTitle(const CString& title);
    const CString& GetPathName() const { return m_pathName; }
    virtual void SetPathName(const CString& path);

    // The file steps of the framework. A failed open leaves the document as it
    // was; a failed save keeps the previous file and the modified flag. Both
    // say which file and what went wrong. Only a regular file is opened, and
    // the pipe of a CommandLineLog.
    virtual BOOL OnOpenDocument(const CString& path);
    virtual BOOL OnSaveDocument(const CString& path);
    // Saves under path, or asks for a name first (Save As) when path is empty.
    BOOL DoSave(const CString& path);
    // Save: Save As while the document has no file yet.
    BOOL DoFileSave();
    // Offers a modified document for saving; FALSE when the user cancelled
    // or the save failed, so the document must stay open.
    virtual BOOL SaveModified();
    void OnFileSave() { DoFileSave(); }
    void OnFileSaveAs() { DoSave(CString()); }

    CSingleDocTemplate* GetDocTemplate() const { return m_template; }
    void setDocTemplate(CSingleDocTemplate* docTemplate) { m_template = docTemplate; }

private:
    bool m_modified = false;
    CString m_title;
    CString m_pathName;
    std::vector<CView*> m_views;
    CSingleDocTemplate* m_template = nullptr;
};

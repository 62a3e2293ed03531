#pragma once
#include "platform/core/CString.h"

#include <functional>

// Every file dialog the program shows goes through here. Tests install a
// handler that answers with a file name (or an empty text for Cancel).
struct FileDialogRequest {
    bool open;               // Open (true) or Save As (false)
    CString title;           // the dialog's caption
    CString filter;          // e.g. "Text Files (*.txt)"
    CString initial;         // the proposed file name or folder
    CString defaultExt = {}; // Save As: put on a name typed without an extension, e.g. ".txt"
};

// The chosen path, or an empty text when the user cancelled. For Save As it is
// the name that will be written, the default extension added; when that file
// exists the user is asked whether to replace it, and a No asks for a name again.
CString AfxPromptFileName(const FileDialogRequest& request);

using FileDialogHandler = std::function<CString(const FileDialogRequest&)>;
FileDialogHandler setFileDialogHandler(FileDialogHandler handler);

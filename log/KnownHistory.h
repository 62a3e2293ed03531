#pragma once
#include "log/History.h"
#include "log/HistoryFile.h"
#include "platform/core/CString.h"

// The history file of a log as last read, for a view that shows it: read
// again only when it is not the file read last, that is, another path, or
// the file's DiskState differs, its change time included, which a change of
// its mode moves too (a save puts a new file in its place). Reading is
// never fatal: a history that cannot be read is an empty one, with the
// reason kept.
class KnownHistory {
public:
    // Reads the history at `path` unless it is the file read last; an empty
    // path is no history. True when it read (or forgot) the history.
    bool take(const CString& path);
    // Whether `path` names the file as it was read last.
    bool isCurrent(const CString& path) const;

    const History& history() const { return m_history; }
    // Why the history could not be read, as a clause in the user's language
    // (UTF-8, HistoryFileError's words); empty when it could.
    const CString& readError() const { return m_readError; }
    // The reason of a fault that is not the history file's own (memory, say),
    // for the caller to put in words; empty when there was none.
    const CString& otherError() const { return m_otherError; }

private:
    // Whether `path`, in `state` now, is the file as it was read last.
    bool isRead(const CString& path, const DiskState& state) const;

    History m_history;
    CString m_path;
    DiskState m_state;
    bool m_read = false;
    CString m_readError;
    CString m_otherError;
};

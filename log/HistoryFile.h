#pragma once
// The history file of a log on disk, beside the log: read whole, written
// whole or not at all. A save goes: read the history of the log's file (for
// Save As, of its previous file), mergeHistory, put it in place here when it
// changed (HistoryFileChange), and only then write the log itself; when the
// log cannot be written, the history is put back as it was.
#include "log/History.h"
#include "platform/core/CString.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>

// A history file that could not be read or written: the file, the line that
// is damaged (0 when the fault is not one line's) and why, in the user's
// language (UTF-8).
class HistoryFileError : public std::runtime_error {
public:
    enum Action { reading, writing };
    HistoryFileError(Action action, CString path, std::size_t line, CString reason);

    Action action() const { return m_action; }
    const CString& path() const { return m_path; }
    std::size_t line() const { return m_line; }
    const CString& reason() const { return m_reason; }
    // what(): a clause to follow "Cannot save LOG: ", such as
    // 'the history "PATH" cannot be read, line 12: REASON' or
    // 'the history "PATH" cannot be written (REASON)'.

private:
    Action m_action;
    CString m_path;
    std::size_t m_line;
    CString m_reason;
};

// NAME.upf keeps its history in NAME.history.csv in the same folder (the
// ending taken in any case); a log named otherwise keeps its whole name:
// "log" -> "log.history.csv", "log.dat" -> "log.dat.history.csv".
CString historyPathFor(const CString& logPath);

// The history at `path`; a file that is not there is an empty history, as a
// log that never had one. Reading writes nothing. Throws HistoryFileError for
// a path that is not a plain file (a folder, a pipe: never waited on, a link
// to nothing), a file that cannot be read or is beyond 1 GiB, and a damaged
// line.
// With `salvage`, a damaged line does not throw: every line that can be read
// is, and `salvage` tells what was passed over.
History readHistoryFile(const CString& path, HistorySalvage* salvage = nullptr);

// Enough of a file's state on disk to tell that it was written since (a save
// puts a new file in its place); == leaves the change time out, which a link
// made to the file moves.
struct DiskState {
    bool exists = false;
    bool regular = false; // a plain file, not a pipe or a device
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // nanoseconds
    std::int64_t changed = 0;  // nanoseconds

    static DiskState of(const CString& path);
    bool operator==(const DiskState& other) const
    {
        return exists == other.exists && regular == other.regular && device == other.device && inode == other.inode
            && size == other.size && modified == other.modified;
    }
    // Nothing at all was done to the file since `earlier`, not even to its
    // times or links.
    bool untouchedSince(const DiskState& earlier) const { return *this == earlier && changed == earlier.changed; }
};

// A change of a history file that can be taken back until the log file
// beside it is written too: the file that stood at the path is kept (linked
// under another name, so its bytes never move) until commit().
class HistoryFileChange {
public:
    // Puts `history` in the place of the file at `path`, or, when `history` is
    // null, takes that file away. With `asideKind` ("replaced", "damaged") the
    // file that stood there stays beside it for good once committed, as
    // "NAME.history.KIND.csv" (or "NAME.history.KIND-2.csv" and on, whichever
    // is free). A new history takes the permission bits of `permissionsFrom`
    // (the log). Throws HistoryFileError and changes nothing when it cannot.
    HistoryFileChange(const CString& path, const History* history, const char* asideKind = nullptr,
                      const CString& permissionsFrom = CString());
    // Not committed: puts the history back as it was.
    ~HistoryFileChange();
    HistoryFileChange(const HistoryFileChange&) = delete;
    HistoryFileChange& operator=(const HistoryFileChange&) = delete;

    // The log file was written: the change stands.
    void commit();
    // The log file was not written: the file that stood at the path is back
    // in its place (or the new one gone where none stood). Returns why not,
    // or an empty text.
    CString putBack();
    // Where the file that stood at the path is kept for good (asideKind), or
    // an empty text.
    const CString& keptAs() const { return m_aside ? m_kept : m_none; }

private:
    CString m_path;
    CString m_kept; // the file that stood at the path, under its other name
    CString m_none;
    bool m_aside = false;
    bool m_existed = false;
    bool m_done = false;
};

// Where a damaged history was damaged, in words: "line 12: REASON".
CString historyDamageText(const HistoryError& error);

// Puts the history in place of the file at `path` whole, or throws
// HistoryFileError and leaves the file as it was. A new file takes the
// permission bits of the file `permissionsFrom` (the log) where it is there.
void writeHistoryFile(const CString& path, const History& history, const CString& permissionsFrom = CString());

// Writes `rows` in the history file's form as the whole file at `path`
// through the one save routine (CheckedSaveFile), a new file with the
// permission bits of `permissionsFrom`. Returns an empty text, or why the
// file could not be written (the file at `path` is then as it was).
CString writeHistoryCsv(const CString& path, const History& rows, const CString& permissionsFrom = CString());
// The same with the bytes that `write` hands to its sink, in pieces.
using HistoryBytesWriter = std::function<void(const std::function<void(std::string_view)>& sink)>;
CString writeHistoryCsv(const CString& path, const HistoryBytesWriter& write,
                        const CString& permissionsFrom = CString());

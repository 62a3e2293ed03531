#pragma once
#include "log/FoodInfo.h"
#include "log/History.h"
#include "log/HistoryFile.h"
#include "platform/core/CString.h"
#include "platform/core/ObList.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

class CDocument;

// What a log document keeps in its history file (log/HistoryFile.h) on every
// save, and File > Export CSV of the log with its history. The document owns
// one and tells it when the log was opened, saved, emptied or restored, and
// just before its entries change.
class LogHistoryKeeper {
    Q_DECLARE_TR_FUNCTIONS(LogHistoryKeeper)

public:
    // The keeper of `document`'s log, whose entries are `entries`.
    LogHistoryKeeper(const CDocument& document, const CObList<CFoodInfo>& entries);

    // Saving also keeps, in the log's history file, every entry that the
    // cutoff leaves out of the log file: the history (for Save As, that of the
    // log's previous file) is read, merged and put in place first, and then
    // the log file, with the same cutoff, by `writeLog`; when the log file
    // cannot be written, the history is put back as it was. When the history
    // cannot be read or written nothing is written, the message says why, and
    // the log stays modified. A damaged history is kept aside and its readable
    // lines go on in a new one; Save As keeps a history that stood at the new
    // name aside. A log or history that changed on disk since this document
    // read or wrote it is written over only once the user says so. A history
    // untouched since this document read or wrote it is neither read nor
    // written when the save carries nothing new into it.
    bool save(const CString& path, const std::function<bool()>& writeLog);
    // While a save runs: the one cutoff of its log file and its history.
    const std::optional<double>& saveCutoff() const { return m_saveCutoff; }

    // File > Export CSV: asks for a file name (".csv" added to a name typed
    // without an ending) and exports to it.
    void chooseAndExportCsv();
    // Writes the log's entries and its history, each entry once and oldest
    // first, in the history file's form, as the whole file at path ("-":
    // standard output). False after telling why not: the path is the log or
    // its history, the history cannot be read, or the file cannot be written
    // (it is then as it was).
    bool exportCsv(const CString& path);

    // The log's claim on `history`, its history as read now (History.h): the
    // records that are entries the log held when it was last opened or saved.
    History claimOn(const History& history) const;
    // How many entries the log held when it was last opened or saved (none after New).
    std::size_t syncedCount() const;
    // The claim worked out at the last open or save, which a recovery file keeps.
    const History& claim() const { return m_claim; }

    // The log was just read from its file: what it put into its history is
    // known again from the two files.
    void opened();
    // A new log: it has no file that it read or wrote.
    void forgetFiles();
    // The log was emptied: it held nothing when it was last opened or saved.
    void cleared();
    // The log was restored from a recovery file with this claim: the entries
    // it claimed stand for those it held when last saved.
    void restored(History claim);
    // Called just before the log's entries change one by one, while they are
    // still as they were.
    void beforeEntriesChange();
    // The log's entries were replaced all at once (a log read in their
    // place); `previous` holds those it had, which may be taken.
    void entriesReplaced(CObList<CFoodInfo>& previous);

private:
    // Why `path` may not be written as a log (it is this log's history, or the
    // history of a log beside it), or an empty text.
    QString refusedAsLog(const CString& path) const;
    // Whether the save may go on: the log file or its history changed on disk
    // since this document read or wrote it, and the user was asked.
    bool mayWriteOverChanges(const CString& path, const CString& historyPath);
    // The entries of the log file at `path`, or none when it cannot be read.
    static std::optional<History> logFileEntries(const CString& path);

    // The log as it is now is the one last opened or saved.
    void keepSynced();
    // Whether a save with `cutoff` may leave the history at `historyPath`
    // alone, unread: it is untouched since it was settled on, and the entries
    // the save leaves out of the log are the same as those the log claims.
    // `aged` then gets those entries.
    bool historyStaysAsItIs(const CString& historyPath, double cutoff, History& aged) const;
    // After a save with `cutoff`: the history stays settled on while the
    // claim is still the log's whole claim on it.
    void keepSettledAfter(double cutoff);

    const CDocument& m_document;
    const CObList<CFoodInfo>& m_entries;
    // The entries as the log was last opened or saved (none after New). While
    // the log has not changed since, they are the log's own and no copy is
    // kept: the copy is made just before the first change.
    CObList<CFoodInfo> m_synced;
    bool m_syncedIsLog = false;
    // The log's claim on its history at the last open or save.
    History m_claim;
    // The log file this document last read or wrote (its name, once saved or
    // opened), and it and its history as they were then.
    CString m_diskFile;
    DiskState m_logOnDisk;
    DiskState m_historyOnDisk;
    // The history file that the claim was worked out on, as it stood, and
    // the span of its days, while the claim is exactly the log's on it. Only
    // these few figures are kept, not the history: a save that changes the
    // history reads it again.
    struct Settled {
        DiskState file;
        HistoryDays days;
    };
    std::optional<Settled> m_settled;
    std::optional<double> m_saveCutoff;
};

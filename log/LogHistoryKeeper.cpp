// The log's history file on every save, and File > Export CSV.
#include "log/LogHistoryKeeper.h"
#include "log/History.h"
#include "log/HistoryFile.h"
#include "platform/core/Archive.h"
#include "platform/ui/Document.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printing.h"
#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <string_view>

namespace {

QString absolute(const CString& path) { return QFileInfo(toQString(path)).absoluteFilePath(); }

// Empty, or why not all of it could be written (a reader that has gone, a full disk).
CString writeToStandardOutput(const HistoryBytesWriter& write)
{
    bool written = true;
    write([&written](std::string_view piece) {
        if (written)
            written = std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
    });
    if (std::fflush(stdout) != 0 || !written)
        return std::strerror(errno != 0 ? errno : EIO);
    return CString();
}

// The same file, or one that would become it.
bool isOrWouldBe(const CString& path, const CString& other)
{
    return absolute(path) == absolute(other) || isSameFile(toQString(path), toQString(other));
}

// Clears the save's cutoff however the save ends.
class CutoffForSave {
public:
    CutoffForSave(std::optional<double>& slot, double cutoff) : m_slot(slot) { m_slot = cutoff; }
    ~CutoffForSave() { m_slot.reset(); }
    CutoffForSave(const CutoffForSave&) = delete;
    CutoffForSave& operator=(const CutoffForSave&) = delete;

private:
    std::optional<double>& m_slot;
};

// The two histories hold the same entries, as many of each: in their order
// (both made from the log's tail) or sorted alike, each record is the same
// entry as the other's in its place. Records that the sort puts apart
// although they are the same entry make it false, which only costs the save
// a reading.
bool sameEntries(const History& a, const History& b)
{
    if (a.size() != b.size())
        return false;
    std::size_t alike = 0;
    while (alike < a.size() && sameEntry(a[alike], b[alike]))
        ++alike;
    if (alike == a.size())
        return true;
    const auto sorted = [](const History& history) {
        std::vector<std::size_t> order(history.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(),
                  [&history](std::size_t x, std::size_t y) { return recordBefore(history[x], history[y]); });
        return order;
    };
    const std::vector<std::size_t> first = sorted(a);
    const std::vector<std::size_t> second = sorted(b);
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (!sameEntry(a[first[i]], b[second[i]]))
            return false;
    }
    return true;
}

} // namespace

LogHistoryKeeper::LogHistoryKeeper(const CDocument& document, const CObList<CFoodInfo>& entries)
    : m_document(document), m_entries(entries)
{
}

History LogHistoryKeeper::claimOn(const History& history) const
{
    return m_syncedIsLog ? claimOnHistory(history, m_entries) : claimOnHistory(history, m_synced);
}

std::size_t LogHistoryKeeper::syncedCount() const { return m_syncedIsLog ? m_entries.GetCount() : m_synced.GetCount(); }

void LogHistoryKeeper::keepSynced()
{
    m_synced.RemoveAll();
    m_syncedIsLog = true;
}

void LogHistoryKeeper::beforeEntriesChange()
{
    if (!m_syncedIsLog)
        return;
    for (const CFoodInfo* entry : m_entries)
        m_synced.AddTail(std::make_unique<CFoodInfo>(*entry));
    m_syncedIsLog = false;
}

void LogHistoryKeeper::entriesReplaced(CObList<CFoodInfo>& previous)
{
    if (!m_syncedIsLog)
        return;
    m_synced.swap(previous);
    m_syncedIsLog = false;
}

void LogHistoryKeeper::opened()
{
    m_diskFile = m_document.GetPathName();
    m_logOnDisk = DiskState::of(m_diskFile);
    const CString historyPath = historyPathFor(m_diskFile);
    m_historyOnDisk = DiskState::of(historyPath);
    keepSynced();
    m_settled.reset();
    try {
        // As it stood before reading: a history changed meanwhile is read again.
        Settled settled{DiskState::of(historyPath), {}};
        HistorySalvage salvage;
        const History history = readHistoryFile(historyPath, &salvage);
        m_claim = claimOn(history);
        if (!salvage.damage) {
            settled.days = historyDays(history);
            m_settled = settled;
        }
    } catch (const std::exception&) {
        // A history that cannot be read now is the save's to report.
        m_claim = History();
    }
}

void LogHistoryKeeper::forgetFiles()
{
    m_diskFile.clear();
    m_logOnDisk = DiskState();
    m_historyOnDisk = DiskState();
    m_settled.reset();
}

void LogHistoryKeeper::cleared()
{
    m_synced.RemoveAll();
    m_syncedIsLog = false;
    m_claim = History();
    m_settled.reset();
}

void LogHistoryKeeper::restored(History claim)
{
    m_claim = std::move(claim);
    m_synced.RemoveAll();
    m_syncedIsLog = false;
    for (std::size_t i = 0; i < m_claim.size(); ++i)
        m_synced.AddTail(std::make_unique<CFoodInfo>(m_claim[i].toFoodInfo()));
    m_settled.reset();
}

void LogHistoryKeeper::keepSettledAfter(double cutoff)
{
    if (!m_settled)
        return;
    // The claim, the entries the save left out, is the log's whole claim on
    // the history only while no entry that the log file keeps could be one
    // of the history's records (one without a date is never from the cutoff on).
    for (const CFoodInfo* entry : m_entries) {
        const double day = entry->GetDate().m_dt;
        if (day >= cutoff && m_settled->days.mayHold(day)) {
            m_settled.reset();
            return;
        }
    }
}

bool LogHistoryKeeper::historyStaysAsItIs(const CString& historyPath, double cutoff, History& aged) const
{
    if (!m_settled || !DiskState::of(historyPath).untouchedSince(m_settled->file))
        return false;
    // The log claims of each entry as many records as the history holds, or
    // as it held when last opened or saved: what the save leaves out of the
    // log replaces exactly what it claims, and the merge would keep every
    // record as it is.
    History left = agedEntries(m_entries, cutoff);
    if (!sameEntries(left, m_claim))
        return false;
    aged = std::move(left);
    return true;
}

QString LogHistoryKeeper::refusedAsLog(const CString& path) const
{
    const auto refusal = [](const CString& log) {
        return tr("it is the history of the log \"%1\", which the save would overwrite").arg(toQString(log));
    };
    for (const CString& log : {m_document.GetPathName(), m_diskFile}) {
        if (!log.empty() && isOrWouldBe(path, historyPathFor(log)))
            return refusal(log);
    }
    // NAME.history.csv is the history of NAME.upf (the ending in any case)
    // and of NAME, whichever of them is there.
    const QFileInfo target(toQString(path));
    const QString suffix = QStringLiteral(".history.csv");
    if (!target.fileName().endsWith(suffix))
        return QString();
    const QString stem = target.fileName().chopped(suffix.size());
    const QDir folder = target.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name == stem
            || (name.size() == stem.size() + 4 && name.startsWith(stem)
                && name.endsWith(QLatin1String(".upf"), Qt::CaseInsensitive)))
            return refusal(toCString(folder.filePath(name)));
    }
    return QString();
}

bool LogHistoryKeeper::mayWriteOverChanges(const CString& path, const CString& historyPath)
{
    // Only what this document read or wrote can have changed since.
    if (!m_logOnDisk.exists)
        return true;
    QStringList lost;
    // Only a plain file is read here: a pipe in its place would wait for a writer.
    if (const DiskState log = DiskState::of(path); log.regular && !(log == m_logOnDisk)) {
        QString message = tr("\"%1\" has changed on disk since this window opened or saved it, perhaps in another "
                             "copy of Voskel: saving writes this window's log over it, and what was saved there since "
                             "would be lost.")
                              .arg(toQString(path));
        if (const std::optional<History> entries = logFileEntries(path)) {
            const std::size_t missing = entries->size() - claimOnHistory(*entries, m_entries).size();
            message += QLatin1Char(' ') + tr("Entries saved there that this window does not hold: %1.").arg(missing);
        }
        lost << message;
    }
    if (const DiskState history = DiskState::of(historyPath);
        history.regular && !(history == m_historyOnDisk) && !m_claim.empty()) {
        try {
            HistorySalvage salvage;
            const History read = readHistoryFile(historyPath, &salvage);
            CObList<CFoodInfo> claimed;
            for (std::size_t i = 0; i < m_claim.size(); ++i)
                claimed.AddTail(std::make_unique<CFoodInfo>(m_claim[i].toFoodInfo()));
            const std::size_t gone = m_claim.size() - claimOnHistory(read, claimed).size();
            if (gone > 0)
                lost << tr("The history \"%1\" has changed on disk since this window read or saved it: archived "
                           "entries deleted or changed there would come back as this window holds them (%2 of "
                           "them).")
                            .arg(toQString(historyPath))
                            .arg(gone);
        } catch (const HistoryFileError&) {
            // The save itself says why it cannot be read.
        }
    }
    if (lost.isEmpty())
        return true;
    lost << tr("Save anyway?");
    return AfxMessageBox(toCString(lost.join(QLatin1Char(' '))), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

std::optional<History> LogHistoryKeeper::logFileEntries(const CString& path)
{
    QFile file(toQString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    try {
        CArchive ar(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
        History entries;
        const std::uint32_t count = ar.ReadCount(CFoodInfo::kSmallestBlock);
        for (std::uint32_t i = 0; i < count; ++i) {
            CFoodInfo entry;
            ar.ReadObjectInto(entry);
            entries.append(entry);
        }
        return entries;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool LogHistoryKeeper::save(const CString& path, const std::function<bool()>& writeLog)
{
    const auto fail = [&path](const QString& reason) {
        AfxMessageBox(toCString(tr("Cannot save \"%1\": %2. The log is still open and has not been saved.")
                                    .arg(toQString(path), reason)),
                      MB_OK | MB_ICONERROR);
        return false;
    };
    if (const QString refused = refusedAsLog(path); !refused.isEmpty())
        return fail(refused);
    // The log's file: the one this document last read or wrote.
    const CString current = m_diskFile.empty() ? m_document.GetPathName() : m_diskFile;
    const bool saveAs = current.empty() || !isOrWouldBe(current, path);
    const CString historyPath = historyPathFor(path);
    if (!saveAs && !mayWriteOverChanges(path, historyPath))
        return false;

    // One moment for both files: an entry of the day that passes midnight
    // during the save is in exactly one of them.
    const double cutoff = historyCutoff(COleDateTime::GetCurrentTime());
    // The history the log merges into: its file's, or for Save As its
    // previous file's, which the new name takes along.
    const CString basePath = !saveAs ? historyPath : current.empty() ? CString() : historyPathFor(current);
    HistorySalvage salvage;
    std::optional<HistoryFileChange> change;
    History claim;
    // The history as it stands once the save is done, when it was read or
    // made here: its file's state before reading, and the span of its days.
    std::optional<Settled> settled;
    try {
        if (saveAs || !historyStaysAsItIs(historyPath, cutoff, claim)) {
            settled.emplace(Settled{DiskState::of(basePath), {}});
            History old = basePath.empty() ? History() : readHistoryFile(basePath, &salvage);
            // Unchanged since it was last opened or saved, the log is its own synced copy.
            HistoryMerge merge = m_syncedIsLog ? mergeHistory(std::move(old), m_entries, m_entries, cutoff)
                                               : mergeHistory(std::move(old), m_synced, m_entries, cutoff);
            const bool damaged = salvage.damage.has_value();
            if (saveAs) {
                // A history at the new name is another log's: kept aside, never merged.
                const bool another = DiskState::of(historyPath).exists;
                if (!merge.history.empty() || another || damaged)
                    change.emplace(historyPath, merge.history.empty() && !damaged ? nullptr : &merge.history,
                                   another ? "replaced" : nullptr, path);
            } else if (merge.changed || damaged) {
                change.emplace(historyPath, &merge.history, damaged ? "damaged" : nullptr, path);
            }
            settled->days = historyDays(merge.history);
            claim = std::move(merge.claim);
        }
    } catch (const HistoryFileError& error) {
        return fail(QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        return fail(tr("there is not enough memory to merge its history"));
    }

    const CutoffForSave fixed(m_saveCutoff, cutoff);
    if (!writeLog()) {
        // Neither file changes.
        if (change) {
            if (const CString reason = change->putBack(); !reason.empty())
                AfxMessageBox(
                    toCString(tr("The history \"%1\" could not be put back as it was (%2): it is kept as "
                                 "\"%3\".")
                                  .arg(toQString(historyPath), toQString(reason), toQString(change->keptAs()))),
                    MB_OK | MB_ICONERROR);
        }
        return false;
    }
    if (change)
        change->commit();
    keepSynced();
    m_claim = std::move(claim);
    m_diskFile = toCString(absolute(path));
    m_logOnDisk = DiskState::of(path);
    m_historyOnDisk = DiskState::of(historyPath);
    if (settled) {
        // What was written is known as it stands now; what was only read, as
        // it stood before reading, so that a change made meanwhile is read
        // again. A history that a Save As leaves without a file has none.
        if (change || saveAs)
            settled->file = DiskState::of(historyPath);
        m_settled = settled;
        if (saveAs && !change && settled->file.exists)
            m_settled.reset();
    }
    keepSettledAfter(cutoff);

    if (salvage.damage)
        AfxMessageBox(toCString(tr("The history \"%1\" was damaged (%2). Every line of it that could be read is in "
                                   "the new history \"%3\"; the damaged file is kept as \"%4\".")
                                    .arg(toQString(basePath), toQString(historyDamageText(*salvage.damage)),
                                         toQString(historyPath), toQString(saveAs ? basePath : change->keptAs()))),
                      MB_OK | MB_ICONWARNING);
    if (saveAs && change && !change->keptAs().empty())
        AfxMessageBox(toCString(tr("The history that stood beside \"%1\" belongs to another log: it was not merged "
                                   "into this log's and is kept as \"%2\".")
                                    .arg(toQString(path), toQString(change->keptAs()))),
                      MB_OK | MB_ICONINFORMATION);
    return true;
}

bool LogHistoryKeeper::exportCsv(const CString& path)
{
    const auto refuse = [&path](const QString& reason) {
        AfxMessageBox(toCString(tr("Cannot export to \"%1\": %2.").arg(toQString(path), reason)), MB_OK | MB_ICONERROR);
        return false;
    };
    // "-" is standard output, as for other tools of the command line.
    const bool toStandardOutput = path == "-";
    const CString& log = m_document.GetPathName();
    if (!toStandardOutput && !log.empty() && isOrWouldBe(path, log))
        return refuse(tr("it is the log \"%1\" itself, which the export would overwrite").arg(toQString(log)));
    const CString historyPath = log.empty() ? CString() : historyPathFor(log);
    if (!toStandardOutput && !log.empty() && isOrWouldBe(path, historyPath))
        return refuse(tr("it is the history of the log \"%1\", which the export would overwrite").arg(toQString(log)));
    CString reason;
    try {
        const History history = log.empty() ? History() : readHistoryFile(historyPath);
        const History claim = claimOn(history);
        // Written as the lines are made: a big log's lines are never all in memory.
        const HistoryBytesWriter rows = [&](const std::function<void(std::string_view)>& sink) {
            writeExportedHistory(history, claim, m_entries, sink);
        };
        reason = toStandardOutput ? writeToStandardOutput(rows) : writeHistoryCsv(path, rows, log);
    } catch (const HistoryFileError& error) {
        return refuse(QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        return refuse(tr("there is not enough memory to gather the log and its history"));
    }
    if (!reason.empty())
        return refuse(tr("the file cannot be written (%1)").arg(toQString(reason)));
    return true;
}

void LogHistoryKeeper::chooseAndExportCsv()
{
    // Beside the log, named after it.
    QString initial = toQString(m_document.GetPathName().empty() ? m_document.GetTitle() : m_document.GetPathName());
    if (initial.endsWith(QLatin1String(".upf"), Qt::CaseInsensitive))
        initial.chop(4);
    const CString target
        = AfxPromptFileName(FileDialogRequest{false, toCString(tr("Export CSV")), toCString(tr("CSV Files (*.csv)")),
                                              toCString(initial + QLatin1String(".csv")), ".csv"});
    if (!target.empty())
        exportCsv(target);
}

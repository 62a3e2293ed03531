// The recovery file of a log window: every change kept at once, so that a
// copy that dies loses nothing, and a log restored from one.
#include "log/BudgetCommand.h"
#include "log/EntryCommand.h"
#include "log/VoskelDoc.h"
#include "platform/core/Archive.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"

void CVoskelDoc::enableRecovery(bool on)
{
    if (!on) {
        QObject::disconnect(m_recoveryFollowsUndo);
        m_recovery.reset();
        return;
    }
    if (m_recovery)
        return;
    m_recovery = std::make_unique<RecoveryFile>();
    // After every step of the undo stack, once the modified flag follows it.
    m_recoveryFollowsUndo = QObject::connect(&m_undoStack, &QUndoStack::indexChanged, [this] { updateRecovery(); });
    updateRecovery();
}

bool CVoskelDoc::hasUnsavedWork()
{
    if (!IsModified())
        return false;
    // A new log as New makes it has nothing to lose.
    return !GetPathName().empty() || m_entries.GetCount() != 0 || m_budget != 700.0 || m_undoStack.index() != 0;
}

RecoveryHeader CVoskelDoc::recoveryHeader() const
{
    RecoveryHeader header;
    header.logPath = GetPathName();
    // The steps from the saved log to the present one, when the undo stack
    // still reaches back to it; a new log counts from its start.
    const int clean = GetPathName().empty() && m_undoStack.cleanIndex() < 0 ? 0 : m_undoStack.cleanIndex();
    const int now = m_undoStack.index();
    if (clean < 0 || clean > now) {
        header.counted = false;
        return header;
    }
    for (int i = clean; i < now; ++i) {
        const QUndoCommand* step = m_undoStack.command(i);
        if (const auto* entry = dynamic_cast<const EntryCommand*>(step))
            ++(entry->addsEntry() ? header.added : header.otherEntryChanges);
        else if (dynamic_cast<const BudgetCommand*>(step))
            ++header.budgetChanges;
    }
    return header;
}

void CVoskelDoc::updateRecovery()
{
    if (!m_recovery)
        return;
    if (!hasUnsavedWork()) {
        m_recovery->remove();
        return;
    }
    m_keepEveryEntry = true;
    const QString reason = m_recovery->write(recoveryHeader(), [this](CArchive& ar) {
        // What the log put into its history at its last save, so that a
        // save of the restored log does not put it there twice; then the log.
        ar << CString(m_historyKeeper.claim().bytes());
        Serialize(ar);
    });
    m_keepEveryEntry = false;
    if (reason.isEmpty()) {
        m_recoveryFailed = false;
        return;
    }
    // Said once, until the file can be written again.
    if (m_recoveryFailed)
        return;
    m_recoveryFailed = true;
    AfxMessageBox(toCString(tr("Voskel cannot keep a copy of the unsaved changes in \"%1\": %2. "
                               "Save the log so that nothing is lost if Voskel closes unexpectedly.")
                                .arg(m_recovery->path(), reason)),
                  MB_OK | MB_ICONWARNING);
}

BOOL CVoskelDoc::RestoreRecovery(const RecoveryFile::Orphan& orphan)
{
    // The log's bytes load as a file's do, and replace the log only once
    // they are read whole: a damaged file leaves the open log as it was.
    CString logPath;
    History claim;
    const bool read = orphan.read([&](const RecoveryHeader& header, CArchive& ar) {
        CString claimBytes;
        ar >> claimBytes;
        claim = History::parse(std::move(claimBytes));
        Serialize(ar);
        logPath = header.logPath;
    });
    if (!read)
        return FALSE;
    // A log with no saved state to come back to, as a new one is, under the
    // name it had.
    CObList<CFoodInfo> entries;
    entries.swap(m_entries);
    const double weeklyAvg = m_weeklyAvg, budget = m_budget, todaysTotal = m_todaysTotal;
    const std::int32_t marker = m_marker;
    OnNewDocument();
    m_entries.swap(entries);
    m_weeklyAvg = weeklyAvg;
    m_budget = budget;
    m_todaysTotal = todaysTotal;
    m_marker = marker;
    m_historyKeeper.restored(std::move(claim));
    // As for a log opened: what it shows as today's is today's.
    RecalcTotals();
    if (!logPath.empty())
        SetPathName(logPath);
    CDocument::SetModifiedFlag(TRUE);
    updateRecovery();
    return TRUE;
}

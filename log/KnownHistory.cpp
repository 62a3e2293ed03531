/*
 * Remembers one history file by path and disk state, and replaces the history and both errors
 * together when either differs.
 */
#include "log/KnownHistory.h"

#include <exception>

bool KnownHistory::isRead(const CString& path, const DiskState& state) const
{
    return m_read && path == m_path && state.untouchedSince(m_state);
}

bool KnownHistory::isCurrent(const CString& path) const { return isRead(path, DiskState::of(path)); }

bool KnownHistory::take(const CString& path)
{
    // Taken before reading, so a change made during the read shows up at the next call.
    const DiskState state = DiskState::of(path);
    if (isRead(path, state))
        return false;
    m_path = path;
    m_state = state;
    // Set before the read, so a failed read is not retried either until the path or state changes.
    m_read = true;
    m_history = History();
    m_readError.clear();
    m_otherError.clear();
    if (m_path.empty())
        return true;
    try {
        m_history = readHistoryFile(m_path);
    } catch (const HistoryFileError& error) {
        m_readError = error.what();
    } catch (const std::exception& error) {
        m_otherError = error.what();
    }
    return true;
}

#include "platform/ui/CheckedSaveFile.h"
#include "platform/ui/Translations.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

CheckedSaveFile::CheckedSaveFile(const QString& path, const QString& shortWriteReason)
    : QSaveFile(path), m_shortWriteReason(shortWriteReason)
{
}

bool CheckedSaveFile::finish(QString& reason)
{
    reason = m_shortWrite;
    if (reason.isEmpty() && !flush())
        reason = knownOr(errorString(), m_shortWriteReason);
    if (reason.isEmpty() && ::fsync(handle()) != 0)
        reason = QString::fromLocal8Bit(std::strerror(errno));
    if (!reason.isEmpty()) {
        cancelWriting();
        return false;
    }
    if (commit())
        return true;
    reason = knownOr(errorString(), tr("it could not take the place of the old file"));
    return false;
}

qint64 CheckedSaveFile::writeData(const char* data, qint64 length)
{
    const qint64 written = QSaveFile::writeData(data, length);
    if (written != length && m_shortWrite.isEmpty())
        m_shortWrite = written >= 0 ? m_shortWriteReason : knownOr(errorString(), m_shortWriteReason);
    return written;
}

QString CheckedSaveFile::knownOr(const QString& reason, const QString& otherwise)
{
    return isUnknownDeviceError(reason) ? otherwise : reason;
}

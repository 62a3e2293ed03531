#include "platform/ui/CheckedSaveFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

CheckedSaveFile::CheckedSaveFile(const QString& path, const QString& what) : QSaveFile(path), m_what(what) {}

bool CheckedSaveFile::finish(QString& reason)
{
    reason = m_shortWrite;
    if (reason.isEmpty() && !flush())
        reason = knownOr(errorString(), shortWriteReason());
    if (reason.isEmpty() && ::fsync(handle()) != 0)
        reason = QString::fromLocal8Bit(std::strerror(errno));
    if (!reason.isEmpty()) {
        cancelWriting();
        return false;
    }
    if (commit())
        return true;
    reason = knownOr(errorString(), QStringLiteral("it could not take the place of the old file"));
    return false;
}

qint64 CheckedSaveFile::writeData(const char* data, qint64 length)
{
    const qint64 written = QSaveFile::writeData(data, length);
    if (written != length && m_shortWrite.isEmpty())
        m_shortWrite = written >= 0 ? shortWriteReason() : knownOr(errorString(), shortWriteReason());
    return written;
}

QString CheckedSaveFile::shortWriteReason() const
{
    return QStringLiteral("the disk may be full: only part of the %1 could be written").arg(m_what);
}

QString CheckedSaveFile::knownOr(const QString& reason, const QString& otherwise)
{
    return reason.isEmpty() || reason == QLatin1String("Unknown error") ? otherwise : reason;
}


#pragma once
#include <QSaveFile>
#include <QString>

// A file written beside its target and put in its place only once all of it
// is on the disk, so that a failed write leaves an older file of that name
// as it was. Writers such as Qt's PDF and image writers do not look at the
// counts their writes return, and a full disk can cut a write short without
// an error, so every count is checked here.
class CheckedSaveFile : public QSaveFile {
    Q_OBJECT

public:
    // `shortWriteReason` is the reason for a short write, in the words of the
    // contents ("the disk may be full: only part of the page could be written").
    CheckedSaveFile(const QString& path, const QString& shortWriteReason);

    // Writes what is still buffered, waits for the disk and moves the file
    // into place; false with the reason when any of it failed, and the
    // target is then left as it was.
    bool finish(QString& reason);
    // Why a write came up short; empty while none did.
    const QString& shortWrite() const { return m_shortWrite; }

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    static QString knownOr(const QString& reason, const QString& otherwise);

    QString m_shortWriteReason;
    QString m_shortWrite;
};

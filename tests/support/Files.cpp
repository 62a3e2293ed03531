/*
 * Whole-file reading and writing for tests, where a failed read looks the same as an empty file.
 */
#include "tests/support/Files.h"

#include <QFile>
#include <QTest>

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // On failure this returns from writeFile only; the caller runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

#pragma once
#include <QByteArray>
#include <QString>

// The whole file (a Qt resource path works too); empty when it cannot be read.
QByteArray readFile(const QString& path);
// Writes data as the whole file; a failure fails the calling test.
void writeFile(const QString& path, const QByteArray& data);

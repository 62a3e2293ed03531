#include "tests/support/Datafile.h"
#include "foodtable/FoodTable.h"
#include "tests/support/Files.h"

#include <QDir>
#include <QFile>

const QByteArray kSmallFoodTable("Meat\tBeef\t22.5\nFish\tSalmon\t19.9\n");

void writeDatafile(const QByteArray& table) { writeFile(QDir::current().filePath(QStringLiteral("datafile")), table); }

bool loadFoodTable(const QString& path) { return parseDatafile(QFile::encodeName(path).constData()) == 1; }

/*
 * Supplies food tables to tests: it writes the table file, loads one through parseDatafile, and
 * flattens the global list at headFTlist into one string that a test can compare.
 */
#include "tests/support/Datafile.h"
#include "foodtable/FoodTable.h"
#include "tests/support/Files.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

const QByteArray kSmallFoodTable("Meat\tBeef\t22.5\nFish\tSalmon\t19.9\n");

void writeDatafile(const QByteArray& table) { writeFile(QDir::current().filePath(QStringLiteral("datafile")), table); }

// The encoded path is a temporary that lives until the call returns.
bool loadFoodTable(const QString& path) { return parseDatafile(QFile::encodeName(path).constData()) == 1; }

QString dumpFoodTable()
{
    QStringList types;
    for (const FTNode* type = headFTlist; type != nullptr; type = type->next) {
        QStringList foods;
        // Fifteen significant digits print 19.9 as 19.9, without binary rounding noise; a type
        // with no foods gives "Type[]".
        for (const FNNode* food = type->fnlist; food != nullptr; food = food->next)
            foods << QString::fromUtf8(food->fname) + QLatin1Char('=') + QString::number(food->pgrams, 'g', 15);
        types << QString::fromUtf8(type->ftype) + QLatin1Char('[') + foods.join(QLatin1Char(';')) + QLatin1Char(']');
    }
    return types.join(QLatin1Char(' '));
}

FoodRecord makeFoodRecord(const char* type, const char* name, double grams)
{
    // Zeroed first, so that the bytes after each text's terminator are known too.
    FoodRecord record{};
    std::snprintf(record.ftype, sizeof record.ftype, "%s", type);
    std::snprintf(record.fname, sizeof record.fname, "%s", name);
    record.pgrams = grams;
    return record;
}

#pragma once
#include "foodtable/FoodTable.h"

#include <QByteArray>
#include <QString>

// The food table a log document reads when it is made: "datafile" in the
// working directory, which each test has of its own.

// Two foods of two types, enough for most tests of the log.
extern const QByteArray kSmallFoodTable;

// Writes table as the working directory's "datafile"; a failure fails the calling test.
void writeDatafile(const QByteArray& table = kSmallFoodTable);

// Loads the food table from the file at path; true when it holds at least one food.
bool loadFoodTable(const QString& path);

// The loaded table as text: "Type[food=grams;...]" per type node, in list order.
QString dumpFoodTable();

// A record as the loader hands it on; texts longer than a field are cut.
FoodRecord makeFoodRecord(const char* type, const char* name, double grams);

#ifdef VOSKEL_TEST_DATA
// A file of the test's own data folder (tests/<folder>/data).
inline QString fixture(const char* name) { return QStringLiteral(VOSKEL_TEST_DATA "/") + QLatin1String(name); }
#endif

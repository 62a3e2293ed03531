/*
 * Creates each suite, runs it under one shared QApplication, and returns 1 if the summed failures
 * are not 0.
 */
#include "Suites.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (auto make : {makeLogDocumentTest, makeLogHistoryTest}) {
        const std::unique_ptr<QObject> suite = make();
        failures += QTest::qExec(suite.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}

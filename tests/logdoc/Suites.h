#pragma once
#include <QObject>
#include <memory>

// The test classes of this executable; main() runs them one after another.
std::unique_ptr<QObject> makeLogDocumentTest();
std::unique_ptr<QObject> makeLogHistoryTest();

#pragma once
#include <QObject>
#include <memory>

// The test classes of this executable; main() runs them one after another.
std::unique_ptr<QObject> makeFoodInfoTest();
std::unique_ptr<QObject> makeHistoryTest();

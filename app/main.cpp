#include "app/VoskelApp.h"

#include <QApplication>
#include <clocale>

int main(int argc, char* argv[])
{
    QApplication qtApp(argc, argv);
    // Qt takes the whole locale from the environment. Dates follow the user's
    // LC_TIME, but numbers in files, controls and the trace never take a
    // decimal comma.
    std::setlocale(LC_NUMERIC, "C");

    CVoskelApp theApp;
    return AfxWinMain();
}

// The yardstick for Voskel's start-up: a Qt Widgets program that opens one
// main window of the same size and does nothing else. With --text the window
// also has a menu bar and a status bar line, so Qt's font system starts too,
// as it does for any window that shows text.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Untitled - Bare"));
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        window.menuBar()->addMenu(QStringLiteral("&File"));
        window.statusBar()->showMessage(QStringLiteral("Ready"));
    }
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}

// The yardstick for Voskel's start-up: a Qt Widgets program that opens one
// main window of the same size and does nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Untitled - Bare"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}

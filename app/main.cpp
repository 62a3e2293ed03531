#include "app/ProgramJobs.h"
#include "app/VoskelApp.h"
#include "app/VoskelIdentity.h"
#include "platform/ui/AppIdentity.h"
#include "platform/ui/CommandLineInfo.h"
#include "res/resource.h"

#include <QApplication>
#include <QCoreApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

bool hasDisplay()
{
    const auto set = [](const char* name) { return !qEnvironmentVariableIsEmpty(name); };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// What the command line asks for, read before any window system is needed, so
// that --help, --version and printing also work where there is no display.
// Returns an exit status when the program is to end at once, else -1.
int checkCommandLine(int argc, char* argv[])
{
    const QCoreApplication probe(argc, argv);
    CCommandLineInfo info;
    addProgramOptions(info);
    info.parse(QCoreApplication::arguments(), LoadResourceString(AFX_IDS_APP_TITLE) + " " + AfxGetAppIdentity().version);
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::AppExit:
    case CCommandLineInfo::BadArguments:
        return info.report();
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
    case CCommandLineInfo::ProgramJob:
        // Printing and exporting show no window: without a display they draw offscreen.
        if (!hasDisplay())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return -1;
    default:
        if (!hasDisplay()) {
            std::fputs("voskel: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
            return 1;
        }
        return -1;
    }
}

QtMessageHandler g_toolkitHandler = nullptr;

// The toolkit ends the process with an abort when the display it is pointed
// at cannot be opened (a compositor or X server that is gone); its own lines
// say why, and this one ends the start with status 1 instead.
void endOnUnreachableDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (g_toolkitHandler)
            g_toolkitHandler(type, context, message);
        return;
    }
    const auto value = [](const char* name) { return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray("(not set)"); };
    std::fprintf(stderr, "%s: the display cannot be opened (DISPLAY=%s, WAYLAND_DISPLAY=%s, QT_QPA_PLATFORM=%s)\n",
                 AfxGetAppIdentity().commandName.c_str(), value("DISPLAY").constData(), value("WAYLAND_DISPLAY").constData(),
                 value("QT_QPA_PLATFORM").constData());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char* argv[])
{
    installVoskelIdentity();
    if (const int status = checkCommandLine(argc, argv); status >= 0)
        return status;

    g_toolkitHandler = qInstallMessageHandler(endOnUnreachableDisplay);
    QApplication qtApp(argc, argv);
    qInstallMessageHandler(g_toolkitHandler);
    // Qt takes the whole locale from the environment. Dates follow the user's
    // LC_TIME, but numbers in files, controls and the trace never take a
    // decimal comma.
    std::setlocale(LC_NUMERIC, "C");

    CVoskelApp theApp;
    return AfxWinMain();
}

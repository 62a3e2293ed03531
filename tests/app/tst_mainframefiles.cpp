// Logs opened from the main window: File New, the recent files, a dropped
// file, and what File Open and the command line refuse to open.
#include "tests/app/MainFrameTest.h"

#include "app/VoskelIdentity.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "res/resource.h"
#include "tests/support/FoodTableTrace.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Started with this argument, the test binary is a child that starts Voskel
// and opens one name, the way the command line or File Open hands it over,
// and prints what a user sees.
const char kOpenInChild[] = "--open-in-child";

// The bytes of a log: no entries, the figures, and the count given.
QByteArray logWithCount(const QByteArray& count)
{
    return count + QByteArray(8, '\0') + QByteArray("\x00\x00\x00\x00\x00\xe0\x85\x40", 8) + QByteArray(8, '\0')
        + QByteArray("\x31\x00\x00\x00", 4);
}

// The address space the process takes now, from the kernel's own count.
rlim_t addressSpaceInUse()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    unsigned long long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmSize: %llu kB", &kib) == 1)
            break;
    }
    std::fclose(status);
    return static_cast<rlim_t>(kib) * 1024;
}

// The child: "file-open" chooses the name in File Open of a running Voskel,
// "command-line" starts Voskel with it, "command-line-pipe" starts Voskel with
// a pipe that holds the bytes of the file named and whose writer stays open.
// It may take 1 GiB more memory than it has after start-up and ends after
// 20 s, so an open that waits or grows without bound fails the test.
int openInChild(int argc, char* argv[])
{
    alarm(20);
    installVoskelIdentity();
    QApplication application(argc, argv);
    const rlim_t limit = addressSpaceInUse() + (rlim_t(1) << 30);
    const rlimit bound{limit, limit};
    if (setrlimit(RLIMIT_AS, &bound) != 0)
        return 2;
    const QByteArray how = argv[2];
    QString path = QString::fromLocal8Bit(argv[3]);
    FILE* devNull = std::fopen("/dev/null", "w");
    setFoodTableTrace(devNull);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    setMessageBoxHandler([](const CString& text, unsigned) {
        std::printf("message: %s\n", text.c_str());
        return IDOK;
    });
    setFileDialogHandler([path](const FileDialogRequest&) { return path.toStdString(); });

    int pipeEnds[2] = {-1, -1};
    if (how == "command-line-pipe") {
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (::pipe(pipeEnds) != 0 || ::write(pipeEnds[1], bytes.constData(), size_t(bytes.size())) != bytes.size())
            return 2;
        path = QStringLiteral("/dev/fd/%1").arg(pipeEnds[0]);
    }

    CVoskelApp app;
    app.setArguments(how == "file-open" ? QStringList{"voskel"} : QStringList{"voskel", path});
    const bool started = app.InitInstance();
    std::printf("started: %d\n", started ? 1 : 0);
    if (started && how == "file-open") {
        app.docTemplate()->document()->SetModifiedFlag(FALSE);
        app.OnFileOpen();
    }
    if (started)
        std::printf("caption: %s\n", qPrintable(app.docTemplate()->frame()->windowTitle()));
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

class TestMainFrameFiles : public MainFrameTest {
    Q_OBJECT
private slots:
    void fileNewAsksFirst();
    void recentFiles();
    void droppedFileOpens();
    void onlyFilesAndCommandLinePipesOpen_data();
    void onlyFilesAndCommandLinePipesOpen();
};

void TestMainFrameFiles::fileNewAsksFirst()
{
    addEntry("Meat", "Beef 3oz", "2");
    m_answers << IDCANCEL;
    keyToWindow(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(m_messages, QStringList{"Save changes to Untitled?"});
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(1));
    m_answers << IDNO;
    keyToWindow(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(0));
    QCOMPARE(doc()->GetBudget(), 700.0);
}

void TestMainFrameFiles::recentFiles()
{
    QSettings().remove("Recent File List");
    QMenu* file = menuTitled("&File");
    emit file->aboutToShow();
    QAction* placeholder = frame()->actionFor(ID_FILE_MRU_FILE1);
    QVERIFY(placeholder->isVisible());
    QVERIFY(!placeholder->isEnabled());

    // One log in the working folder, one deep in long folders.
    const QString first = QDir::current().filePath("first.upf");
    QFile::remove(first);
    const QString deepFolder = m_dir.filePath("protein logs/two thousand twenty-six/the month of january");
    QVERIFY(QDir().mkpath(deepFolder));
    const QString second = deepFolder + "/second.upf";
    m_fileAnswers << first;
    keyToWindow(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(frame()->windowTitle(), QString("first.upf - Voskel"));
    m_app->OnFileNew();
    m_fileAnswers << second;
    frame()->routeCommand(ID_FILE_SAVE_AS);
    m_fileAnswers << first;
    keyToWindow(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(frame()->windowTitle(), QString("first.upf - Voskel"));

    emit file->aboutToShow();
    QVERIFY(!placeholder->isVisible());
    QStringList texts;
    for (QAction* action : file->actions()) {
        if (action->text().startsWith('&') && action->text().at(1).isDigit())
            texts << action->text();
    }
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0], QString("&1 first.upf"));
    // The long path keeps its first folder and its end, and the menu stays narrow.
    const QString firstFolder = "/" + second.section('/', 1, 1);
    QVERIFY2(texts[1].startsWith("&2 " + firstFolder + "/.../") && texts[1].endsWith("/second.upf")
                 && texts[1].size() <= 3 + 40,
             qPrintable(texts[1]));
    // Its prompt names the whole path.
    auto* pane = frame()->statusBar()->findChild<QLabel*>("messagePane");
    for (QAction* action : file->actions()) {
        if (action->text().startsWith("&2 "))
            emit action->hovered();
    }
    QCOMPARE(pane->text(), "Open this document: " + second);
    QSettings settings;
    QCOMPARE(settings.value("Recent File List/File1").toString(), first);
    QCOMPARE(settings.value("Recent File List/File2").toString(), second);
    QCOMPARE(QCoreApplication::organizationName(), QString("Local AppWizard-Generated Applications"));
    QCOMPARE(QCoreApplication::applicationName(), QString("Voskel"));

    // Choosing the second entry opens that log.
    for (QAction* action : file->actions()) {
        if (action->text().startsWith("&2 "))
            action->trigger();
    }
    QCOMPARE(frame()->windowTitle(), QString("second.upf - Voskel"));
    QFile::remove(first);
}

void TestMainFrameFiles::droppedFileOpens()
{
    const QString path = m_dir.filePath("dropped.upf");
    doc()->OnSaveDocument(path.toStdString());
    m_app->OnFileNew();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(frame(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(frame(), &drop);
    QTRY_COMPARE(frame()->windowTitle(), QString("dropped.upf - Voskel"));
}

void TestMainFrameFiles::onlyFilesAndCommandLinePipesOpen_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption"); // empty: the program did not start
    QTest::addColumn<QString>("message"); // empty: none

    const QString fifo = m_dir.filePath("fifo.upf");
    QFile::remove(fifo);
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const QString folder = m_dir.filePath("folder.upf");
    QVERIFY(QDir().mkpath(folder));
    const auto write = [this](const char* name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    };
    const QString empty = write("empty.upf", logWithCount(QByteArray(2, '\0')));
    const QString huge = write("huge-count.upf", logWithCount(QByteArray("\xff\xff\x00\x00\x00\x80", 6)));

    const QString untitled = QStringLiteral("Untitled - Voskel");
    QTest::newRow("File Open, a device") << "file-open"
                                         << "/dev/zero" << untitled
                                         << R"(Cannot open "/dev/zero": it is a device, not a log file.)";
    QTest::newRow("File Open, a FIFO") << "file-open" << fifo << untitled
                                       << "Cannot open \"" + fifo + "\": it is a pipe, not a log file.";
    QTest::newRow("File Open, a folder") << "file-open" << folder << untitled
                                         << "Cannot open \"" + folder + "\": it is a folder, not a log file.";
    QTest::newRow("File Open, a count of 2^31 entries in 34 bytes") << "file-open" << huge << untitled
                                                                    << "Cannot open \"" + huge
            + "\": it is not a readable log (count 2147483648 at byte 2 is more than the "
              "28 bytes left can hold).";
    QTest::newRow("File Open, a log") << "file-open" << empty << "empty.upf - Voskel" << QString();
    QTest::newRow("command line, a device")
        << "command-line"
        << "/dev/zero" << QString() << R"(Cannot open "/dev/zero": it is a device, not a log file.)";
    // A FIFO named on the command line is read as a pipe; without a writer it is empty.
    QTest::newRow("command line, a FIFO without a writer") << "command-line" << fifo << QString()
                                                           << "Cannot open \"" + fifo
            + "\": it is not a readable log (unexpected end of file at byte 0: 2 bytes "
              "needed, 0 left).";
    // The log in the pipe is read to its end, not to the end of the pipe.
    QTest::newRow("command line, a pipe holding a log") << "command-line-pipe" << empty << "* - Voskel" << QString();
    QTest::newRow("command line, a pipe whose count claims 2^31 entries")
        << "command-line-pipe" << huge << QString() << R"(Cannot open "/dev/fd/*": it is not a readable log (*)";
}

// Each in a child process of its own (see openInChild): a device, a FIFO or a
// folder is refused at once; only the command line may hand over a pipe.
void TestMainFrameFiles::onlyFilesAndCommandLinePipesOpen()
{
    QFETCH(QString, how);
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QFETCH(QString, message);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QFile::copy(QDir::current().filePath("datafile"), home.filePath("datafile")));
    QVERIFY(QDir().mkpath(home.filePath("config")) && QDir().mkpath(home.filePath("runtime")));
    QVERIFY(QFile::setPermissions(home.filePath("runtime"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(home.path());
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({kOpenInChild, how, path});
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start();
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        QFAIL("the child still runs after 60 s");
    }
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable("the child did not end well: " + output + child.readAllStandardError()));

    const QStringList lines = output.split('\n', Qt::SkipEmptyParts);
    QStringList messages;
    QString shown;
    for (const QString& line : lines) {
        if (line.startsWith("message: "))
            messages << line.mid(9);
        else if (line.startsWith("caption: "))
            shown = line.mid(9);
    }
    QVERIFY2(lines.contains(caption.isEmpty() ? "started: 0" : "started: 1"), qPrintable(output));
    if (caption.contains('*'))
        QVERIFY2(QRegularExpression(QRegularExpression::wildcardToRegularExpression(caption)).match(shown).hasMatch(),
                 qPrintable(shown));
    else
        QCOMPARE(shown, caption);
    if (message.isEmpty()) {
        QCOMPARE(messages, QStringList());
    } else {
        QCOMPARE(messages.size(), 1);
        if (message.contains('*'))
            QVERIFY2(QRegularExpression(QRegularExpression::wildcardToRegularExpression(
                                            message, QRegularExpression::UnanchoredWildcardConversion))
                         .match(messages[0])
                         .hasMatch(),
                     qPrintable(messages[0]));
        else
            QCOMPARE(messages[0], message);
    }
}

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], kOpenInChild) == 0)
        return openInChild(argc, argv);
    return runMainFrameTest<TestMainFrameFiles>(argc, argv);
}
#include "tst_mainframefiles.moc"

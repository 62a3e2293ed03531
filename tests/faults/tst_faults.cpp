#include "app/UserFoodCommands.h"
#include "app/VoskelIdentity.h"
#include "foodtable/FoodTable.h"
#include "log/FoodInfo.h"
#include "log/HistoryFile.h"
#include "log/VoskelDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/Clock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "res/resource.h"
#include "tests/support/Datafile.h"
#include "tests/support/DocumentTestAccess.h"
#include "tests/support/Files.h"
#include "tests/support/FixedClock.h"
#include "tests/support/FoodTableTrace.h"
#include "tests/support/LogDocument.h"
#include "tests/support/Prompts.h"
#include "tests/support/TestApp.h"
#include "view/DailyTotalsWnd.h"
#include "view/VoskelView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const COleDateTime kNow(2026, 12, 22, 14, 30, 0);
// Started with this argument, the test binary is the child that saves a big
// log while its parent kills it.
const char kSaveBigLog[] = "--save-big-log";
// With this argument it is the child that saves a log under a library that
// makes a sync or close fail.
const char kSaveFailing[] = "--save-failing";

// This test program's own path, read before the process leaves its mount
// namespace: inside a chroot the new namespace can no longer name it.
std::string g_selfPath;
// Set when a case was skipped for want of root, so that CTest shows the run
// as skipped instead of passed.
bool g_skippedWithoutRoot = false;

// A log of count entries, all inside the save cutoff, alike in the parent and
// the child so that both know the bytes it saves to.
// The entries are read in as a log file brings them, newest first, rather
// than added one by one: the kill test's logs of a million entries would
// otherwise take a minute to build.
void fillLog(CVoskelDoc& doc, int count)
{
    std::vector<CFoodInfo> headFirst;
    headFirst.reserve(static_cast<std::size_t>(count));
    for (int i = count - 1; i >= 0; --i) {
        headFirst.emplace_back("Cheddar 1oz", "Dairy", COleDateTime(kNow.m_dt - (i % 40) * 0.5), 1.0 + i % 7,
                               7.0 * (1.0 + i % 7));
    }
    DocumentTestAccess::read(doc, headFirst);
    doc.RecalcTotals();
    doc.SetModifiedFlag(TRUE);
}

// A file system mounted for one test, detached again when the test ends,
// whatever happened in it.
class Mount {
public:
    Mount() = default;
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    ~Mount() { release(); }

    // A tmpfs of the given size ("64k") on dir.
    bool tmpfs(const QString& dir, const char* size)
    {
        const QByteArray options = QByteArray("size=") + size;
        return attach(dir, ::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, options.constData()));
    }

    // dir bound onto itself and made read-only.
    bool readOnly(const QString& dir)
    {
        const QByteArray path = QFile::encodeName(dir);
        if (!attach(dir, ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr)))
            return false;
        return ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }

    QString error() const { return m_error; }

    void release()
    {
        if (!m_dir.isEmpty())
            umount2(QFile::encodeName(m_dir).constData(), MNT_DETACH);
        m_dir.clear();
    }

private:
    bool attach(const QString& dir, int result)
    {
        if (result != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        m_dir = dir;
        return true;
    }

    QString m_dir;
    QString m_error;
};

// Whether process pid has a file in dir open that it has written at least
// `written` bytes to (at least one when 0); a save's temporary file is named
// after the log or has no name at all, so any file of dir counts.
bool isWritingIn(pid_t pid, const QByteArray& dir, long long written)
{
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    DIR* listing = opendir(fds.c_str());
    if (!listing)
        return false;
    bool writing = false;
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        char target[4096];
        const std::string link = fds + "/" + entry->d_name;
        const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
        if (length <= 0 || std::strncmp(target, dir.constData(), static_cast<std::size_t>(dir.size())) != 0)
            continue;
        const std::string info = "/proc/" + std::to_string(pid) + "/fdinfo/" + entry->d_name;
        if (FILE* fdinfo = std::fopen(info.c_str(), "r")) {
            long long position = 0;
            if (std::fscanf(fdinfo, "pos: %lld", &position) == 1 && position > 0 && position >= written)
                writing = true;
            std::fclose(fdinfo);
        }
        if (writing)
            break;
    }
    closedir(listing);
    return writing;
}

// The file, why it could not be saved (the system's reason, never an empty or
// unknown one), and that the log is still open.
void checkSaveMessage(const QString& message, const QString& path)
{
    qDebug("%s", qPrintable(message));
    const QString prefix = "Cannot save \"" + path + "\": ";
    const QString suffix = QStringLiteral(". The log is still open and has not been saved.");
    QVERIFY2(message.startsWith(prefix) && message.endsWith(suffix), qPrintable(message));
    const QString reason = message.mid(prefix.size(), message.size() - prefix.size() - suffix.size());
    QVERIFY2(!reason.trimmed().isEmpty() && !reason.contains(QLatin1String("Unknown error")), qPrintable(message));
}

// A log of `recent` entries inside the save cutoff and `aged` entries before
// it, which a save puts into the log's history.
void fillLogWithHistory(CVoskelDoc& doc, int recent, int aged)
{
    fillLog(doc, recent);
    for (int i = 0; i < aged; ++i) {
        doc.InsertEntry(doc.GetEntries()->GetCount(),
                        CFoodInfo("Cheddar 1oz", "Dairy", COleDateTime(kNow.m_dt - 50 - i * 0.25), 1.0 + i % 7,
                                  7.0 * (1.0 + i % 7)));
    }
}

QString historyOf(const QString& log) { return QString::fromStdString(historyPathFor(log.toStdString())); }

// A save of the log to `target` that its history stops: it fails with one
// message that names the history and says why, writes neither file, and the
// log stays modified.
void checkHistoryStopsTheSave(CVoskelDoc& doc, const QString& target, QStringList& messages, const QString& history,
                              const QString& clause)
{
    const QString log = QString::fromStdString(doc.GetPathName());
    const QByteArray logBefore = readFile(log);
    // Reading a FIFO here would wait for a writer; a huge file is left alone.
    const auto historyBytes = [&history] {
        const QFileInfo info(history);
        return info.isFile() && info.size() < (qint64{1} << 20) ? readFile(history) : QByteArray();
    };
    const QByteArray historyBefore = historyBytes();
    const QString dir = QFileInfo(target).path();
    const auto listing
        = [&dir] { return QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot); };
    const QStringList filesBefore = listing();
    messages.clear();
    QVERIFY(!doc.DoSave(target.toStdString()));
    QVERIFY(doc.IsModified());
    QCOMPARE(QString::fromStdString(doc.GetPathName()), log);
    QCOMPARE(messages.size(), 1);
    checkSaveMessage(messages.first(), target);
    const QString expected = "Cannot save \"" + target + "\": the history \"" + history + "\" " + clause;
    QVERIFY2(messages.first().startsWith(expected), qPrintable(messages.first()));
    QCOMPARE(readFile(log), logBefore);
    QCOMPARE(historyBytes(), historyBefore);
    QCOMPARE(listing(), filesBefore);
}

// Takes all but one page of the room left on dir's file system.
bool fillAllButOnePage(const QString& dir)
{
    struct statvfs room {};
    if (statvfs(QFile::encodeName(dir).constData(), &room) != 0)
        return false;
    const qint64 free = static_cast<qint64>(room.f_bavail) * static_cast<qint64>(room.f_frsize);
    if (free <= 4096)
        return false;
    QFile filler(dir + QStringLiteral("/filler"));
    return filler.open(QIODevice::WriteOnly) && filler.write(QByteArray(free - 4096, 'x')) == free - 4096
        && filler.flush();
}

// The bytes a save of fillLog(count) writes.
std::size_t savedSize(int count)
{
    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    fillLog(*doc, count);
    CArchive archive;
    doc->Serialize(archive);
    return archive.buffer().size();
}

// Whether the file system of dir makes files without a name (O_TMPFILE), as
// a save makes its file where it can: then a killed save leaves
// nothing behind. Elsewhere it is a file named after the log.
bool makesUnnamedFiles(const QString& dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Takes all the room left on dir's file system.
bool fillCompletely(const QString& dir)
{
    QFile filler(dir + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {}
    return true;
}

// Intake > New Food with one food; a second run, offered because the food
// could not be saved, is cancelled. Returns how many runs there were.
int addOwnFood(UserFoodCommands& foods, const QString& name)
{
    int runs = 0;
    CDialog::setModalDriver([&](CDialog& d) {
        if (runs++ > 0) {
            QTest::keyClick(d.window(), Qt::Key_Escape);
            return;
        }
        qobject_cast<QComboBox*>(d.GetDlgItem(IDC_NEWFOOD_TYPE))->lineEdit()->setText(QStringLiteral("Nuts"));
        qobject_cast<QLineEdit*>(d.GetDlgItem(IDC_NEWFOOD_NAME))->setText(name);
        qobject_cast<QLineEdit*>(d.GetDlgItem(IDC_NEWFOOD_GRAMS))->setText(QStringLiteral("5"));
        QTest::mouseClick(qobject_cast<QPushButton*>(d.GetDlgItem(IDOK)), Qt::LeftButton);
    });
    foods.OnNewFood();
    CDialog::setModalDriver({});
    return runs;
}

// Intake > My Foods, removing the first food.
void removeFirstOwnFood(UserFoodCommands& foods, CVoskelDoc& doc)
{
    CDialog::setModalDriver([](CDialog& d) {
        qobject_cast<QListWidget*>(d.GetDlgItem(IDC_MYFOODS_LIST))->setCurrentRow(0);
        QTest::mouseClick(qobject_cast<QPushButton*>(d.GetDlgItem(IDC_MYFOODS_REMOVE)), Qt::LeftButton);
        QTest::keyClick(d.window(), Qt::Key_Escape);
    });
    foods.OnMyFoods(&doc);
    CDialog::setModalDriver({});
}

// What cannot be saved: the table, why, and what did not happen.
void checkFoodsMessage(const QString& message, const QString& path, const char* notDone)
{
    qDebug("%s", qPrintable(message));
    const QString prefix = "Cannot save your foods in \"" + path + "\": ";
    const QString suffix = QStringLiteral(". The food has not been %1.").arg(QLatin1String(notDone));
    QVERIFY2(message.startsWith(prefix) && message.endsWith(suffix), qPrintable(message));
    const QString reason = message.mid(prefix.size(), message.size() - prefix.size() - suffix.size());
    QVERIFY2(!reason.trimmed().isEmpty() && !reason.contains(QLatin1String("Unknown error")), qPrintable(message));
}

int saveBigLog(const char* path, int count)
{
    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    fillLog(*doc, count);
    return doc->OnSaveDocument(path) ? 0 : 3;
}

// The log of the fault test saved once more, with more entries for its
// history when `aged` is not 0; 77 when the failing library is not there.
int saveFailing(const char* path, int aged)
{
    if (!dlsym(RTLD_DEFAULT, "voskelFailingSyncLoaded"))
        return 77;
    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    fillLogWithHistory(*doc, 6, aged);
    return doc->OnSaveDocument(path) ? 0 : 3;
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void fullDiskKeepsPreviousFile_data();
    void fullDiskKeepsPreviousFile();
    void readOnlyFolderGivesClearMessage_data();
    void readOnlyFolderGivesClearMessage();
    void killedSaveKeepsPreviousFile_data();
    void killedSaveKeepsPreviousFile();
    void printIntoFullDiskKeepsPreviousPdf_data();
    void printIntoFullDiskKeepsPreviousPdf();
    void ownFoodsThatCannotBeSaved_data();
    void ownFoodsThatCannotBeSaved();
    void historyIntoFullDiskKeepsBothFiles();
    void historyInReadOnlyFolderKeepsBothFiles();
    void unreadableHistoryStopsTheSave_data();
    void unreadableHistoryStopsTheSave();
    void chartIntoFullDiskKeepsPreviousFile_data();
    void chartIntoFullDiskKeepsPreviousFile();
    void failedSyncOrCloseKeepsTheFiles_data();
    void failedSyncOrCloseKeepsTheFiles();
    void exportIntoFullDiskKeepsPreviousFile();
    void saveRemovesLeftoversOfKilledSaves();
    void firstStartOnFullDiskGoesOn();

private:
    void requireRoot();
    // The user's own food table goes under dir while the test runs.
    void setDataHome(const QString& dir);

    QTemporaryDir m_dir;
    SilencedTrace m_trace;
    FixedClock m_clock{kNow};
    QStringList m_messages;
    Mount m_mount;
    QByteArray m_dataHome = qgetenv("XDG_DATA_HOME");
};

void TestFaults::initTestCase()
{
    installVoskelIdentity();
    QVERIFY(m_dir.isValid());
    registerLogClasses();
    // Every document reads it, and so does the child that saves a big log: it starts in this folder.
    writeDatafile("Dairy\tCheddar 1oz\t7\n");
}

void TestFaults::init()
{
    m_clock.restore();
    m_messages.clear();
    setMessageBoxHandler(recordingMessageHandler(m_messages, IDOK));
}

void TestFaults::cleanup()
{
    m_mount.release();
    setMessageBoxHandler({});
    CDialog::setModalDriver({});
    qputenv("XDG_DATA_HOME", m_dataHome);
}

void TestFaults::setDataHome(const QString& dir) { qputenv("XDG_DATA_HOME", QFile::encodeName(dir)); }

void TestFaults::cleanupTestCase() { freeFoodTable(); }

void TestFaults::requireRoot()
{
    if (geteuid() != 0) {
        g_skippedWithoutRoot = true;
        QSKIP("mounting a file system needs root");
    }
}

void TestFaults::fullDiskKeepsPreviousFile_data()
{
    QTest::addColumn<bool>("previous");
    QTest::newRow("over a saved log") << true;
    QTest::newRow("first save") << false;
}

// The disk is a 64 KiB tmpfs; the log needs far more than that.
void TestFaults::fullDiskKeepsPreviousFile()
{
    QFETCH(bool, previous);
    requireRoot();
    const QString dir = m_dir.filePath(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(dir));
    if (!m_mount.tmpfs(dir, "64k"))
        QSKIP(qPrintable("cannot mount a tmpfs: " + m_mount.error()));
    const QString path = dir + QStringLiteral("/log.upf");

    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    QByteArray before;
    if (previous) {
        fillLog(*doc, 3);
        QVERIFY(doc->DoSave(path.toStdString()));
        before = readFile(path);
        QVERIFY(!before.isEmpty());
    }
    fillLog(*doc, 20000);
    m_messages.clear();

    QVERIFY(!doc->DoSave(path.toStdString()));
    QCOMPARE(QFile::exists(path), previous);
    QCOMPARE(readFile(path), before);
    QVERIFY(doc->IsModified());
    QCOMPARE(doc->GetPathName(), previous ? path.toStdString() : CString());
    QCOMPARE(m_messages.size(), 1);
    checkSaveMessage(m_messages.first(), path);
    // Nothing is left behind that would take the room of the next save.
    QCOMPARE(QDir(dir).entryList(QDir::Files), previous ? QStringList{"log.upf"} : QStringList{});

    // With room again the same log saves whole.
    QFile::remove(path);
    fillLog(*doc, 100);
    QVERIFY(doc->DoSave(path.toStdString()));
    QVERIFY(!doc->IsModified());
}

void TestFaults::readOnlyFolderGivesClearMessage_data()
{
    QTest::addColumn<bool>("previous");
    QTest::newRow("over a saved log") << true;
    QTest::newRow("new file") << false;
}

void TestFaults::readOnlyFolderGivesClearMessage()
{
    QFETCH(bool, previous);
    requireRoot();
    const QString dir = m_dir.filePath(previous ? QStringLiteral("ro-previous") : QStringLiteral("ro-new"));
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + QStringLiteral("/log.upf");
    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    QByteArray before;
    if (previous) {
        fillLog(*doc, 2);
        QVERIFY(doc->DoSave(path.toStdString()));
        before = readFile(path);
    }
    if (!m_mount.readOnly(dir))
        QSKIP(qPrintable("cannot mount the folder read-only: " + m_mount.error()));

    fillLog(*doc, 5);
    m_messages.clear();
    QVERIFY(!doc->DoSave(path.toStdString()));
    QVERIFY(doc->IsModified());
    QCOMPARE(readFile(path), before);
    QCOMPARE(m_messages.size(), 1);
    checkSaveMessage(m_messages.first(), path);

    // A second try fails the same way and still loses nothing.
    QVERIFY(!doc->DoSave(path.toStdString()));
    QVERIFY(doc->IsModified());
    QCOMPARE(readFile(path), before);
}

void TestFaults::killedSaveKeepsPreviousFile_data()
{
    QTest::addColumn<int>("percentWritten");
    QTest::newRow("as soon as it writes") << 0;
    QTest::newRow("with most of the log written") << 75;
}

// A child process saves a big log over a small one and is killed with
// SIGKILL once it has written the given part of it: the small log stays as it
// was, and nothing else is left in the folder, neither then nor after the
// next save.
void TestFaults::killedSaveKeepsPreviousFile()
{
    QFETCH(int, percentWritten);
    const QString dir = m_dir.filePath(QStringLiteral("killed-%1").arg(percentWritten));
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + QStringLiteral("/log.upf");
    {
        std::unique_ptr<CVoskelDoc> doc = makeDocument();
        fillLog(*doc, 3);
        QVERIFY(doc->OnSaveDocument(path.toStdString()));
    }
    const QByteArray before = readFile(path);
    const QByteArray canonicalDir = QFile::encodeName(QDir(dir).canonicalPath());
    // Where the file system cannot make a file without a name, the save's
    // named temporary file may stay behind a killed save; it is never taken
    // for the log, and the next good save removes it.
    const bool unnamed = makesUnnamedFiles(dir);
    const auto leftovers = [&dir] {
        QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeOne(QStringLiteral("log.upf"));
        return names;
    };

    bool interrupted = false;
    // The bigger the log, the longer its write; a machine fast enough to
    // finish before the kill gets another try with more.
    for (int count = 400000; count <= 1600000 && !interrupted; count *= 2) {
        const long long killAt = static_cast<long long>(savedSize(count) / 100 * std::size_t(percentWritten));
        QProcess child;
        child.setProgram(QString::fromStdString(g_selfPath));
        child.setArguments({kSaveBigLog, path, QString::number(count)});
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start();
        QVERIFY2(child.waitForStarted(), qPrintable(child.program() + ": " + child.errorString()));
        const pid_t pid = static_cast<pid_t>(child.processId());
        bool killed = false;
        while (child.state() == QProcess::Running) {
            if (isWritingIn(pid, canonicalDir, killAt)) {
                ::kill(pid, SIGKILL);
                killed = true;
                break;
            }
            // Lets QProcess notice that the child has ended.
            child.waitForFinished(0);
        }
        QVERIFY(child.waitForFinished(60000));
        if (killed) {
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            interrupted = true;
        } else {
            QCOMPARE(child.exitCode(), 0);
        }
        // Whole, either way: the old log or, if the save got through, the new one.
        const QByteArray after = readFile(path);
        if (killed) {
            QCOMPARE(after.size(), before.size());
            QVERIFY(after == before);
            const QStringList left = leftovers();
            if (unnamed) {
                QCOMPARE(left, QStringList());
            } else {
                QVERIFY2(left.size() <= 1, qPrintable(left.join(' ')));
                for (const QString& name : left)
                    QVERIFY2(QRegularExpression(QStringLiteral("^log\\.upf\\.[A-Za-z0-9]{6}$")).match(name).hasMatch(),
                             qPrintable(name));
            }
        } else {
            QVERIFY(after.size() > before.size());
            QCOMPARE(leftovers(), QStringList());
            QFile::remove(path);
            std::unique_ptr<CVoskelDoc> doc = makeDocument();
            fillLog(*doc, 3);
            QVERIFY(doc->OnSaveDocument(path.toStdString()));
        }
    }
    if (!interrupted)
        QSKIP("every save finished before it could be interrupted");

    // What a killed save may leave behind does not stand in the way of the
    // next one, which removes it.
    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    fillLog(*doc, 10);
    QVERIFY(doc->OnSaveDocument(path.toStdString()));
    QVERIFY(readFile(path).size() > before.size());
    QCOMPARE(leftovers(), QStringList());
}

void TestFaults::printIntoFullDiskKeepsPreviousPdf_data()
{
    QTest::addColumn<bool>("commandLine");
    QTest::newRow("voskel --print-to") << true;
    QTest::newRow("File > Print into a PDF file") << false;
}

// A PDF printed before lies on a 64 KiB tmpfs with one page of room left;
// the summary needs more than that.
void TestFaults::printIntoFullDiskKeepsPreviousPdf()
{
    QFETCH(bool, commandLine);
    requireRoot();
    // The print system is never reached.
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("no-print-system.sock"))));
    const QString work = m_dir.filePath(commandLine ? QStringLiteral("print-to") : QStringLiteral("file-print"));
    const QString dir = work + QStringLiteral("/full");
    QVERIFY(QDir().mkpath(dir));
    const QString log = work + QStringLiteral("/week.upf");
    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    fillLog(*doc, 3);
    QVERIFY(doc->OnSaveDocument(log.toStdString()));
    QVERIFY(QFile::copy(QStringLiteral("datafile"), work + QStringLiteral("/datafile")));

    if (!m_mount.tmpfs(dir, "64k"))
        QSKIP(qPrintable("cannot mount a tmpfs: " + m_mount.error()));
    const QString pdf = dir + QStringLiteral("/summary.pdf");
    const QByteArray before("%PDF-1.4\n% the page printed last week\n%%EOF\n");
    {
        QFile older(pdf);
        QVERIFY(older.open(QIODevice::WriteOnly));
        QCOMPARE(older.write(before), before.size());
    }
    QVERIFY(fillAllButOnePage(dir));

    TestApp app;
    CVoskelView view;
    view.setDocument(doc.get());
    // The exit status and what the user is told.
    const auto print = [&]() -> std::pair<int, QStringList> {
        if (commandLine) {
            QProcess voskel;
            voskel.setWorkingDirectory(work);
            voskel.start(QStringLiteral(VOSKEL_BINARY), {QStringLiteral("--print-to"), pdf, log});
            if (!voskel.waitForFinished(60000))
                return {-1, {QStringLiteral("voskel did not finish")}};
            QStringList messages;
            for (const QString& line : QString::fromLocal8Bit(voskel.readAllStandardError()).split('\n'))
                if (line.startsWith(QLatin1String("voskel: ")))
                    messages << line.mid(8);
            return {voskel.exitStatus() == QProcess::NormalExit ? voskel.exitCode() : -1, messages};
        }
        m_messages.clear();
        QPrinter* printer = app.printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return {view.OnFilePrint(TRUE) ? 0 : 1, m_messages};
    };

    const auto [status, messages] = print();
    QCOMPARE(status, 1);
    QCOMPARE(messages.size(), 1);
    qDebug("%s", qPrintable(messages.first()));
    const QString prefix = "Cannot print to \"" + pdf + "\": the file cannot be written (";
    QVERIFY2(messages.first().startsWith(prefix) && messages.first().endsWith(QLatin1String(").")),
             qPrintable(messages.first()));
    QCOMPARE(readFile(pdf), before);
    // Nothing half-written is left to take the room.
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "summary.pdf"}));

    // With room again the page replaces the older one, whole.
    QVERIFY(QFile::remove(dir + QStringLiteral("/filler")));
    const auto [statusWithRoom, messagesWithRoom] = print();
    QCOMPARE(statusWithRoom, 0);
    QCOMPARE(messagesWithRoom, QStringList());
    const QByteArray after = readFile(pdf);
    QVERIFY(after.startsWith("%PDF-1.4") && after.endsWith("%%EOF\n") && after.size() > before.size());
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"summary.pdf"});
}

void TestFaults::ownFoodsThatCannotBeSaved_data()
{
    QTest::addColumn<bool>("fullDisk"); // else a read-only folder
    QTest::addColumn<bool>("previous");
    QTest::newRow("full disk, over a table of foods") << true << true;
    QTest::newRow("full disk, the first food") << true << false;
    QTest::newRow("read-only, over a table of foods") << false << true;
    QTest::newRow("read-only, no folder for it yet") << false << false;
}

// The data home is a 64 KiB tmpfs with no room left, or a read-only bind
// mount: a new food is not added and is offered again, a removal is refused,
// the table stays as it was, and nothing half-written is left. With room
// again the food goes in.
void TestFaults::ownFoodsThatCannotBeSaved()
{
    QFETCH(bool, fullDisk);
    QFETCH(bool, previous);
    requireRoot();
    const QString home
        = m_dir.filePath(QStringLiteral("foods-%1-%2").arg(fullDisk ? "full" : "ro", previous ? "previous" : "new"));
    QVERIFY(QDir().mkpath(home));
    if (fullDisk && !m_mount.tmpfs(home, "64k"))
        QSKIP(qPrintable("cannot mount a tmpfs: " + m_mount.error()));
    setDataHome(home);
    const QString table = home + QStringLiteral("/voskel/datafile");
    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    UserFoodCommands foods;
    foods.load();
    QByteArray before;
    if (previous) {
        // Two, so that taking one away writes the table rather than removing it.
        QCOMPARE(addOwnFood(foods, QStringLiteral("Cashews 1oz")), 1);
        QCOMPARE(addOwnFood(foods, QStringLiteral("Walnuts 1oz")), 1);
        before = readFile(table);
        QCOMPARE(before, QByteArray("Nuts\tCashews 1oz\t5\nNuts\tWalnuts 1oz\t5\n"));
    }
    if (fullDisk)
        QVERIFY(fillCompletely(home));
    else if (!m_mount.readOnly(home))
        QSKIP(qPrintable("cannot mount the folder read-only: " + m_mount.error()));
    m_messages.clear();

    QCOMPARE(addOwnFood(foods, QStringLiteral("Pecans 1oz")), 2);
    QCOMPARE(m_messages.size(), 1);
    checkFoodsMessage(m_messages.first(), table, "added");
    QCOMPARE(readFile(table), before);
    QCOMPARE(QFile::exists(table), previous);
    QCOMPARE(lookupProtein("Nuts", "Pecans 1oz"), 0.0);
    QCOMPARE(QDir(home + QStringLiteral("/voskel")).entryList(QDir::Files | QDir::Hidden),
             previous ? QStringList{"datafile"} : QStringList{});
    if (previous) {
        m_messages.clear();
        setMessageBoxHandler(recordingMessageHandler(m_messages, IDYES));
        removeFirstOwnFood(foods, *doc);
        setMessageBoxHandler(recordingMessageHandler(m_messages, IDOK));
        QCOMPARE(m_messages.size(), 2); // the question, then why not
        checkFoodsMessage(m_messages.last(), table, "removed");
        QCOMPARE(readFile(table), before);
        QCOMPARE(lookupProtein("Nuts", "Cashews 1oz"), 5.0);
        QCOMPARE(foods.table().foods().size(), std::size_t(2));
    }

    if (fullDisk)
        QVERIFY(QFile::remove(home + QStringLiteral("/filler")));
    else
        m_mount.release();
    m_messages.clear();
    QCOMPARE(addOwnFood(foods, QStringLiteral("Pecans 1oz")), 1);
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(readFile(table), before + "Nuts\tPecans 1oz\t5\n");
    QCOMPARE(lookupProtein("Nuts", "Pecans 1oz"), 5.0);
}

// The history needs more room than the 64 KiB tmpfs has; the log file
// alone would fit.
void TestFaults::historyIntoFullDiskKeepsBothFiles()
{
    requireRoot();
    const QString dir = m_dir.filePath(QStringLiteral("history-full"));
    QVERIFY(QDir().mkpath(dir));
    if (!m_mount.tmpfs(dir, "64k"))
        QSKIP(qPrintable("cannot mount a tmpfs: " + m_mount.error()));
    const QString log = dir + QStringLiteral("/log.upf");
    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    fillLogWithHistory(*doc, 3, 3);
    QVERIFY(doc->DoSave(log.toStdString()));
    const QByteArray historyBefore = readFile(historyOf(log));
    QVERIFY(!historyBefore.isEmpty());

    fillLogWithHistory(*doc, 4, 3000);
    checkHistoryStopsTheSave(*doc, log, m_messages, historyOf(log), QStringLiteral("cannot be written ("));

    // With fewer entries to keep it saves whole, history first.
    fillLogWithHistory(*doc, 4, 30);
    QVERIFY(doc->DoSave(log.toStdString()));
    QVERIFY(!doc->IsModified());
    QVERIFY(readFile(historyOf(log)).size() > historyBefore.size());
}

void TestFaults::historyInReadOnlyFolderKeepsBothFiles()
{
    requireRoot();
    const QString dir = m_dir.filePath(QStringLiteral("history-ro"));
    QVERIFY(QDir().mkpath(dir));
    const QString log = dir + QStringLiteral("/log.upf");
    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    fillLogWithHistory(*doc, 2, 2);
    QVERIFY(doc->DoSave(log.toStdString()));
    if (!m_mount.readOnly(dir))
        QSKIP(qPrintable("cannot mount the folder read-only: " + m_mount.error()));

    fillLogWithHistory(*doc, 2, 5);
    checkHistoryStopsTheSave(*doc, log, m_messages, historyOf(log), QStringLiteral("cannot be written ("));
    // A second try fails the same way and still loses nothing.
    checkHistoryStopsTheSave(*doc, log, m_messages, historyOf(log), QStringLiteral("cannot be written ("));
}

void TestFaults::unreadableHistoryStopsTheSave_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<QString>("clause");
    // A damaged one is kept aside and the save goes on (test_log_history).
    QTest::newRow("a folder") << "folder" << false << "cannot be read (it is a folder, not a file)";
    QTest::newRow("a folder for the previous file's history, Save As")
        << "folder" << true << "cannot be read (it is a folder, not a file)";
    QTest::newRow("a FIFO, never waited on") << "fifo" << false << "cannot be read (it is a pipe, not a file)";
    QTest::newRow("a link to nothing") << "dangling" << false << "cannot be read (it is a link to nothing)";
    QTest::newRow("beyond 1 GiB") << "huge" << false << "cannot be read (it is larger than a history can be (1 GiB))";
}

// A history that cannot be read for a fault of the system is never written
// over: the save stops before either file is written, and says why.
void TestFaults::unreadableHistoryStopsTheSave()
{
    QFETCH(QString, kind);
    QFETCH(bool, saveAs);
    QFETCH(QString, clause);
    const QString dir = m_dir.filePath(QStringLiteral("unreadable-") + kind + (saveAs ? "-save-as" : ""));
    QVERIFY(QDir().mkpath(dir));
    const QString log = dir + QStringLiteral("/log.upf");
    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    fillLogWithHistory(*doc, 2, 2);
    QVERIFY(doc->DoSave(log.toStdString()));
    // Save As: to a name not used yet, from the log whose history cannot be read.
    const QString target = saveAs ? dir + QStringLiteral("/other.upf") : log;
    const QString history = historyOf(log);
    QVERIFY(QFile::remove(history));
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(history));
    } else if (kind == "huge") {
        // Sparse: no room is taken.
        QFile huge(history);
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize((qint64{1} << 30) + 1));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(history).constData(), 0600), 0);
    } else {
        QVERIFY(QFile::link(dir + QStringLiteral("/nowhere.csv"), history));
    }
    fillLogWithHistory(*doc, 3, 4);
    checkHistoryStopsTheSave(*doc, target, m_messages, history, clause);
}

void TestFaults::chartIntoFullDiskKeepsPreviousFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("PNG image") << "chart.png";
    QTest::newRow("PDF page") << "chart.pdf";
}

// Save Chart onto a 64 KiB tmpfs with one page of room left, over a chart
// saved before: the older file stays whole, nothing is left beside it, and
// the user is told why.
void TestFaults::chartIntoFullDiskKeepsPreviousFile()
{
    QFETCH(QString, name);
    requireRoot();
    const QString dir = m_dir.filePath(QStringLiteral("full-chart-") + name);
    QVERIFY(QDir().mkpath(dir));
    if (!m_mount.tmpfs(dir, "64k"))
        QSKIP(qPrintable("cannot mount a tmpfs: " + m_mount.error()));
    const QString target = dir + QLatin1Char('/') + name;
    const QByteArray before("the chart saved last week");
    {
        QFile older(target);
        QVERIFY(older.open(QIODevice::WriteOnly));
        QCOMPARE(older.write(before), before.size());
    }
    QVERIFY(fillAllButOnePage(dir));

    TestApp app;
    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    fillLog(*doc, 300);
    DailyTotalsWnd window;
    doc->AddView(&window);
    window.show();
    m_messages.clear();
    QVERIFY(!window.saveChartTo(target));
    QCOMPARE(m_messages.size(), 1);
    qDebug("%s", qPrintable(m_messages.first()));
    const QString prefix = "Cannot save the chart to \"" + target + "\": ";
    QVERIFY2(m_messages.first().startsWith(prefix) && !m_messages.first().contains(QLatin1String("Unknown error"))
                 && m_messages.first().size() > prefix.size() + 2,
             qPrintable(m_messages.first()));
    QCOMPARE(readFile(target), before);
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), (QStringList{name, "filler"}));

    // With room again the new chart takes the older one's place, whole.
    QVERIFY(QFile::remove(dir + QStringLiteral("/filler")));
    m_messages.clear();
    QVERIFY(window.saveChartTo(target));
    QCOMPARE(m_messages, QStringList());
    const QByteArray after = readFile(target);
    QVERIFY(after.startsWith(name.endsWith(QLatin1String("pdf")) ? QByteArray("%PDF") : QByteArray("\x89PNG")));
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    doc->RemoveView(&window);
}

void TestFaults::failedSyncOrCloseKeepsTheFiles_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("history");
    QTest::addColumn<QString>("clause");
    QTest::newRow("the log's sync") << "fdatasync" << false << "it could not be put on the disk (Input/output error)";
    QTest::newRow("the log's close") << "close" << false << "it could not be closed (Input/output error)";
    QTest::newRow("the history's sync") << "fdatasync" << true
                                        << "the history \"HISTORY\" cannot be written (it could not be put on the disk "
                                           "(Input/output error))";
    QTest::newRow("the history's close")
        << "close" << true << "the history \"HISTORY\" cannot be written (it could not be closed (Input/output error))";
}

// A child saves the log (and its history first, when it has entries for it)
// while its first sync or close of a written file in the folder fails, as
// on NFS or a failing disk: the save fails with that reason, and both files
// stay as they were, with nothing beside them.
void TestFaults::failedSyncOrCloseKeepsTheFiles()
{
    QFETCH(QString, call);
    QFETCH(bool, history);
    QFETCH(QString, clause);
    const QString dir = m_dir.filePath(QStringLiteral("failing-%1-%2").arg(call, history ? "history" : "log"));
    QVERIFY(QDir().mkpath(dir));
    const QString log = QDir(dir).canonicalPath() + QStringLiteral("/log.upf");
    {
        std::unique_ptr<CVoskelDoc> doc = makeDocument();
        fillLogWithHistory(*doc, 3, history ? 2 : 0);
        QVERIFY(doc->DoSave(log.toStdString()));
    }
    const QByteArray logBefore = readFile(log);
    const QByteArray historyBefore = readFile(historyOf(log));
    QCOMPARE(historyBefore.isEmpty(), !history);
    const QStringList filesBefore = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FAILING_SYNC_LIBRARY));
    environment.insert(QStringLiteral("VOSKEL_FAIL_CALL"), call);
    environment.insert(QStringLiteral("VOSKEL_FAIL_IN"), QDir(dir).canonicalPath() + QLatin1Char('/'));
    // A build with the address sanitizer takes a library loaded before its own.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    child.setProcessEnvironment(environment);
    child.start(QString::fromStdString(g_selfPath), {kSaveFailing, log, history ? "5" : "0"});
    QVERIFY2(child.waitForFinished(60000), "the child did not finish");
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    if (child.exitCode() == 77)
        QSKIP("the library that makes a sync or close fail could not be loaded (LD_PRELOAD)");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 3);
    const QString message = "Cannot save \"" + log + "\": " + QString(clause).replace("HISTORY", historyOf(log))
        + ". The log is still open and has not been saved.";
    QVERIFY2(errors.split('\n').contains(message), qPrintable(errors));
    QCOMPARE(readFile(log), logBefore);
    QCOMPARE(readFile(historyOf(log)), historyBefore);
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System), filesBefore);
}

// File > Export CSV onto a 64 KiB tmpfs over an export made before: the
// older file stays whole, nothing is left beside it, and the user is told why.
void TestFaults::exportIntoFullDiskKeepsPreviousFile()
{
    requireRoot();
    const QString work = m_dir.filePath(QStringLiteral("export-full"));
    const QString dir = work + QStringLiteral("/full");
    QVERIFY(QDir().mkpath(dir));
    const QString log = work + QStringLiteral("/week.upf");
    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    fillLogWithHistory(*doc, 3, 3);
    QVERIFY(doc->DoSave(log.toStdString()));
    if (!m_mount.tmpfs(dir, "64k"))
        QSKIP(qPrintable("cannot mount a tmpfs: " + m_mount.error()));
    const QString target = dir + QStringLiteral("/week.csv");
    QVERIFY(doc->historyKeeper().exportCsv(target.toStdString()));
    const QByteArray before = readFile(target);
    QVERIFY(!before.isEmpty());

    fillLogWithHistory(*doc, 3000, 3);
    QVERIFY(fillAllButOnePage(dir));
    m_messages.clear();
    QVERIFY(!doc->historyKeeper().exportCsv(target.toStdString()));
    QCOMPARE(m_messages,
             QStringList{"Cannot export to \"" + target + "\": the file cannot be written ("
                         + QString::fromLocal8Bit(std::strerror(ENOSPC)) + ")."});
    QCOMPARE(readFile(target), before);
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "week.csv"}));
}

// Complete copies that saves killed during their rename left beside the log
// and its history go at the next save; one that a running save holds, and a
// backup named by hand, stay.
void TestFaults::saveRemovesLeftoversOfKilledSaves()
{
    const QString dir = m_dir.filePath(QStringLiteral("leftovers"));
    QVERIFY(QDir().mkpath(dir));
    const QString log = dir + QStringLiteral("/week.upf");
    std::unique_ptr<CVoskelDoc> doc = makeDocument();
    fillLogWithHistory(*doc, 3, 2);
    QVERIFY(doc->DoSave(log.toStdString()));
    const QStringList left{"week.upf.aB3xYz", "week.history.csv.Qw7rtY"};
    const QStringList kept{"week.upf.Zx9Abc", "week.upf.backup", "week.history.csv.backup"};
    for (const QString& name : left + kept)
        QVERIFY(QFile::copy(log, dir + '/' + name));
    const int held = ::open(QFile::encodeName(dir + QStringLiteral("/week.upf.Zx9Abc")).constData(), O_RDONLY);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX), 0);

    fillLogWithHistory(*doc, 4, 3);
    QVERIFY(doc->DoSave(log.toStdString()));
    ::close(held);
    QStringList expected = kept + QStringList{"week.history.csv", "week.upf"};
    expected.sort();
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

// The first start with the user's data folder on a full disk: the desktop
// entry, the file type and the icons cannot be written. One line on standard
// error says so, nothing empty or half-written is left, and the program
// goes on.
void TestFaults::firstStartOnFullDiskGoesOn()
{
    requireRoot();
    const QString work = m_dir.filePath(QStringLiteral("first-start"));
    const QString dataHome = work + QStringLiteral("/data");
    QVERIFY(QDir().mkpath(dataHome));
    QVERIFY(QFile::copy(QStringLiteral("datafile"), work + QStringLiteral("/datafile")));
    if (!m_mount.tmpfs(dataHome, "64k"))
        QSKIP(qPrintable("cannot mount a tmpfs: " + m_mount.error()));
    QVERIFY(fillCompletely(dataHome));

    QProcess voskel;
    voskel.setWorkingDirectory(work);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    voskel.setProcessEnvironment(environment);
    voskel.start(QStringLiteral(VOSKEL_BINARY), {});
    QVERIFY2(voskel.waitForStarted(), qPrintable(voskel.errorString()));
    // The line comes once the window is up; a program that ends instead fails.
    QString errors;
    while (!errors.contains(QLatin1Char('\n')) && voskel.state() == QProcess::Running) {
        voskel.waitForReadyRead(1000);
        errors += QString::fromLocal8Bit(voskel.readAllStandardError());
    }
    QCOMPARE(voskel.state(), QProcess::Running);
    voskel.terminate();
    QVERIFY(voskel.waitForFinished(60000));
    errors += QString::fromLocal8Bit(voskel.readAllStandardError());

    // The offscreen platform has lines of its own to say.
    const QStringList lines = errors.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^voskel: ")));
    QCOMPARE(lines.size(), 1);
    qDebug("%s", qPrintable(lines.first()));
    const QString prefix = "voskel: the .upf file type was not registered: cannot write " + dataHome + '/';
    QVERIFY2(lines.first().startsWith(prefix), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(QRegularExpression(QStringLiteral(" \\(and \\d+ more files\\)$"))),
             qPrintable(lines.first()));
    // Folders may have been made; no file but the filler is there.
    QDirIterator files(dataHome, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    QStringList found;
    while (files.hasNext())
        found << files.next();
    QCOMPARE(found, QStringList{dataHome + QStringLiteral("/filler")});
}

int main(int argc, char* argv[])
{
    if (argc == 4 && (std::strcmp(argv[1], kSaveBigLog) == 0 || std::strcmp(argv[1], kSaveFailing) == 0)) {
        QCoreApplication application(argc, argv);
        registerLogClasses();
        const SilencedTrace trace;
        const FixedClock clock(kNow);
        setMessageBoxHandler([](const CString& text, unsigned) {
            std::fprintf(stderr, "%s\n", text.c_str());
            return IDOK;
        });
        const int result = std::strcmp(argv[1], kSaveBigLog) == 0 ? saveBigLog(argv[2], std::atoi(argv[3]))
                                                                  : saveFailing(argv[2], std::atoi(argv[3]));
        freeFoodTable();
        return result;
    }
    // The test's mounts live in a mount namespace of its own, so that none of
    // them outlasts the process, not even when it crashes. This has to happen
    // while the process has a single thread, before Qt starts any.
    std::error_code error;
    g_selfPath = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (g_selfPath.empty())
        g_selfPath = argv[0];
    if (geteuid() == 0 && unshare(CLONE_NEWNS) == 0)
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    QApplication application(argc, argv);
    TestFaults test;
    const int failures = QTest::qExec(&test, argc, argv);
    if (failures == 0 && g_skippedWithoutRoot) {
        std::printf("SKIP: the cases that mount a file system need root and did not run\n");
        return 77;
    }
    return failures;
}

#include "tst_faults.moc"

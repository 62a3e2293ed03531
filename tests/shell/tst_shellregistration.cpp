/*
 * Checks how the program registers its file type with a Linux desktop: a MIME package, a desktop
 * entry and icons below a data home. Most tests fill a ShellFileType through logType, call
 * registerShellFileTypes on a temporary folder, and compare the files, the returned bool and the
 * error text. The later ones use RegisterShellFileTypes, which takes its folders from the
 * environment, so they redirect XDG_DATA_HOME and XDG_DATA_DIRS for a limited scope. They cover
 * when an installed desktop entry makes registration unnecessary and when an older user entry is
 * removed. File versions taken before and after a call show what was rewritten.
 */
#include "app/VoskelIdentity.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/ShellRegistration.h"
#include "platform/ui/Wnd.h"
#include "res/resource.h"
#include "tests/support/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <optional>

#include <sys/stat.h>

namespace {

// Both paths are relative to the data home, like the keys of registeredFiles.
const QString kPackage = QStringLiteral("mime/packages/voskel-upf.xml");
const QString kDesktop = QStringLiteral("applications/voskel.desktop");

// A complete valid type that tests alter in one field. The program and the working directory need
// not exist, since registration is expected to write such paths without an error.
ShellFileType logType()
{
    ShellFileType type;
    type.extension = ".upf";
    type.mimeType = kLogMimeType;
    type.typeName = "VK Document";
    type.applicationName = "Voskel";
    type.executablePath = "/opt/voskel/bin/voskel";
    type.workingDirectory = "/home/someone/food";
    return type;
}

// Every file the registration owns, with the built-in file it is a copy of
// (empty for the generated ones).
std::map<QString, QString> registeredFiles()
{
    // The result has ten entries: the two generated files, an application and a document icon in
    // each of three sizes, and the two scalable icons.
    std::map<QString, QString> files{{kPackage, QString()}, {kDesktop, QString()}};
    for (const char* size : {"16", "32", "48"}) {
        const QString folder = QStringLiteral("icons/hicolor/%1x%1/").arg(QLatin1String(size));
        files[folder + "apps/voskel.png"] = QStringLiteral(":/icons/voskel-%1.png").arg(QLatin1String(size));
        files[folder + "mimetypes/application-x-voskel-log.png"]
            = QStringLiteral(":/icons/voskel-document-%1.png").arg(QLatin1String(size));
    }
    files["icons/hicolor/scalable/apps/voskel.svg"] = ":/icons/voskel.svg";
    files["icons/hicolor/scalable/mimetypes/application-x-voskel-log.svg"] = ":/icons/voskel-document.svg";
    return files;
}

// Identity of a file's current version: a rewrite through a temporary file
// always changes the inode.
struct Version {
    // The inode catches a rewrite with identical content, and the time catches one that was made
    // in place.
    ino_t inode = 0;
    qint64 mtimeNs = 0;
    bool operator==(const Version&) const = default;
};

// A missing file gives nullopt, which compares equal to another missing file and unequal to any
// version.
std::optional<Version> versionOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    // The cast comes before the multiplication so that it is done in 64 bits. Present-day seconds,
    // around 1.7 thousand million, give about 1.7e18 nanoseconds, below the limit of 9.2e18.
    return Version{info.st_ino, static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

std::map<QString, std::optional<Version>> versions(const QString& dataHome)
{
    std::map<QString, std::optional<Version>> all;
    for (const auto& [relative, resource] : registeredFiles())
        all[relative] = versionOf(dataHome + "/" + relative);
    return all;
}

// Returns the raw text after the equals sign, with its escapes still in place. The key has to
// start the line, so "Exec" does not match "TryExec=". Groups are not told apart, the first match
// wins, and a missing key gives an empty string.
QString desktopValue(const QByteArray& entry, const QByteArray& key)
{
    for (const QByteArray& line : entry.split('\n'))
        if (line.startsWith(key + "="))
            return QString::fromUtf8(line.mid(key.size() + 1));
    return QString();
}

// Reads an Exec value back the way a desktop does: string escapes first, then
// the argument quoting, then the field codes.
QStringList parseExec(const QString& value)
{
    // The two levels are undone one after the other. For the path /opt/a\b the file holds four
    // backslashes, this pass leaves two, and the quoting pass leaves one.
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] == '\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == 's' ? QChar(' ')
                : next == 'n'        ? QChar('\n')
                : next == 't'        ? QChar('\t')
                : next == 'r'        ? QChar('\r')
                                     : next;
        } else {
            unescaped += value[i];
        }
    }
    QStringList arguments;
    QString current;
    // Tells an empty quoted argument from no argument at all: both leave current empty, but only
    // the first is added to the list.
    bool inArgument = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (c == '"') {
            inArgument = true;
            // Stops at the closing quote, which the outer loop then steps over. The argument stays
            // open, so text directly after the quote would still belong to it.
            for (++i; i < unescaped.size() && unescaped[i] != '"'; ++i) {
                if (unescaped[i] == '\\' && i + 1 < unescaped.size())
                    ++i;
                current += unescaped[i];
            }
        } else if (c == ' ') {
            // Several spaces in a row separate only once, because the flag is already cleared at
            // the second one.
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else {
            inArgument = true;
            current += c;
        }
    }
    if (inArgument)
        arguments << current;
    // A lone %f is the field code and stays. Elsewhere a doubled percent sign stands for one, so
    // /opt/%%f/voskel becomes /opt/%f/voskel.
    for (QString& argument : arguments)
        if (argument != "%f")
            argument.replace("%%", "%");
    return arguments;
}

// Sets an environment variable for one scope.
class ScopedEnvironment {
public:
    // The old state is taken in the initialiser list, before the body overwrites the variable.
    // Whether it was set is kept apart from its value, since qgetenv gives an empty array for an
    // unset variable too.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_saved(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object. The tests pass string
    // literals.
    const char* m_name;
    bool m_wasSet;
    QByteArray m_saved;
};

} // namespace

// Apart from the identity set up at the start, tests share no state: each creates its own
// temporary folders, and a changed environment is restored at the end of its scope.
class TestShellRegistration : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void writesEveryFile();
    void desktopToolsAcceptTheFiles();
    void execQuoting_data();
    void execQuoting();
    void unwritableExecutablePath_data();
    void unwritableExecutablePath();
    void workingDirectory_data();
    void workingDirectory();
    void secondCallRewritesNothing();
    void changeRewritesOnlyItsFile_data();
    void changeRewritesOnlyItsFile();
    void damagedFilesAreRestored();
    void unwritableDataHome_data();
    void unwritableDataHome();
    void invalidTypeWritesNothing_data();
    void invalidTypeWritesNothing();
    void typeFromTemplate();
    void startUpFormUsesDataHome();
    void execProgram_data();
    void execProgram();
    void systemDataDirsDefault_data();
    void systemDataDirsDefault();
    void installedProgramRegistersNothing_data();
    void installedProgramRegistersNothing();
    void installedProgramTakesBackUserEntry_data();
    void installedProgramTakesBackUserEntry();
};

void TestShellRegistration::initTestCase() { installVoskelIdentity(); }

void TestShellRegistration::writesEveryFile()
{
    QTemporaryDir home;
    QString error;
    QVERIFY(registerShellFileTypes(logType(), home.path(), &error));
    QCOMPARE(error, QString());

    for (const auto& [relative, resource] : registeredFiles()) {
        QVERIFY2(QFileInfo(home.filePath(relative)).isFile(), qPrintable(relative));
        // The icons are compared with the built-in resources they come from. The generated files
        // have no resource and are checked as a whole below.
        if (!resource.isEmpty())
            QVERIFY2(readFile(home.filePath(relative)) == readFile(resource), qPrintable(relative));
    }

    // The full text is compared, so a changed order, indentation or additional line fails as well.
    QCOMPARE(readFile(home.filePath(kPackage)),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                        "  <mime-type type=\"application/x-voskel-log\">\n"
                        "    <comment>VK Document</comment>\n"
                        "    <icon name=\"application-x-voskel-log\"/>\n"
                        "    <generic-icon name=\"x-office-document\"/>\n"
                        "    <glob pattern=\"*.upf\"/>\n"
                        "  </mime-type>\n"
                        "</mime-info>\n"));
    QCOMPARE(readFile(home.filePath(kDesktop)),
             QByteArray("[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=Voskel\n"
                        "Exec=/opt/voskel/bin/voskel --shell-open %f\n"
                        "TryExec=/opt/voskel/bin/voskel\n"
                        "Icon=voskel\n"
                        "MimeType=application/x-voskel-log;\n"
                        "Terminal=false\n"
                        "Categories=Utility;\n"
                        "Path=/home/someone/food\n"));
}

void TestShellRegistration::desktopToolsAcceptTheFiles()
{
    const QString updateMime = QStandardPaths::findExecutable("update-mime-database");
    const QString updateDesktop = QStandardPaths::findExecutable("update-desktop-database");
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    // Only the two programs that rebuild the caches are required. The validator is optional and
    // used further down if it was found.
    if (updateMime.isEmpty() || updateDesktop.isEmpty())
        QSKIP("shared-mime-info or desktop-file-utils is not installed");

    QTemporaryDir home;
    ShellFileType type = logType();
    // Puts a space, both kinds of quotes, a dollar and a percent sign into one path, so that the
    // validator sees all these escapes in a single Exec line.
    type.executablePath = "/opt/my apps/it's $HOME/100% \"voskel\"";
    QVERIFY(registerShellFileTypes(type, home.path()));

    // The caches were rebuilt: the desktop now knows the extension and the
    // program for the type.
    QVERIFY(readFile(home.filePath("mime/globs2")).contains("application/x-voskel-log:*.upf"));
    // The generic icon is a common fallback, while the icon file names the type's own. Each comes
    // from its own element of the package.
    QVERIFY(readFile(home.filePath("mime/generic-icons")).contains("application/x-voskel-log:x-office-document"));
    QVERIFY(readFile(home.filePath("mime/icons")).contains("application/x-voskel-log:application-x-voskel-log"));
    QVERIFY(
        readFile(home.filePath("applications/mimeinfo.cache")).contains("application/x-voskel-log=voskel.desktop;"));

    // The validator reports through its exit code, and its output becomes the failure message.
    if (!validate.isEmpty()) {
        QProcess process;
        process.start(validate, {home.filePath(kDesktop)});
        QVERIFY(process.waitForFinished(30000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardOutput().constData());
    }
}

void TestShellRegistration::execQuoting_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");

    // The right column is the text as it stands in the file, and C++ adds its own layer of
    // backslashes. A path without special characters is written without quotes.
    QTest::newRow("plain") << "/usr/bin/voskel"
                           << "/usr/bin/voskel --shell-open %f";
    QTest::newRow("space") << "/opt/my apps/voskel"
                           << "\"/opt/my apps/voskel\" --shell-open %f";
    // Two layers apply. Quoting puts a backslash before the quote, and the string escaping doubles
    // that backslash, so the file holds two backslashes and the quote.
    QTest::newRow("double quote") << "/opt/a\"b/voskel"
                                  << "\"/opt/a\\\\\"b/voskel\" --shell-open %f";
    QTest::newRow("single quote") << "/opt/it's/voskel"
                                  << "\"/opt/it's/voskel\" --shell-open %f";
    // One backslash in the path becomes two through quoting and four through string escaping,
    // written as eight in this source.
    QTest::newRow("backslash") << "/opt/a\\b/voskel"
                               << "\"/opt/a\\\\\\\\b/voskel\" --shell-open %f";
    QTest::newRow("dollar") << "/opt/$HOME/voskel"
                            << "\"/opt/\\\\$HOME/voskel\" --shell-open %f";
    QTest::newRow("backtick") << "/opt/`x`/voskel"
                              << "\"/opt/\\\\`x\\\\`/voskel\" --shell-open %f";
    // A percent sign is doubled because it would start a field code, but it does not call for
    // quotes.
    QTest::newRow("percent") << "/opt/100%/voskel"
                             << "/opt/100%%/voskel --shell-open %f";
    QTest::newRow("percent in quotes") << "/opt/100% sure/voskel"
                                       << "\"/opt/100%% sure/voskel\" --shell-open %f";
    QTest::newRow("field code look-alike") << "/opt/%f/voskel"
                                           << "/opt/%%f/voskel --shell-open %f";
    // These characters need the surrounding quotes but no backslash of their own.
    QTest::newRow("shell characters") << "/opt/a;b&c|d<e>f(g)*?#~/voskel"
                                      << "\"/opt/a;b&c|d<e>f(g)*?#~/voskel\" --shell-open %f";
    // Tab and newline are escaped by the string layer alone, so each becomes one backslash and a
    // letter.
    QTest::newRow("tab and newline") << "/opt/a\tb\nc/voskel"
                                     << "\"/opt/a\\tb\\nc/voskel\" --shell-open %f";
    QTest::newRow("equals sign") << "/opt/a=b/voskel"
                                 << "/opt/a=b/voskel --shell-open %f";
    QTest::newRow("non-ASCII") << "/opt/Müsli/voskel"
                               << "/opt/Müsli/voskel --shell-open %f";
}

void TestShellRegistration::execQuoting()
{
    QFETCH(QString, path);
    QFETCH(QString, exec);

    // The expected text is checked in three ways: the writer must produce it, the independent
    // reader above must get the path back from it, and desktopExecProgram must find the same
    // program. A wrong expectation in the table would thus show up too.
    QCOMPARE(toQString(desktopExecValue(toCString(path))), exec);
    QCOMPARE(parseExec(exec), QStringList({path, "--shell-open", "%f"}));
    QCOMPARE(toQString(desktopExecProgram(toCString(exec))), path);

    QTemporaryDir home;
    ShellFileType type = logType();
    type.executablePath = toCString(path);
    QVERIFY(registerShellFileTypes(type, home.path()));
    // The same value has to reach the entry unchanged, without another round of escaping.
    QCOMPARE(desktopValue(readFile(home.filePath(kDesktop)), "Exec"), exec);
}

void TestShellRegistration::unwritableExecutablePath_data()
{
    QTest::addColumn<QByteArray>("path");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("relative") << QByteArray("bin/voskel");
    // The letter z is no hexadecimal digit, so it ends the escape and the path contains the single
    // byte 01.
    QTest::newRow("control character") << QByteArray("/opt/a\x01z/voskel");
    QTest::newRow("delete character") << QByteArray("/opt/a\x7fz/voskel");
    // The bytes ff and fe cannot occur in UTF-8, which the text of a desktop entry has to be.
    QTest::newRow("not UTF-8") << QByteArray("/opt/\xff\xfe/voskel");
}

// No launcher is better than one that starts something else; the type and
// its icons are still registered.
void TestShellRegistration::unwritableExecutablePath()
{
    QFETCH(QByteArray, path);

    // An empty result is how the function reports a path it cannot express.
    QCOMPARE(desktopExecValue(path.toStdString()), CString());

    QTemporaryDir home;
    ShellFileType type = logType();
    type.executablePath = path.toStdString();
    QString error;
    // The return value says that something was written, and the error says that something was left
    // out. Here both apply, so a caller must not take true for full success.
    QVERIFY(registerShellFileTypes(type, home.path(), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(home.filePath(kDesktop)));
    QVERIFY(QFileInfo(home.filePath(kPackage)).isFile());
    QVERIFY(QFileInfo(home.filePath("icons/hicolor/48x48/mimetypes/application-x-voskel-log.png")).isFile());
}

void TestShellRegistration::workingDirectory_data()
{
    QTest::addColumn<QByteArray>("directory");
    QTest::addColumn<QString>("pathLine");

    QTest::newRow("plain") << QByteArray("/home/someone/food") << "Path=/home/someone/food";
    QTest::newRow("space") << QByteArray("/home/someone/my food") << "Path=/home/someone/my food";
    // The Path value goes through the string escaping only, so a backslash is doubled here and not
    // made into four as in Exec.
    QTest::newRow("backslash") << QByteArray("/home/a\\b") << "Path=/home/a\\\\b";
    QTest::newRow("newline") << QByteArray("/home/a\nb") << "Path=/home/a\\nb";
    // A dollar or percent sign has no special meaning in this key and must not be escaped.
    QTest::newRow("dollar and percent stay") << QByteArray("/home/$x/100%") << "Path=/home/$x/100%";
    // An empty expectation means that the entry has no Path line. The rest of the entry is still
    // written.
    QTest::newRow("empty is left out") << QByteArray() << QString();
    QTest::newRow("relative is left out") << QByteArray("food") << QString();
    QTest::newRow("control character is left out") << QByteArray("/home/a\x02") << QString();
}

void TestShellRegistration::workingDirectory()
{
    QFETCH(QByteArray, directory);
    QFETCH(QString, pathLine);

    QTemporaryDir home;
    ShellFileType type = logType();
    type.workingDirectory = directory.toStdString();
    QVERIFY(registerShellFileTypes(type, home.path()));
    const QStringList lines = QString::fromUtf8(readFile(home.filePath(kDesktop))).split('\n');
    // Taking every line that starts with the key also notices a second Path line or one with an
    // empty value, both of which would differ from the expected list.
    const QStringList pathLines = lines.filter(QRegularExpression("^Path="));
    QCOMPARE(pathLines, pathLine.isEmpty() ? QStringList() : QStringList{pathLine});
}

void TestShellRegistration::secondCallRewritesNothing()
{
    QTemporaryDir home;
    QVERIFY(registerShellFileTypes(logType(), home.path()));
    const auto before = versions(home.path());
    // If the tool that builds the cache is not installed, there is no such file before or after,
    // and the comparison below still holds.
    const auto cachesBefore = versionOf(home.filePath("mime/mime.cache"));

    QString error;
    // False together with an empty error means that everything was already up to date. A failure
    // would give an error text.
    QVERIFY(!registerShellFileTypes(logType(), home.path(), &error));
    QCOMPARE(error, QString());
    QVERIFY(versions(home.path()) == before);
    // Nothing changed, so the caches were not rebuilt either.
    QVERIFY(versionOf(home.filePath("mime/mime.cache")) == cachesBefore);
}

void TestShellRegistration::changeRewritesOnlyItsFile_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("changedFile");
    QTest::addColumn<QString>("expected");

    // The number selects the field to change in the test below: 0 for the program, 1 for the
    // working directory, and anything else for the type name.
    QTest::newRow("program moved") << 0 << kDesktop << "Exec=/usr/local/bin/voskel --shell-open %f";
    QTest::newRow("started elsewhere") << 1 << kDesktop << "Path=/srv/food";
    QTest::newRow("type renamed") << 2 << kPackage << "<comment>Protein Log</comment>";
}

void TestShellRegistration::changeRewritesOnlyItsFile()
{
    QFETCH(int, field);
    QFETCH(QString, changedFile);
    QFETCH(QString, expected);

    QTemporaryDir home;
    QVERIFY(registerShellFileTypes(logType(), home.path()));
    const auto before = versions(home.path());

    ShellFileType type = logType();
    if (field == 0)
        type.executablePath = "/usr/local/bin/voskel";
    else if (field == 1)
        type.workingDirectory = "/srv/food";
    else
        type.typeName = "Protein Log";
    QVERIFY(registerShellFileTypes(type, home.path()));

    QVERIFY(QString::fromUtf8(readFile(home.filePath(changedFile))).contains(expected));
    // Checks both directions: the file that depends on the field must have a new version, and the
    // others, icons included, must keep theirs. A version that compares different proves a rewrite
    // even if the size is the same.
    const auto after = versions(home.path());
    for (const auto& [relative, version] : before) {
        if (relative == changedFile)
            QVERIFY2(after.at(relative) != version, qPrintable(relative));
        else
            QVERIFY2(after.at(relative) == version, qPrintable(relative));
    }
}

void TestShellRegistration::damagedFilesAreRestored()
{
    QTemporaryDir home;
    QVERIFY(registerShellFileTypes(logType(), home.path()));
    // Taken before the damage, as the content the repair must bring back exactly.
    const QByteArray entry = readFile(home.filePath(kDesktop));
    const QString icon = home.filePath("icons/hicolor/32x32/apps/voskel.png");
    {
        // The scope closes the file, so the damaged content is on disk before registration reads
        // it.
        QFile file(home.filePath(kDesktop));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Desktop Entry]\nExec=/somewhere/else %f\n");
    }
    QVERIFY(QFile::remove(icon));

    // One damaged and one missing file are enough for the call to report a change. It compares
    // what is there instead of trusting that an earlier run has finished.
    QVERIFY(registerShellFileTypes(logType(), home.path()));
    QCOMPARE(readFile(home.filePath(kDesktop)), entry);
    QCOMPARE(readFile(icon), readFile(":/icons/voskel-32.png"));
}

void TestShellRegistration::unwritableDataHome_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<bool>("anythingWritten");
    QTest::addColumn<QStringList>("written");

    // An empty name blocks the data home itself, so nothing can be written and the result must be
    // false.
    QTest::newRow("data home is a file") << QString() << false << QStringList();
    // In the remaining rows one part is blocked and the listed files from the other parts must
    // still appear.
    QTest::newRow("mime folder is a file")
        << "mime" << true << QStringList{kDesktop, "icons/hicolor/16x16/apps/voskel.png"};
    QTest::newRow("applications folder is a file")
        << "applications" << true << QStringList{kPackage, "icons/hicolor/scalable/apps/voskel.svg"};
    QTest::newRow("icon theme is a file") << "icons/hicolor" << true << QStringList{kPackage, kDesktop};
    // Here a folder takes the place of the file, so its parent is usable and only the last step of
    // writing the entry can fail.
    QTest::newRow("desktop entry is a folder") << kDesktop << true << QStringList{kPackage};
}

// Registration never stops start-up: what can be written is written, and the
// first failure is reported.
void TestShellRegistration::unwritableDataHome()
{
    QFETCH(QString, blocked);
    QFETCH(bool, anythingWritten);
    QFETCH(QStringList, written);

    QTemporaryDir temp;
    const QString home = temp.filePath("data");
    // For "mime" this is the file data/mime, and for an empty name it is data itself. The next
    // line creates only the folders above it.
    const QString blockedPath = blocked.isEmpty() ? home : home + "/" + blocked;
    QVERIFY(QDir().mkpath(QFileInfo(blockedPath).absolutePath()));
    if (blocked == kDesktop) {
        QVERIFY(QDir().mkpath(blockedPath));
    } else {
        // An ordinary file where a folder is needed also stops root, whom permission bits would
        // not hold back.
        QFile file(blockedPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QString error;
    // The result tells whether any file was written, while the error must be set in every row.
    QCOMPARE(registerShellFileTypes(logType(), home, &error), anythingWritten);
    QVERIFY(!error.isEmpty());
    for (const QString& relative : written)
        QVERIFY2(QFileInfo(home + "/" + relative).isFile(), qPrintable(relative));
}

void TestShellRegistration::invalidTypeWritesNothing_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("value");

    // The number is an index into the field list of the test: 0 extension, 1 MIME type, 2 type
    // name, 3 application name.
    QTest::newRow("extension without dot") << 0 << QByteArray("upf");
    QTest::newRow("empty extension") << 0 << QByteArray();
    QTest::newRow("dot only") << 0 << QByteArray(".");
    QTest::newRow("extension with slash") << 0 << QByteArray(".u/pf");
    // The extension goes into a glob pattern, where a star of its own would match other files as
    // well.
    QTest::newRow("extension with glob") << 0 << QByteArray(".u*");
    QTest::newRow("extension with quote") << 0 << QByteArray(".u\"pf");
    QTest::newRow("type without slash") << 1 << QByteArray("voskel");
    QTest::newRow("type with space") << 1 << QByteArray("application/x voskel");
    // The type is written into an XML attribute, where an angle bracket would break the package.
    QTest::newRow("type with markup") << 1 << QByteArray("application/<x>");
    QTest::newRow("empty type name") << 2 << QByteArray();
    // Names end up on a single line of text, so a newline could start a new line with a meaning of
    // its own.
    QTest::newRow("type name with newline") << 2 << QByteArray("VK\nDocument");
    // The byte c3 opens a two-byte sequence in UTF-8, and the second byte is absent.
    QTest::newRow("type name not UTF-8") << 2 << QByteArray("VK \xc3");
    QTest::newRow("application name with newline") << 3 << QByteArray("Vos\nkel");
}

void TestShellRegistration::invalidTypeWritesNothing()
{
    QFETCH(int, field);
    QFETCH(QByteArray, value);

    QTemporaryDir home;
    ShellFileType type = logType();
    // The order must match the numbers in the data rows.
    CString* fields[] = {&type.extension, &type.mimeType, &type.typeName, &type.applicationName};
    *fields[field] = value.toStdString();
    QString error;
    QVERIFY(!registerShellFileTypes(type, home.path(), &error));
    QVERIFY(!error.isEmpty());
    // Validation has to come before the first write, since not even an empty folder may be left.
    // This differs from a bad executable path, which only costs the desktop entry.
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestShellRegistration::typeFromTemplate()
{
    const CSingleDocTemplate docTemplate(IDR_MAINFRAME, nullptr, nullptr, nullptr);
    const ShellFileType type = shellFileTypeFor(docTemplate);
    QCOMPARE(type.extension, CString(".upf"));
    QCOMPARE(type.mimeType, CString("application/x-voskel-log"));
    QCOMPARE(type.typeName, CString("VK Document"));
    QCOMPARE(type.applicationName, CString("Voskel"));
    // The program and the folder describe the running process and do not come from the template,
    // so the test compares them with Qt's own values.
    QCOMPARE(toQString(type.executablePath), QCoreApplication::applicationFilePath());
    QCOMPARE(toQString(type.workingDirectory), QDir::currentPath());
}

void TestShellRegistration::startUpFormUsesDataHome()
{
    QTemporaryDir home;
    QTemporaryDir noEntries;
    {
        const ScopedEnvironment data("XDG_DATA_HOME", QFile::encodeName(home.path()));
        // Points the system folders at an empty one. An entry for this program installed on the
        // machine could otherwise make the call write nothing.
        const ScopedEnvironment installed("XDG_DATA_DIRS", QFile::encodeName(noEntries.path()));
        const CSingleDocTemplate docTemplate(IDR_MAINFRAME, nullptr, nullptr, nullptr);
        // This form gets neither a folder nor an error string, so its effect can be judged only by
        // the files.
        RegisterShellFileTypes(docTemplate);
    }

    const QByteArray entry = readFile(home.filePath(kDesktop));
    // The test program's path depends on the build folder and may need quoting, so the expected
    // value goes through the same function.
    QCOMPARE(desktopValue(entry, "Exec"),
             toQString(desktopExecValue(toCString(QCoreApplication::applicationFilePath()))));
    QCOMPARE(desktopValue(entry, "Path"), QDir::currentPath());
    QVERIFY(QFileInfo(home.filePath(kPackage)).isFile());
}

void TestShellRegistration::execProgram_data()
{
    QTest::addColumn<QByteArray>("exec");
    QTest::addColumn<QByteArray>("program");

    QTest::newRow("plain") << QByteArray("/usr/bin/voskel --shell-open %f") << QByteArray("/usr/bin/voskel");
    QTest::newRow("without arguments") << QByteArray("/usr/bin/voskel") << QByteArray("/usr/bin/voskel");
    // A bare name is returned as written, without a search on PATH.
    QTest::newRow("bare name") << QByteArray("voskel %f") << QByteArray("voskel");
    QTest::newRow("quoted") << QByteArray("\"/opt/my apps/voskel\" %f") << QByteArray("/opt/my apps/voskel");
    // Broken quoting gives no program at all, not the part that could be read.
    QTest::newRow("unclosed quote") << QByteArray("\"/opt/my apps/voskel %f") << QByteArray();
    // A field code is a placeholder for the desktop to fill in, so it cannot name the program.
    QTest::newRow("field code first") << QByteArray("%f /usr/bin/voskel") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestShellRegistration::execProgram()
{
    QFETCH(QByteArray, exec);
    QFETCH(QByteArray, program);
    QCOMPARE(QByteArray::fromStdString(desktopExecProgram(exec.toStdString())), program);
}

void TestShellRegistration::systemDataDirsDefault_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QStringList>("folders");

    // An empty variable falls back to the two standard folders, with the local one first.
    QTest::newRow("empty") << QByteArray() << QStringList{"/usr/local/share", "/usr/share"};
    QTest::newRow("set") << QByteArray("/opt/share:/srv/share") << QStringList{"/opt/share", "/srv/share"};
    // Splits into "share", an empty part, "/opt/share" and another empty part. Only the absolute
    // one remains, and the default is not added.
    QTest::newRow("relative and empty parts") << QByteArray("share::/opt/share:") << QStringList{"/opt/share"};
}

void TestShellRegistration::systemDataDirsDefault()
{
    QFETCH(QByteArray, value);
    QFETCH(QStringList, folders);
    const ScopedEnvironment dirs("XDG_DATA_DIRS", value);
    QCOMPARE(systemDataDirs(), folders);
}

void TestShellRegistration::installedProgramRegistersNothing_data()
{
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("folder");
    QTest::addColumn<bool>("registered");

    // The placeholder is filled with the Exec value chosen by the first column. Folder 0 is the
    // first system folder and 1 the second, while 2 means the first folder with a different entry
    // name.
    const QString plain = "[Desktop Entry]\nType=Application\nName=Voskel\nExec=%1\n";
    QTest::newRow("no installed entry") << ""
                                        << "" << 0 << true;
    QTest::newRow("entry runs this program") << "self" << plain << 0 << false;
    // The entry names another path than the running program, but the link leads to the same file,
    // so the two have to count as one.
    QTest::newRow("entry runs a link to it, quoted") << "link" << plain << 0 << false;
    QTest::newRow("entry runs it by name on PATH") << "name" << plain << 0 << false;
    QTest::newRow("entry in the second folder") << "self" << plain << 1 << false;
    // Spaces around the equals sign are allowed in a desktop entry, so a plain search for "Exec="
    // would miss this line.
    QTest::newRow("spaces around the equals sign") << "self"
                                                   << "[Desktop Entry]\nExec = %1\n"
                                                   << 0 << false;
    QTest::newRow("entry runs another program") << "other" << plain << 0 << true;
    // An Exec line in an action group does not say what the entry itself starts, so registration
    // must go ahead.
    QTest::newRow("Exec only in an action")
        << "self"
        << "[Desktop Entry]\nType=Application\nName=Voskel\n\n[Desktop Action new]\nExec=%1\n"
        << 0 << true;
    // The entry does run this program, but an entry with another file name does not count as the
    // installed one.
    QTest::newRow("entry under another name") << "self" << plain << 2 << true;
}

// A copy an installed desktop entry runs leaves the user's data home alone, so
// that a start of another build is the only thing that points the desktop
// elsewhere.
void TestShellRegistration::installedProgramRegistersNothing()
{
    QFETCH(QString, runs);
    QFETCH(QString, entry);
    QFETCH(int, folder);
    QFETCH(bool, registered);

    QTemporaryDir temp;
    const QString self = QCoreApplication::applicationFilePath();
    // The space, the quote and the dollar sign force the Exec value to be quoted, so the
    // comparison has to undo the escapes first.
    const QString link = temp.filePath("my apps/it's $HOME/voskel");
    QVERIFY(QDir().mkpath(QFileInfo(link).absolutePath()));
    QVERIFY(QFile::link(self, link));
    QVERIFY(QDir().mkpath(temp.filePath("bin")));
    // The unusual name makes sure that the search on PATH finds this link and no program installed
    // on the machine.
    QVERIFY(QFile::link(self, temp.filePath("bin/voskel-under-test")));
    const QString other = temp.filePath("other/voskel");
    QVERIFY(QDir().mkpath(QFileInfo(other).absolutePath()));
    {
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Makes the other program executable, so the row tests a different program and not one
        // that cannot be run.
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    }

    // The "name" row ends up with the other path here, which has no effect because the next
    // statement uses the bare name for it.
    const QString program = runs == "self" ? self : runs == "link" ? link : other;
    const QString exec = runs == "name" ? QString("voskel-under-test --shell-open %f")
                                        : toQString(desktopExecValue(toCString(program)));
    if (!entry.isEmpty()) {
        const QString name = folder == 2 ? "applications/voskel-old.desktop" : "applications/voskel.desktop";
        const QString path = temp.filePath(QString(folder == 1 ? "second/" : "first/") + name);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // The file is closed at the end of this block, before the registration below reads the
        // entry.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A single arg call does not look for placeholders in the text it inserts, so percent
        // signs in the value stay as they are.
        file.write(entry.arg(exec).toUtf8());
    }

    const QString home = temp.filePath("home");
    {
        const ScopedEnvironment data("XDG_DATA_HOME", QFile::encodeName(home));
        // The order matters for the row with the entry in the second folder: the first one has no
        // entry, and the search must go on.
        const ScopedEnvironment installed("XDG_DATA_DIRS",
                                          QFile::encodeName(temp.filePath("first") + ":" + temp.filePath("second")));
        // The folder is put in front of the old PATH instead of replacing it, so the desktop tools
        // can still be found.
        const ScopedEnvironment path("PATH", QFile::encodeName(temp.filePath("bin")) + ":" + qgetenv("PATH"));
        const CSingleDocTemplate docTemplate(IDR_MAINFRAME, nullptr, nullptr, nullptr);
        RegisterShellFileTypes(docTemplate);
    }

    QCOMPARE(QFileInfo(home + "/" + kDesktop).isFile(), registered);
    QCOMPARE(QFileInfo(home + "/" + kPackage).isFile(), registered);
    // The list is empty both for an empty folder and for one that was never created, so either
    // outcome passes.
    if (!registered)
        QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestShellRegistration::installedProgramTakesBackUserEntry_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("removed");

    // An entry in the form registration writes, or in the older form without the option, may be
    // removed. One additional line makes it the user's own, and it must stay.
    QTest::newRow("written for a build") << "" << true;
    QTest::newRow("written before the shell-open option") << "old exec" << true;
    QTest::newRow("changed by the user") << "user line" << false;
}

// The user's entry that an earlier start wrote for another copy would keep
// shadowing the installed one; the installed copy takes it back.
void TestShellRegistration::installedProgramTakesBackUserEntry()
{
    QFETCH(QString, change);
    QFETCH(bool, removed);

    QTemporaryDir temp;
    const QString home = temp.filePath("home");
    ShellFileType build = logType();
    // The entry names a program that does not exist here. Removal therefore cannot depend on
    // finding that program.
    build.executablePath = toCString(temp.filePath("build/voskel"));
    QVERIFY(registerShellFileTypes(build, home));
    const QString userEntry = home + "/" + kDesktop;
    QByteArray content = readFile(userEntry);
    // Rebuilds the older Exec form, which hands over the file without the option. The rest of the
    // entry stays as it was written.
    if (change == "old exec")
        content.replace(" --shell-open %f", " %f");
    else if (change == "user line")
        content += "NoDisplay=true\n";
    {
        // Truncation matters for the older form, which is shorter: without it the end of the
        // previous content would remain.
        QFile file(userEntry);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    const QString installedEntry = temp.filePath("system/applications/voskel.desktop");
    QVERIFY(QDir().mkpath(QFileInfo(installedEntry).absolutePath()));
    {
        // A minimal entry is enough, since the program it runs is what makes it count as
        // installed.
        QFile file(installedEntry);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nExec="
                   + QByteArray::fromStdString(desktopExecValue(toCString(QCoreApplication::applicationFilePath())))
                   + "\n");
    }
    // Recorded after the entry was changed and before the start, so a difference can only come
    // from the call below.
    const auto package = versionOf(home + "/" + kPackage);
    {
        const ScopedEnvironment data("XDG_DATA_HOME", QFile::encodeName(home));
        const ScopedEnvironment installed("XDG_DATA_DIRS", QFile::encodeName(temp.filePath("system")));
        const CSingleDocTemplate docTemplate(IDR_MAINFRAME, nullptr, nullptr, nullptr);
        RegisterShellFileTypes(docTemplate);
    }

    QCOMPARE(!QFileInfo::exists(userEntry), removed);
    // An entry that stays must keep its bytes, so the added line is not lost through a rewrite.
    if (!removed)
        QCOMPARE(readFile(userEntry), content);
    // Taking back the entry leaves the MIME package alone: it is neither removed nor written
    // again.
    QVERIFY(versionOf(home + "/" + kPackage) == package);
}

// No window is opened here, so this variant with a QCoreApplication is enough and the tests run
// without a display. The application object is still needed for the path of the running program.
QTEST_GUILESS_MAIN(TestShellRegistration)
#include "tst_shellregistration.moc"

#include "log/HistoryFile.h"
#include "log/WholeFileRead.h"
#include "platform/ui/CheckedSaveFile.h"
#include "platform/ui/Translations.h"
#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kLargestHistory = std::size_t{1} << 30;

// The context the texts of the history file are translated in.
class Texts {
    Q_DECLARE_TR_FUNCTIONS(HistoryFile)
};

CString describe(HistoryFileError::Action action, const CString& path, std::size_t line, const CString& reason)
{
    if (action == HistoryFileError::writing)
        return toCString(
            Texts::tr("the history \"%1\" cannot be written (%2)").arg(toQString(path), toQString(reason)));
    if (line > 0)
        return toCString(Texts::tr("the history \"%1\" cannot be read, line %2: %3")
                             .arg(toQString(path), QString::number(line), toQString(reason)));
    return toCString(Texts::tr("the history \"%1\" cannot be read (%2)").arg(toQString(path), toQString(reason)));
}

// What is wrong with a damaged line, in words.
CString faultText(const HistoryError& error)
{
    static constexpr const char* kFieldNames[]
        = {"Date", "Food Type", "Food Name", "Servings", "Protein Grams", "Day Count", "Date Status"};
    const std::size_t index = error.field() >= 1 && error.field() <= std::size(kFieldNames) ? error.field() - 1 : 0;
    // "field 4 (Servings)"
    const QString field = Texts::tr("field %1 (%2)").arg(error.field()).arg(QString::fromLatin1(kFieldNames[index]));
    const QString text = QLatin1Char('"') + QString::fromLatin1(error.text()) + QLatin1Char('"');
    QString reason;
    switch (error.fault()) {
    case HistoryError::notTheHeading:
        reason = Texts::tr("it is not the heading of a history file (%1)").arg(QString::fromLatin1(History::kHeading));
        break;
    case HistoryError::tooManyFields:
        reason = Texts::tr("it has more fields than the %1 of a history line").arg(History::kFieldCount);
        break;
    case HistoryError::wrongFieldCount:
        reason = error.fieldCount() == 1
            ? Texts::tr("it has 1 field where a history line has %1").arg(History::kFieldCount)
            : Texts::tr("it has %1 fields where a history line has %2")
                  .arg(error.fieldCount())
                  .arg(History::kFieldCount);
        break;
    case HistoryError::quoteInPlainField:
        reason = Texts::tr("a quote stands inside %1, which does not begin with one").arg(field);
        break;
    case HistoryError::carriageReturn:
        reason = Texts::tr("a carriage return stands outside quotes in %1").arg(field);
        break;
    case HistoryError::unendedQuote:
        reason = Texts::tr("the quoted text of %1 never ends").arg(field);
        break;
    case HistoryError::textAfterQuote:
        reason = Texts::tr("text follows the closing quote of %1").arg(field);
        break;
    case HistoryError::notANumber:
        reason = Texts::tr("%1 %2 is not a number").arg(field, text);
        break;
    case HistoryError::notAStatus:
        reason = Texts::tr("%1 %2 is not a whole number from 0 to 4294967295").arg(field, text);
        break;
    case HistoryError::wrongDate:
        reason = error.expected().empty()
            ? Texts::tr("%1 %2 should be empty: its day count and status show no date").arg(field, text)
            : Texts::tr("%1 %2 is not the date of its day count, %3")
                  .arg(field, text, QString::fromLatin1(error.expected()));
        break;
    }
    return toCString(reason);
}

CString systemReason(int error) { return std::strerror(error); }

QByteArray nameOf(const CString& path) { return QFile::encodeName(toQString(path)); }

// Keeps the file at `path` under a free name beside it, "STEM.KIND.csv" or
// "STEM.KIND-2.csv" and on (STEM: the path without ".csv"), as a second link
// to its bytes, or a copy where the file system has no links. Returns the name.
CString keepUnderFreeName(const CString& path, const char* kind)
{
    CString stem = path;
    if (stem.size() >= 4 && stem.compare(stem.size() - 4, 4, ".csv") == 0)
        stem.resize(stem.size() - 4);
    for (int n = 1; n < 1000; ++n) {
        const CString name = stem + '.' + kind + (n > 1 ? '-' + std::to_string(n) : CString()) + ".csv";
        if (::link(nameOf(path).constData(), nameOf(name).constData()) == 0)
            return name;
        const int error = errno;
        if (error == EEXIST)
            continue;
        if (error != EPERM && error != EOPNOTSUPP && error != EMLINK && error != ENOSYS)
            throw HistoryFileError(HistoryFileError::writing, path, 0, systemReason(error));
        struct stat taken {};
        if (::lstat(nameOf(name).constData(), &taken) == 0)
            continue;
        // The copy has the bits of the file it copies.
        QFile original(toQString(path));
        QByteArray bytes;
        if (original.open(QIODevice::ReadOnly))
            bytes = original.readAll();
        if (original.error() != QFileDevice::NoError)
            throw HistoryFileError(HistoryFileError::writing, path, 0, toCString(original.errorString()));
        const QString reason = saveFile(toQString(name), std::string_view(bytes.constData(), std::size_t(bytes.size())),
                                        {toQString(path), {}});
        if (reason.isNull())
            return name;
        throw HistoryFileError(HistoryFileError::writing, path, 0, toCString(reason));
    }
    throw HistoryFileError(HistoryFileError::writing, path, 0,
                           toCString(Texts::tr("no free name is left beside it to keep the file as it was")));
}

// Why a file of this kind is not read or written as a history or an export,
// or an empty text for a plain file. Writing one goes beside it and is
// renamed over it, which would put a plain file in the place of a device or
// a pipe.
CString refusedKind(mode_t mode)
{
    if (S_ISREG(mode))
        return CString();
    if (S_ISDIR(mode))
        return toCString(Texts::tr("it is a folder, not a file"));
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return toCString(Texts::tr("it is a device, not a file"));
    if (S_ISFIFO(mode))
        return toCString(Texts::tr("it is a pipe, not a file"));
    return toCString(Texts::tr("it is not a plain file"));
}

} // namespace

HistoryFileError::HistoryFileError(Action action, CString path, std::size_t line, CString reason)
    : std::runtime_error(describe(action, path, line, reason)),
      m_action(action),
      m_path(std::move(path)),
      m_line(line),
      m_reason(std::move(reason))
{
}

CString historyPathFor(const CString& logPath)
{
    constexpr std::string_view kLogEnding = ".upf";
    const std::size_t folderEnd = logPath.rfind('/');
    const std::size_t nameBegin = folderEnd == CString::npos ? 0 : folderEnd + 1;
    CString stem = logPath;
    if (logPath.size() - nameBegin >= kLogEnding.size()) {
        const std::size_t endingAt = logPath.size() - kLogEnding.size();
        bool ending = true;
        for (std::size_t i = 0; i < kLogEnding.size(); ++i) {
            const char c = logPath[endingAt + i];
            ending = ending && (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == kLogEnding[i];
        }
        if (ending)
            stem.resize(endingAt);
    }
    return stem + ".history.csv";
}

History readHistoryFile(const CString& path, HistorySalvage* salvage)
{
    const auto fail = [&path](std::size_t line, const CString& reason) {
        return HistoryFileError(HistoryFileError::reading, path, line, reason);
    };
    const QByteArray name = QFile::encodeName(toQString(path));
    // Opened without waiting, so that a FIFO put in its place never blocks the
    // save; what was opened is then looked at.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT && ::lstat(name.constData(), &link) != 0)
            return History();
        if (error == ENOENT)
            throw fail(0, toCString(Texts::tr("it is a link to nothing")));
        throw fail(0, systemReason(error));
    }
    const auto closeIt = [](const int* fd) { ::close(*fd); };
    const std::unique_ptr<const int, decltype(closeIt)> closer(&descriptor, closeIt);
    const auto tooLarge = [&] { return fail(0, toCString(Texts::tr("it is larger than a history can be (1 GiB)"))); };
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        throw fail(0, systemReason(errno));
    if (const CString kind = refusedKind(status.st_mode); !kind.empty())
        throw fail(0, kind);
    if (static_cast<std::uint64_t>(status.st_size) > kLargestHistory)
        throw tooLarge();

    // Room to spare, so that the lines a save adds go on without a copy. A
    // file that shrank while it was read is taken as far as it went; one that
    // grew is read on, up to the limit.
    const auto size = static_cast<std::size_t>(status.st_size);
    WholeFileRead read
        = readWholeFile([descriptor](char* to, std::size_t count) { return ::read(descriptor, to, count); }, size,
                        kLargestHistory, size / 8 + 65536);
    switch (read.outcome) {
    case WholeFileRead::Read:
        break;
    case WholeFileRead::TooLarge:
        throw tooLarge();
    case WholeFileRead::Failed:
        throw fail(0, systemReason(read.error));
    case WholeFileRead::NoMemory:
        throw fail(0, toCString(Texts::tr("there is not enough memory to read it")));
    }
    std::string bytes = std::move(read.bytes);
    try {
        return salvage ? History::parseReadable(std::move(bytes), *salvage) : History::parse(std::move(bytes));
    } catch (const HistoryError& error) {
        throw fail(error.line(), faultText(error));
    } catch (const std::bad_alloc&) {
        throw fail(0, toCString(Texts::tr("there is not enough memory to read it")));
    }
}

CString writeHistoryCsv(const CString& path, const History& rows, const CString& permissionsFrom)
{
    return writeHistoryCsv(
        path, [&rows](const std::function<void(std::string_view)>& sink) { rows.write(sink); }, permissionsFrom);
}

CString writeHistoryCsv(const CString& path, const HistoryBytesWriter& write, const CString& permissionsFrom)
{
    const QString reason = saveFile(toQString(path),
                                    [&write](CheckedSaveFile& file) {
                                        write([&file](std::string_view piece) {
                                            if (!file.failed())
                                                file.write(piece.data(), static_cast<qint64>(piece.size()));
                                        });
                                    },
                                    {toQString(permissionsFrom), {}});
    return toCString(reason);
}

void writeHistoryFile(const CString& path, const History& history, const CString& permissionsFrom)
{
    const CString reason = writeHistoryCsv(path, history, permissionsFrom);
    if (!reason.empty())
        throw HistoryFileError(HistoryFileError::writing, path, 0, reason);
}

DiskState DiskState::of(const CString& path)
{
    DiskState state;
    struct stat status {};
    if (path.empty() || ::stat(nameOf(path).constData(), &status) != 0)
        return state;
    state.exists = true;
    state.regular = S_ISREG(status.st_mode);
    state.device = status.st_dev;
    state.inode = status.st_ino;
    state.size = static_cast<std::uint64_t>(status.st_size);
    state.modified = std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
    state.changed = std::int64_t{status.st_ctim.tv_sec} * 1000000000 + status.st_ctim.tv_nsec;
    return state;
}

HistoryFileChange::HistoryFileChange(const CString& path, const History* history, const char* asideKind,
                                     const CString& permissionsFrom)
    : m_path(path), m_aside(asideKind != nullptr)
{
    struct stat status {};
    if (::stat(nameOf(path).constData(), &status) == 0) {
        if (const CString kind = refusedKind(status.st_mode); !kind.empty())
            throw HistoryFileError(HistoryFileError::writing, path, 0, kind);
        m_existed = true;
        // A history that is a link: the file it names is the one written, so
        // that file is the one kept and put back.
        if (const QString target = QFileInfo(toQString(path)).canonicalFilePath(); !target.isEmpty())
            m_path = toCString(target);
        m_kept = keepUnderFreeName(m_path, asideKind ? asideKind : "previous");
    } else if (errno != ENOENT) {
        throw HistoryFileError(HistoryFileError::writing, path, 0, systemReason(errno));
    }
    try {
        if (history)
            writeHistoryFile(path, *history, permissionsFrom);
        else if (m_existed && ::unlink(nameOf(path).constData()) != 0)
            throw HistoryFileError(HistoryFileError::writing, path, 0, systemReason(errno));
    } catch (...) {
        if (m_existed)
            ::unlink(nameOf(m_kept).constData());
        throw;
    }
}

HistoryFileChange::~HistoryFileChange() { putBack(); }

void HistoryFileChange::commit()
{
    if (m_done)
        return;
    m_done = true;
    if (m_existed && !m_aside)
        ::unlink(nameOf(m_kept).constData());
}

CString HistoryFileChange::putBack()
{
    if (m_done)
        return CString();
    m_done = true;
    if (m_existed) {
        if (::rename(nameOf(m_kept).constData(), nameOf(m_path).constData()) != 0)
            return systemReason(errno);
        return CString();
    }
    if (::unlink(nameOf(m_path).constData()) != 0 && errno != ENOENT)
        return systemReason(errno);
    return CString();
}

CString historyDamageText(const HistoryError& error)
{
    return toCString(Texts::tr("line %1: %2").arg(error.line()).arg(toQString(faultText(error))));
}

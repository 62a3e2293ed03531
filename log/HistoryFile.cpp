#include "log/HistoryFile.h"
#include "platform/ui/Wnd.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <new>
#include <string>

namespace {

constexpr qint64 kLargestHistory = qint64{1} << 30;

CString describe(HistoryFileError::Action action, const CString& path, std::size_t line, const CString& reason)
{
    CString text = action == HistoryFileError::reading ? "Cannot read the history \"" : "Cannot write the history \"";
    text += path + "\": ";
    if (line > 0)
        text += "line " + std::to_string(line) + ": ";
    return text + reason + ".";
}

// Why a write stopped; Qt has nothing to say for a short count.
CString writeFailure(const QFileDevice& file)
{
    const QString reason = file.errorString();
    if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        return "the disk may be full (only part of the history could be written)";
    return toCString(reason);
}

} // namespace

HistoryFileError::HistoryFileError(Action action, CString path, std::size_t line, CString reason)
    : std::runtime_error(describe(action, path, line, reason))
    , m_action(action)
    , m_path(std::move(path))
    , m_line(line)
    , m_reason(std::move(reason))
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

History readHistoryFile(const CString& path)
{
    const auto fail = [&path](std::size_t line, const CString& reason) {
        return HistoryFileError(HistoryFileError::reading, path, line, reason);
    };
    const QString name = toQString(path);
    const QFileInfo info(name);
    if (!info.exists() && !info.isSymLink())
        return History();
    if (!info.isFile())
        throw fail(0, info.exists() ? "it is not a plain file" : "it is a link to nothing");
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw fail(0, toCString(file.errorString()));
    const qint64 size = file.size();
    if (size > kLargestHistory)
        throw fail(0, "it is larger than a history can be (" + std::to_string(size) + " bytes)");
    std::string bytes;
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        throw fail(0, "there is not enough memory to read it");
    }
    qint64 got = 0;
    while (got < size) {
        const qint64 read = file.read(bytes.data() + got, size - got);
        if (read < 0)
            throw fail(0, toCString(file.errorString()));
        if (read == 0)
            break;
        got += read;
    }
    // A file that shrank while it was read is taken as far as it went; one
    // that grew is read on.
    bytes.resize(static_cast<std::size_t>(got));
    char more[4096];
    for (qint64 read; (read = file.read(more, sizeof more)) != 0;) {
        if (read < 0)
            throw fail(0, toCString(file.errorString()));
        if (static_cast<qint64>(bytes.size()) + read > kLargestHistory)
            throw fail(0, "it is larger than a history can be");
        bytes.append(more, static_cast<std::size_t>(read));
    }
    try {
        return History::parse(std::move(bytes));
    } catch (const HistoryError& error) {
        throw fail(error.line(), error.reason());
    }
}

void writeHistoryFile(const CString& path, const History& history)
{
    QSaveFile file(toQString(path));
    const auto fail = [&path, &file](const CString& reason) {
        file.cancelWriting();
        return HistoryFileError(HistoryFileError::writing, path, 0, reason);
    };
    if (!file.open(QIODevice::WriteOnly))
        throw fail(toCString(file.errorString()));
    bool written = true;
    history.write([&](std::string_view piece) {
        if (written)
            written = file.write(piece.data(), static_cast<qint64>(piece.size())) == static_cast<qint64>(piece.size());
    });
    if (!written)
        throw fail(writeFailure(file));
    if (!file.flush())
        throw fail(writeFailure(file));
    if (!file.commit()) {
        const QString reason = file.errorString();
        throw HistoryFileError(HistoryFileError::writing, path, 0,
                               reason.isEmpty() ? CString("the file could not be written") : toCString(reason));
    }
}

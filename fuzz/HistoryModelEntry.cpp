// A log and its history through a sequence of what a user does, checked
// after every step against a plain model of what the user has logged.
#include "fuzz/FuzzEntries.h"

#include "foodtable/FoodTable.h"
#include "log/EntryCommand.h"
#include "log/History.h"
#include "log/HistoryFile.h"
#include "log/VoskelDoc.h"
#include "platform/core/Clock.h"
#include "platform/ui/MessageBox.h"
#include "res/resource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <bit>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

const COleDateTime kStart(2026, 12, 22, 14, 30, 0);

// Food names that a spreadsheet or the CSV form treats specially.
const char* const kNamePrefixes[] = {"Beef ", "=Cod ", "'Egg ", "-Ham ", "Oats, \"rolled\" ", "@Tofu ", "''Rye "};
const double kServings[] = {1.0, 0.33, 1.5, 2.0, 0.1, 3.0};

// Two copies of the program: the one the user works in and a second one
// that opens the same log, changes it and saves it.
class ModelHarness {
public:
    ModelHarness()
    {
        // The trace goes to the null device. A document reads "datafile" by a relative name when
        // it is made, so both are made inside the temporary folder, and the old working directory
        // is put back afterwards.
        registerLogClasses();
        m_devNull = std::fopen("/dev/null", "w");
        setFoodTableTrace(m_devNull);
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder for the logs");
        QFile table(m_dir.filePath(QStringLiteral("datafile")));
        const QByteArray foods = "Meat\tBeef\t22.5\nFish\tSalmon\t19.9\n";
        if (!table.open(QIODevice::WriteOnly) || table.write(foods) != foods.size())
            throw std::runtime_error("cannot write the food table");
        table.close();
        // No foods of the user's own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data-home"))));
        const QString previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        m_first = std::make_unique<CVoskelDoc>();
        m_second = std::make_unique<CVoskelDoc>();
        QDir::setCurrent(previous);
    }
    ~ModelHarness()
    {
        // The documents go while the trace file is still open, and the trace is turned off before
        // the file is closed, so nothing can write to a closed FILE.
        m_first.reset();
        m_second.reset();
        setFoodTableTrace(nullptr);
        if (m_devNull)
            std::fclose(m_devNull);
    }
    ModelHarness(const ModelHarness&) = delete;
    ModelHarness& operator=(const ModelHarness&) = delete;

    CVoskelDoc& first() { return *m_first; }
    CVoskelDoc& second() { return *m_second; }
    QString folder(int run) const { return m_dir.filePath(QStringLiteral("run-%1").arg(run)); }

private:
    // In memory where the system has a place for it: every save syncs.
    static QString scratch()
    {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        return (shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath())
            + QStringLiteral("/voskel-history-model-XXXXXX");
    }

    QTemporaryDir m_dir{scratch()};
    std::FILE* m_devNull = nullptr;
    std::unique_ptr<CVoskelDoc> m_first;
    std::unique_ptr<CVoskelDoc> m_second;
};

// The bytes of the input, one decision at a time; zeros once they run out.
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_at < m_size; }
    // Takes one byte modulo count, so a byte of 200 with 12 choices gives 8, and the result stays
    // below 256 however large count is. A count of 0 gives 0 and takes no byte. Past the end of
    // the input, a step already under way finishes on zeros instead of stopping halfway.
    unsigned next(unsigned count) { return count == 0 ? 0 : (m_at < m_size ? m_data[m_at++] : 0) % count; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// An entry of the model: the log's one CFoodInfo, named uniquely.
struct Entry {
    CString name;
    CString type;
    double date = 0.0;
    double servings = 0.0;
    double protein = 0.0;

    CFoodInfo info() const { return CFoodInfo(name, type, COleDateTime(date), servings, protein); }
    bool operator==(const Entry&) const = default;
};

using Entries = std::map<CString, Entry>; // by name

// What a log file stands for: every entry saved to it and not deleted since,
// which its export must show; the entries its .upf holds, in the file's
// order; and the entries a spreadsheet may have rounded in its history.
struct LogFile {
    Entries logged;
    // A subset of logged: an entry older than the cutoff at the last save is in logged but not
    // here, and a reopened log does not show it.
    std::vector<Entry> inLogFile;
    std::set<CString> rounded;
};

std::string describe(const Entry& entry)
{
    char text[160];
    std::snprintf(text, sizeof text, " (%.17g, %.17g, %.17g)", entry.date, entry.servings, entry.protein);
    return entry.name + text;
}

// Prints both to the fifteen digits that spreadsheet() writes and compares the texts:
// 0.30000000000000004 and 0.3 both give 0.3 and count as alike.
bool fifteenDigitsAlike(double a, double b)
{
    char left[40];
    char right[40];
    std::snprintf(left, sizeof left, "%.15g", a);
    std::snprintf(right, sizeof right, "%.15g", b);
    return std::string(left) == right;
}

// Mirrors the steps taken on the real document in plain vectors and maps, and lets check() compare
// the two. A step must change both sides or neither. m_undo follows the document in memory,
// m_files the files on disk, and m_synced links them: the entries this copy has claimed in its
// file.
class Model {
public:
    Model(ModelHarness& harness, int run, const std::uint8_t* data, std::size_t size)
        : m_harness(harness), m_folder(harness.folder(run)), m_choices(data, size)
    {
    }

    std::string run()
    {
        QDir(m_folder).removeRecursively();
        if (!QDir().mkpath(m_folder))
            return "cannot make the folder of the run";
        // The clock stands still, so dates and cutoff depend on the input alone. m_now must stay
        // the same moment as the clock, because the model works out its cutoff from it.
        Clock::setFixed(kStart);
        m_now = kStart.m_dt;
        setMessageBoxHandler([this](const CString& text, unsigned type) { return answer(text, type); });
        CVoskelDoc& doc = m_harness.first();
        doc.OnNewDocument();
        std::string problem;
        for (int step = 1; problem.empty() && m_choices.more(); ++step) {
            m_step = step;
            problem = act();
            if (problem.empty())
                problem = check();
            if (!problem.empty())
                problem = "step " + std::to_string(step) + " (" + m_action + "): " + problem;
        }
        // The handler holds a pointer to this Model, which is gone after the run while the
        // documents live on in the harness, so it is taken out here. The documents are then
        // emptied so that the next run does not start from this log.
        setMessageBoxHandler({});
        Clock::reset();
        doc.OnNewDocument();
        m_harness.second().OnNewDocument();
        QDir(m_folder).removeRecursively();
        return problem;
    }

private:
    int answer(const CString& text, unsigned type)
    {
        m_messages.push_back(text);
        // The type can carry other flags beside the buttons, so only the button bits are looked
        // at. The answer is the one save() drew beforehand.
        if ((type & MB_YESNO) == MB_YESNO)
            return m_writeOver ? IDYES : IDNO;
        return IDOK;
    }

    CString pathOf(const CString& name) const { return toStdString(m_folder) + "/" + name; }
    static CString toStdString(const QString& text) { return text.toStdString(); }

    Entry newEntry()
    {
        Entry entry;
        // The number is shared by both copies and not reused within a run, so a name alone
        // identifies an entry in the maps; the second entry might be "=Cod 2".
        entry.name = CString(kNamePrefixes[m_choices.next(std::size(kNamePrefixes))]) + std::to_string(++m_lastId);
        entry.type = m_choices.next(3) == 0 ? "Fish" : "Meat";
        redate(entry);
        return entry;
    }
    void redate(Entry& entry)
    {
        // From 120 days back to a day ahead, to the second; now and then a
        // day count that no whole second makes.
        const double days = static_cast<double>(m_choices.next(122)) - 120.0;
        // A five-minute slot plus up to 59 seconds: slot 100 and 7 seconds make 30007, which is
        // 08:20:07.
        const double seconds = static_cast<double>(m_choices.next(86400 / 300) * 300 + m_choices.next(60));
        entry.date = std::floor(m_now) + days + seconds / 86400.0;
        if (m_choices.next(8) == 0)
            entry.date += 0.3 / 86400.0;
        entry.servings = kServings[m_choices.next(std::size(kServings))];
        entry.protein = entry.servings * (entry.type == "Fish" ? 19.9 : 22.5);
    }

    // The entries the open log holds, head first, as the model has them.
    std::vector<Entry> docEntries() const { return m_undo.back(); }
    void push(std::vector<Entry> entries) { m_undo.push_back(std::move(entries)); }

    std::string act()
    {
        CVoskelDoc& doc = m_harness.first();
        std::vector<Entry> entries = docEntries();
        // The bytes of an input get their meaning from these numbers and from the order of the
        // next() calls, so changing either makes a stored input replay as other steps.
        switch (m_choices.next(12)) {
        case 0:
        case 1: {
            m_action = "add";
            const Entry entry = newEntry();
            // Without an old entry the command inserts, and without a new one it deletes; index 0
            // is the head of the list. The model makes the same change at the same index, as
            // check() compares the two by position.
            doc.undoStack().push(new EntryCommand(doc, 0, std::nullopt, entry.info()));
            entries.insert(entries.begin(), entry);
            push(std::move(entries));
            return {};
        }
        case 2: {
            m_action = "edit";
            if (entries.empty())
                return {};
            const std::size_t index = m_choices.next(static_cast<unsigned>(entries.size()));
            Entry edited = entries[index];
            redate(edited);
            doc.undoStack().push(new EntryCommand(doc, index, entries[index].info(), edited.info()));
            entries[index] = edited;
            push(std::move(entries));
            return {};
        }
        case 3: {
            m_action = "delete";
            if (entries.empty())
                return {};
            const std::size_t index = m_choices.next(static_cast<unsigned>(entries.size()));
            doc.undoStack().push(new EntryCommand(doc, index, entries[index].info(), std::nullopt));
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
            push(std::move(entries));
            return {};
        }
        case 4:
            m_action = "undo";
            // The first state has nothing before it and must stay, because docEntries() reads the
            // last one. Undo can cross a save: m_synced then still holds what was saved, and the
            // next save is worked out from that.
            if (m_undo.size() > 1 && doc.undoStack().canUndo()) {
                doc.undoStack().undo();
                m_undo.pop_back();
            }
            return {};
        case 5:
            m_action = "save";
            return save(m_file.empty() ? freshName() : m_file);
        case 6:
            m_action = "Save As to a new name";
            return save(freshName());
        case 7: {
            m_action = "Save As over another log";
            std::vector<CString> others;
            for (const auto& [name, file] : m_files) {
                if (name != m_file)
                    others.push_back(name);
            }
            if (others.empty())
                return {};
            return save(others[m_choices.next(static_cast<unsigned>(others.size()))]);
        }
        case 8:
            m_action = "reopen";
            return reopen();
        case 9:
            m_action = "a spreadsheet saves the history back";
            return spreadsheet();
        case 10:
            m_action = "a day passes";
            // One to twenty whole days, so the time of day stays 14:30 while entries age past the
            // cutoff. An aged entry leaves the .upf only at the next save.
            m_now += 1.0 + m_choices.next(20);
            Clock::setFixed(COleDateTime(m_now));
            return {};
        default:
            m_action = "a second copy saves";
            return secondCopy();
        }
    }

    CString freshName() { return "log-" + std::to_string(++m_lastName) + ".upf"; }

    double cutoff() const { return historyCutoff(COleDateTime(m_now)); }

    std::vector<Entry> inLogFile(const std::vector<Entry>& entries) const
    {
        std::vector<Entry> kept;
        for (const Entry& entry : entries) {
            if (entry.date >= cutoff())
                kept.push_back(entry);
        }
        return kept;
    }

    // What the file holds once a copy that read `synced` and holds `now`
    // saved it over `logged`.
    static Entries saved(Entries logged, const std::vector<Entry>& synced, const std::vector<Entry>& now,
                         std::set<CString>& rounded)
    {
        // A line a spreadsheet rounded stays as it is while its entry does.
        for (const Entry& entry : now) {
            // Compared with the old state, so this must come before the erasing below. A new or
            // changed entry is written afresh with all its digits and loses the mark; so does one
            // that was deleted, saved and then brought back by undo, as it is no longer in logged.
            const auto found = logged.find(entry.name);
            if (found == logged.end() || !(found->second == entry))
                rounded.erase(entry.name);
        }
        // What the copy read or last saved gives way to what it holds now; everything else stays.
        // With A, B and C logged, A and B synced, and A and D held, the result is A, C and D: B
        // was deleted, while C, say an entry too old for the .upf when it was opened, is not this
        // copy's to remove.
        for (const Entry& entry : synced)
            logged.erase(entry.name);
        for (const Entry& entry : now)
            logged[entry.name] = entry;
        return logged;
    }

    // What the open log's file holds for this copy: what the second copy
    // saved there only in its .upf, this copy writes over or leaves behind.
    LogFile base() const
    {
        if (m_file.empty())
            return {};
        LogFile file = m_files.at(m_file);
        // Erased from a copy, so the record in m_files stays whole until a save replaces it: after
        // Save As to another name, the second copy's entries still belong to the old file.
        for (const CString& name : m_secondCopyRecent)
            file.logged.erase(name);
        return file;
    }

    std::string save(const CString& name)
    {
        CVoskelDoc& doc = m_harness.first();
        m_writeOver = m_choices.next(2) == 0;
        const bool asked = m_stale && name == m_file;
        m_messages.clear();
        const BOOL done = doc.DoSave(pathOf(name));
        // After a No the file is as it was: DoSave must report that it did not save, with that one
        // question as the only message. m_stale stays set, so the next save to this file expects
        // the question again.
        if (asked && !m_writeOver) {
            if (done)
                return "saved over a log that changed on disk without asking";
            return m_messages.size() == 1 ? std::string() : "no question before writing over another copy's save";
        }
        if (!done)
            return "the save failed: " + (m_messages.empty() ? CString() : m_messages.back());
        // Built from the file the log came from and not from the one at name, so saving over
        // another log replaces that log's entries altogether. base() reads m_file, which must
        // therefore change only afterwards.
        LogFile file = base();
        file.logged = saved(file.logged, m_synced, docEntries(), file.rounded);
        file.inLogFile = inLogFile(docEntries());
        m_files[name] = std::move(file);
        m_file = name;
        sync();
        return {};
    }

    void sync()
    {
        // Aged entries still shown in the open log are included, so this copy can delete them from
        // the history until the log is reopened.
        m_synced = docEntries();
        m_stale = false;
        m_secondCopyRecent.clear();
    }

    std::string reopen()
    {
        if (m_file.empty())
            return {};
        CVoskelDoc& doc = m_harness.first();
        if (!doc.OnOpenDocument(pathOf(m_file)))
            return "the log cannot be opened again";
        // Unsaved changes and earlier states are dropped. Entries held only in the history are no
        // longer synced, so later saves leave them there.
        m_undo.clear();
        push(m_files.at(m_file).inLogFile);
        sync();
        return {};
    }

    std::string spreadsheet()
    {
        if (m_file.empty())
            return {};
        const QString path = QString::fromStdString(historyPathFor(pathOf(m_file)));
        QFile file(path);
        if (!file.exists())
            return {};
        if (!file.open(QIODevice::ReadOnly))
            return "the history cannot be read";
        const History history = History::parse(file.readAll().toStdString());
        file.close();
        QByteArray out
            = "\"Date\",\"Food Type\",\"Food Name\",\"Servings\",\"Protein Grams\",\"Day Count\",\"Date Status\"\n";
        const auto number = [](double value) {
            char text[40];
            // A day count with five digits before the point keeps ten decimals, an error of a few
            // microseconds.
            std::snprintf(text, sizeof text, "%.15g", value);
            return QByteArray(text);
        };
        const auto text = [](std::string_view field) {
            QByteArray quoted = QByteArray(field.data(), static_cast<qsizetype>(field.size())).replace("\"", "\"\"");
            return "\"" + quoted + "\"";
        };
        for (std::size_t i = 0; i < history.size(); ++i) {
            const std::string_view line = history.line(i);
            const HistoryRecord record = history[i];
            // A text the program wrote behind an apostrophe keeps it, as
            // LibreOffice keeps it.
            const auto shown = [](std::string_view field) {
                // Text that starts like a formula gets an apostrophe in front, and so does text
                // whose own apostrophe could be taken for such a mark: =Cod 2 becomes '=Cod 2 and
                // ''Rye 7 becomes '''Rye 7, while 'Egg 3 stays as it is, because a letter follows.
                const bool formula = !field.empty()
                    && (std::string_view("=+-@\t\r").find(field[0]) != std::string_view::npos
                        || (field.size() > 1 && field[0] == '\''
                            && std::string_view("=+-@\t\r'").find(field[1]) != std::string_view::npos));
                return formula ? "'" + std::string(field) : std::string(field);
            };
            out += QByteArray(line.data(), static_cast<qsizetype>(line.find(','))) + "," + text(shown(record.foodType))
                + "," + text(shown(record.foodName)) + "," + number(record.servings) + "," + number(record.proteinGrams)
                + "," + number(record.dayCount) + "," + QByteArray::number(record.dateStatus) + "\n";
        }
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size())
            return "the history cannot be written back";
        file.close();
        LogFile& logFile = m_files.at(m_file);
        // Entries found only in the .upf are marked as well. The mark permits rounding without
        // demanding it, as check() also accepts an exact row.
        for (const auto& [name, entry] : logFile.logged)
            logFile.rounded.insert(name);
        return {};
    }

    std::string secondCopy()
    {
        if (m_file.empty())
            return {};
        CVoskelDoc& other = m_harness.second();
        if (!other.OnOpenDocument(pathOf(m_file)))
            return "the second copy cannot open the log";
        LogFile& file = m_files.at(m_file);
        std::vector<Entry> entries = file.inLogFile;
        const std::vector<Entry> synced = entries;
        if (!entries.empty() && m_choices.next(2) == 0) {
            const std::size_t index = m_choices.next(static_cast<unsigned>(entries.size()));
            other.undoStack().push(new EntryCommand(other, index, entries[index].info(), std::nullopt));
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
        }
        const Entry added = newEntry();
        other.undoStack().push(new EntryCommand(other, 0, std::nullopt, added.info()));
        entries.insert(entries.begin(), added);
        m_messages.clear();
        if (!other.DoFileSave())
            return "the second copy cannot save: " + (m_messages.empty() ? CString() : m_messages.back());
        file.logged = saved(file.logged, synced, entries, file.rounded);
        file.inLogFile = inLogFile(entries);
        // In the .upf alone, which this copy writes over at its next save;
        // what the save archived is in the history too.
        if (added.date >= cutoff())
            m_secondCopyRecent.insert(added.name);
        // An entry drops out if a later second copy deleted it, or if it aged past the cutoff:
        // that save then put it into the history, and base() must no longer take it away.
        std::set<CString> stillRecent;
        for (const Entry& entry : file.inLogFile) {
            if (m_secondCopyRecent.contains(entry.name))
                stillRecent.insert(entry.name);
        }
        m_secondCopyRecent = std::move(stillRecent);
        m_stale = true;
        other.OnNewDocument();
        return {};
    }

    // Every entry saved and not deleted exactly once, with its bytes; nothing
    // of another log.
    std::string check()
    {
        CVoskelDoc& doc = m_harness.first();
        const std::vector<Entry> entries = docEntries();
        const CObList<CFoodInfo>& list = *doc.GetEntries();
        if (list.GetCount() != entries.size())
            return "the log holds " + std::to_string(list.GetCount()) + " entries, not "
                + std::to_string(entries.size());
        std::size_t index = 0;
        for (const CFoodInfo* entry : list) {
            const Entry& expected = entries[index++];
            if (entry->GetFoodName() != expected.name
                || std::bit_cast<std::uint64_t>(entry->GetDate().m_dt) != std::bit_cast<std::uint64_t>(expected.date)
                || entry->GetServings() != expected.servings)
                return "the log holds " + entry->GetFoodName() + " where the model has " + describe(expected);
        }

        // The export shows unsaved changes too, so what is expected is the file as a save right
        // now would leave it. file is a copy, so working this out changes neither m_files nor its
        // rounding marks.
        LogFile file = base();
        const Entries expected = saved(file.logged, m_synced, entries, file.rounded);
        const CString out = pathOf("export.csv");
        m_messages.clear();
        if (!doc.historyKeeper().exportCsv(out))
            return "the export failed: " + (m_messages.empty() ? CString() : m_messages.back());
        QFile exported(QString::fromStdString(out));
        if (!exported.open(QIODevice::ReadOnly))
            return "the export cannot be read";
        History rows;
        try {
            rows = History::parse(exported.readAll().toStdString());
        } catch (const HistoryError& error) {
            return std::string("the export does not read back: ") + error.what();
        }
        std::set<CString> seen;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const HistoryRecord row = rows[i];
            const CString name(row.foodName);
            // A repeated name is caught here and a missing one by the loop at the end; together
            // they show that each expected entry is there exactly once.
            if (!seen.insert(name).second)
                return "the export holds " + name + " twice";
            const auto found = expected.find(name);
            if (found == expected.end())
                return "the export holds " + name + ", which was deleted or never saved to this log";
            const Entry& entry = found->second;
            const bool exact = std::bit_cast<std::uint64_t>(row.dayCount) == std::bit_cast<std::uint64_t>(entry.date)
                && row.servings == entry.servings && row.proteinGrams == entry.protein;
            // Only a marked entry may differ this much. Half a second is far more than the
            // microseconds that fifteen digits lose.
            const bool alike = std::fabs(row.dayCount - entry.date) < 0.5 / 86400.0
                && fifteenDigitsAlike(row.servings, entry.servings)
                && fifteenDigitsAlike(row.proteinGrams, entry.protein);
            if (row.foodType != entry.type || row.dateStatus != 0 || !(exact || (alike && file.rounded.contains(name))))
                return "the export holds " + name + " otherwise than " + describe(entry);
        }
        for (const auto& [name, entry] : expected) {
            if (!seen.contains(name))
                return "the export lacks " + describe(entry);
        }
        return {};
    }

    ModelHarness& m_harness;
    QString m_folder;
    Choices m_choices;
    double m_now = 0.0;
    int m_step = 0;
    std::string m_action;
    unsigned m_lastId = 0;
    unsigned m_lastName = 0;
    std::vector<CString> m_messages;
    bool m_writeOver = true;

    // The open log: its states, the newest last (undo goes back), the file
    // it was last read from or saved to, and its entries then.
    std::vector<std::vector<Entry>> m_undo{{}};
    // Empty until the first save; once set, it names a key of m_files, which the calls of at()
    // rely on.
    CString m_file;
    std::vector<Entry> m_synced;
    // A second copy saved the log since this copy read or wrote it; the
    // entries it added that only its .upf holds.
    bool m_stale = false;
    std::set<CString> m_secondCopyRecent;
    std::map<CString, LogFile> m_files;
};

} // namespace

std::string runHistorySequence(const std::uint8_t* data, std::size_t size)
{
    // Made at the first call and shared by the runs after it, documents included, so calls must
    // not overlap. The growing number gives each run a folder of its own.
    static ModelHarness harness;
    static int runs = 0;
    Model model(harness, ++runs, data, size);
    return model.run();
}

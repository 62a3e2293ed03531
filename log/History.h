#pragma once
// The history of a log: the entries that saving NAME.upf leaves out by its
// cutoff, kept in NAME.history.csv beside it. No Qt: the file's bytes come
// and go through HistoryFile.
//
// How an entry "already held" is recognised. A .upf holds no identifiers, so
// an entry is its six fields, and the history is a multiset of records. Two
// records are the same entry when their texts are the same bytes, their
// statuses the same, their dates the same to the second and their numbers the
// same to 15 significant digits: what a spreadsheet leaves of a line it saves
// back (15 digits, "21.9" for "21.90", quotes, line ends) is still that line.
//
// The claim. A log claims the records of its history that stand for its own
// entries: those that are the same entries as entries the log held when this
// copy of the program last read its file (the entries of the .upf) or wrote
// it (all its entries then), as many of each as both hold (claimOnHistory).
// It is worked out from the history as it is read for each save, so nothing
// but the two files keeps it: a copy that opens the log knows it again, and
// an entry that another copy archived since is claimed as well. At a save
// with cutoff c, for the history H read back and the entries A of the log
// that c leaves out, each distinct entry r is kept this many times:
//
//     new(r) = min(a, s) + max(h - s, a - s, 0)        (h, s, a: counts of r)
//
// What the log claimed is replaced by what it holds past c now, so an edit or
// deletion of an archived entry reaches the history; everything else that the
// history holds stays; and an entry of the log identical to a record that the
// log never claimed is taken for that record, never doubled. Identical twins stay two: counts, not sets. The one thing
// that cannot be told apart is a new entry identical to the second in every
// field to an archived entry that the open log never held: it is taken for
// that entry.
//
// Counting an entry once in the log and its history (daily totals) follows the
// same rule as if every entry of the log had aged: the log's entries, and of
// the history only the records beyond them.
//
// The file: RFC 4180 CSV, a heading line, one entry a line (CRLF), oldest
// first: the date and time as ISO 8601 local time (empty for a date that has
// none to show), food type, food name (the entry's bytes), servings, protein
// grams, the day count and the date's status. Numbers are the shortest text
// that reads back to the same bits ("nan(0x…)" keeps a NaN's payload). A text
// that a spreadsheet would take for a formula (its first byte "=", "+", "-",
// "@", a tab or a carriage return) is written quoted behind an apostrophe, and
// so is one that begins with an apostrophe before such a byte or another
// apostrophe; reading takes exactly that apostrophe off again.
#include "log/FoodInfo.h"
#include "platform/core/ObList.h"
#include "platform/core/OleDateTime.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One entry of a history, every field as it was in the log. The texts point
// into the History that holds the record and live as long as it does.
struct HistoryRecord {
    std::string_view foodType;
    std::string_view foodName;
    double dayCount = 0.0;
    std::uint32_t dateStatus = 0;
    double servings = 0.0;
    double proteinGrams = 0.0;

    COleDateTime date() const;
    CFoodInfo toFoodInfo() const;
    // An entry of a log as a record, its texts those of the entry.
    static HistoryRecord of(const CFoodInfo& entry);
};

// Two ways of telling entries apart. sameRecord: identical, every field
// alike and numbers bit for bit (so a NaN matches only the same NaN, and -0.0
// is not 0.0): what an undo finds where it left an entry, and an edit that
// changes nothing. sameEntry: the same entry as the history tells entries
// apart (above), after what a spreadsheet makes of a line it saves back.
bool sameRecord(const HistoryRecord& a, const HistoryRecord& b);
bool sameRecord(const CFoodInfo& a, const CFoodInfo& b);
bool sameEntry(const HistoryRecord& a, const HistoryRecord& b);
// The order of a history file: by day count (NaN dates last), then by every
// other field, so that one multiset of records has one file.
bool recordBefore(const HistoryRecord& a, const HistoryRecord& b);

// A history line that cannot be read: its line number (where the record
// begins, counting from 1 at the heading), what is wrong with it, and the
// parts a message shows. The words of the message are HistoryFile's, so
// that they can be translated; what() only names the fault.
class HistoryError : public std::runtime_error {
public:
    enum Fault {
        notTheHeading,     // the first line is not kHeading
        tooManyFields,     // more fields than kFieldCount
        wrongFieldCount,   // fieldCount() fields
        quoteInPlainField, // a quote inside field(), which does not begin with one
        carriageReturn,    // a carriage return outside quotes in field()
        unendedQuote,      // the quoted text of field() never ends
        textAfterQuote,    // text follows the closing quote of field()
        notANumber,        // field() holds text(), which is not a number
        notAStatus,        // the date status text() is not a 32-bit whole number
        wrongDate,         // the date text() is not expected(), that of the day count
    };

    HistoryError(std::size_t line, Fault fault, std::size_t field = 0, std::string text = {}, std::string expected = {},
                 std::size_t fieldCount = 0);

    std::size_t line() const { return m_line; }
    Fault fault() const { return m_fault; }
    // Counting from 1: 1 is the date, 7 the date status.
    std::size_t field() const { return m_field; }
    // The field's text for a message: at most 40 bytes of it, only printable
    // ASCII ("?" for any other byte), "..." when cut.
    const std::string& text() const { return m_text; }
    // wrongDate: the date the day count shows, empty when it shows none.
    const std::string& expected() const { return m_expected; }
    std::size_t fieldCount() const { return m_fieldCount; }

private:
    std::size_t m_line;
    Fault m_fault;
    std::size_t m_field;
    std::string m_text;
    std::string m_expected;
    std::size_t m_fieldCount;
};

struct HistoryMerge;

// What reading a damaged history passed over: the first fault, and how many
// lines could not be read (a lost heading alone loses none).
struct HistorySalvage {
    std::optional<HistoryError> damage;
    std::size_t linesPassedOver = 0;
};

// A history: records in the order of its file, each with the line that holds
// it. Kept records are written back as the bytes they were read from.
class History {
public:
    static constexpr std::string_view kHeading
        = "Date,Food Type,Food Name,Servings,Protein Grams,Day Count,Date Status";
    static constexpr std::size_t kFieldCount = 7;

    History() = default;

    // Reads a whole history file. Empty bytes are an empty history; a UTF-8
    // byte order mark before the heading is passed over. Throws HistoryError
    // for the first line that is not what this class writes: a wrong heading,
    // broken quoting, a field count other than seven, a number that does not
    // read whole, a date that is not the one its day count shows. A history
    // holds at most 1 GiB of lines (std::bad_alloc beyond, here as when
    // adding).
    static History parse(std::string bytes);
    // Reads every line that can be read, passing over the others (reading goes
    // on at the line after the one a damaged record began on), and tells in
    // `salvage` what was passed over. Beyond 1 GiB, std::bad_alloc.
    static History parseReadable(std::string bytes, HistorySalvage& salvage);

    // Adds an entry at the end, as a line of its own.
    void append(const CFoodInfo& entry);
    // Adds a record of another history at the end, its line as it stands there.
    void appendCopy(const History& from, std::size_t index);

    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    HistoryRecord operator[](std::size_t index) const;
    double dayCount(std::size_t index) const { return m_records[index].dayCount; }
    std::uint32_t dateStatus(std::size_t index) const { return m_records[index].dateStatus; }
    double proteinGrams(std::size_t index) const { return m_records[index].proteinGrams; }
    // The line of a record as it stands in the file, without its line end.
    std::string_view line(std::size_t index) const;

    // The file's bytes: the heading, then every line, each ending in CRLF;
    // handed to `sink` in pieces of some 64 KiB.
    void write(const std::function<void(std::string_view)>& sink) const;
    std::string bytes() const;

    // Formats one entry as a history line (no line end).
    static std::string lineOf(const CFoodInfo& entry);

    // Room for the bytes of lines and texts and for records to be added.
    void reserve(std::size_t bytes, std::size_t records);

    // For the merges: the records of `old` that `keep` (called once for
    // each, in order) keeps and the records `added` of `from`, in history
    // order; old's bytes are taken over, not copied.
    static History mergedInOrder(History old, const std::function<bool(const HistoryRecord&)>& keep,
                                 const History& from, std::vector<std::size_t> added);

private:
    static History read(std::string bytes, HistorySalvage* salvage);

    // Where a record's line and texts stand in the bytes, kept small: a
    // history of half a million records is read and merged at the speed of
    // memory. The bytes stay below 2 GiB.
    using Offset = std::uint32_t;
    struct Stored {
        double dayCount;
        double servings;
        double proteinGrams;
        Offset line;
        Offset lineLength;
        Offset foodType;
        Offset foodTypeLength;
        Offset foodName;
        Offset foodNameLength;
        std::uint32_t dateStatus;
    };
    // The record of a stored one, its texts in this history's bytes.
    HistoryRecord recordAt(const Stored& stored) const;
    // Puts the line and texts of a record of `from` after these bytes; the
    // record as it stands here.
    Stored copyBytes(const History& from, std::size_t index);

    // Lines, and the texts that do not stand as they are in their line.
    std::string m_bytes;
    std::vector<Stored> m_records;
};

inline HistoryRecord History::recordAt(const Stored& stored) const
{
    const std::string_view bytes = m_bytes;
    return {bytes.substr(stored.foodType, stored.foodTypeLength),
            bytes.substr(stored.foodName, stored.foodNameLength),
            stored.dayCount,
            stored.dateStatus,
            stored.servings,
            stored.proteinGrams};
}

inline HistoryRecord History::operator[](std::size_t index) const { return recordAt(m_records[index]); }

// The days a history's records are dated in, for telling which entries of a
// log may be records of it: the first and last day count (NaNs left out, and
// first > last when no record has a number) widened by a second, which dates
// the same to the second may lie apart; and whether a record's day is NaN.
struct HistoryDays {
    double low;
    double high;
    bool nanDays;

    bool mayHold(double day) const { return std::isnan(day) ? nanDays : day >= low && day <= high; }
};
HistoryDays historyDays(const History& history);

// Midnight of the day 48 days before `now`: entries dated before it are left
// out of a saved log and go to its history. The log's save and the history's
// merge have to use the one value, or an entry of the day that passes
// midnight between them is in neither file or in both.
double historyCutoff(const COleDateTime& now);

struct HistoryMerge {
    // What the history file is to hold, oldest first.
    History history;
    // The log's entries in it: the claim to pass to the next save's merge,
    // taken once both files are written (the history is put back when the
    // log file cannot be).
    History claim;
    // Whether `history` differs from the history merged into; when not, the
    // file is left alone (and no file is made for a log that needs none).
    bool changed = false;
};

// The history after saving `log` with `cutoff`: `old` is the history read back
// (for Save As, that of the log's previous file; empty when there is none),
// `claim` what the last merge returned for this log, or claimOnHistory after
// opening.
// Linear in the sizes of the history and the log (hashing).
HistoryMerge mergeHistory(History old, const History& claim, const CObList<CFoodInfo>& log, double cutoff);
// The same with the claim worked out on the way: `synced` is what the log held
// when it was last read or written (claimOnHistory(old, synced)).
HistoryMerge mergeHistory(History old, const std::vector<CFoodInfo>& synced, const CObList<CFoodInfo>& log,
                          double cutoff);
// The same while the log is as it was last read or written: `synced` is the
// log itself.
HistoryMerge mergeHistory(History old, const CObList<CFoodInfo>& synced, const CObList<CFoodInfo>& log, double cutoff);

// The entries of `log` that a save with `cutoff` leaves out of the log file,
// from the tail: the oldest first when the log is in the order it was
// entered. What a merge returns as the claim.
History agedEntries(const CObList<CFoodInfo>& log, double cutoff);

// The claim of a log on its history: of the entries the log held when it was
// last read or written, those that are the same entries as records of
// `history`, as many of each as both hold.
History claimOnHistory(const History& history, const CObList<CFoodInfo>& log);
History claimOnHistory(const History& history, const std::vector<CFoodInfo>& log);

// The records of `history` that stand for entries of their own beside the
// entries of `log`, by index in history order: what counts besides the log
// when an entry in both is counted once.
std::vector<std::size_t> recordsBesideLog(const History& history, const History& claim, const CObList<CFoodInfo>& log);

// The log's entries and the records of its history beside them (each entry
// once, by the rule of recordsBesideLog), oldest first: what File > Export
// CSV writes, in the history file's form.
History exportedHistory(const History& history, const History& claim, const CObList<CFoodInfo>& log);
// The same written as a history file's bytes, the heading first, handed to
// `sink` in pieces of some 64 KiB as they are made, so that the lines of a
// big log are never all in memory.
void writeExportedHistory(const History& history, const History& claim, const CObList<CFoodInfo>& log,
                          const std::function<void(std::string_view)>& sink);

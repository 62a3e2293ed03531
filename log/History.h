#pragma once
// The history of a log: the entries that saving NAME.upf leaves out by its
// cutoff, kept in NAME.history.csv beside it. No Qt: the file's bytes come
// and go through HistoryFile.
//
// How an entry "already held" is recognised. A .upf holds no identifiers, so
// a record is an entry's six fields, bit for bit (texts as bytes, numbers as
// their bits, the date's status), and the history is a multiset of records.
// The document remembers which records its own entries put into the history
// at its last save (its claim S; empty after opening or New). At a save with
// cutoff c, for the history H read back and the entries A of the log that c
// leaves out, each distinct record r is kept this many times:
//
//     new(r) = min(a, s) + max(h - s, a - s, 0)        (h, s, a: counts of r)
//
// What the log claimed is replaced by what it holds past c now, so an edit or
// deletion of an archived entry reaches the history; everything else that the
// history holds stays; and an entry of the log identical to a record that the
// log never claimed is taken for that record, never doubled (a log saved again
// after being opened, an older .upf put back beside a newer history, a second
// window on the same log). The log's new claim is A. Identical twins stay two:
// counts, not sets. The one thing that cannot be told apart is a new entry
// identical to the second in every field to an archived entry that the open log
// never held: it is taken for that entry.
//
// Counting an entry once in the log and its history (daily totals) follows the
// same rule as if every entry of the log had aged: the log's entries, and of
// the history only the records beyond them.
//
// The file: RFC 4180 CSV, a heading line, one entry a line (CRLF), oldest
// first: the date and time as ISO 8601 local time (empty for a date that has
// none to show), food type, food name (the entry's bytes), servings, protein
// grams, the day count and the date's status. Numbers are the shortest text
// that reads back to the same bits ("nan(0x…)" keeps a NaN's payload).
#include "log/FoodInfo.h"
#include "platform/core/ObList.h"
#include "platform/core/OleDateTime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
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
};

// The same entry: every field alike, numbers bit for bit (so a NaN matches
// only the same NaN, and -0.0 is not 0.0).
bool sameRecord(const HistoryRecord& a, const HistoryRecord& b);
// The order of a history file: by day count (NaN dates last), then by every
// other field, so that one multiset of records has one file.
bool recordBefore(const HistoryRecord& a, const HistoryRecord& b);

// A history line that cannot be read: its line number (where the record
// begins, counting from 1 at the heading) and what is wrong with it.
class HistoryError : public std::runtime_error {
public:
    HistoryError(std::size_t line, const std::string& reason);
    std::size_t line() const { return m_line; }
    const std::string& reason() const { return m_reason; }

private:
    std::size_t m_line;
    std::string m_reason;
};

// A history: records in the order of its file, each with the line that holds
// it. Kept records are written back as the bytes they were read from.
class History {
public:
    static constexpr std::string_view kHeading
        = "Date,Food Type,Food Name,Servings,Protein Grams,Day Count,Date Status";

    History() = default;

    // Reads a whole history file. Empty bytes are an empty history; a UTF-8
    // byte order mark before the heading is passed over. Throws HistoryError
    // for the first line that is not what this class writes: a wrong heading,
    // broken quoting, a field count other than seven, a number that does not
    // read whole, a date that is not the one its day count shows.
    static History parse(std::string bytes);

    // Adds an entry at the end, as a line of its own.
    void append(const CFoodInfo& entry);
    // Adds a record of another history at the end, its line as it stands there.
    void appendCopy(const History& from, std::size_t index);

    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    HistoryRecord operator[](std::size_t index) const;
    // The line of a record as it stands in the file, without its line end.
    std::string_view line(std::size_t index) const;

    // The file's bytes: the heading, then every line, each ending in CRLF;
    // handed to `sink` in pieces of some 64 KiB.
    void write(const std::function<void(std::string_view)>& sink) const;
    std::string bytes() const;

    // Formats one entry as a history line (no line end).
    static std::string lineOf(const CFoodInfo& entry);

private:
    friend struct HistoryMerge mergeHistory(History, const History&, const CObList<CFoodInfo>&, double);

    struct Stored {
        std::size_t line;
        std::size_t lineLength;
        std::size_t foodType;
        std::size_t foodTypeLength;
        std::size_t foodName;
        std::size_t foodNameLength;
        double dayCount;
        double servings;
        double proteinGrams;
        std::uint32_t dateStatus;
    };
    // Lines, and the texts that do not stand as they are in their line.
    std::string m_bytes;
    std::vector<Stored> m_records;
};

// Midnight of the day 48 days before `now`: entries dated before it are left
// out of a saved log and go to its history. The log's save and the history's
// merge have to use the one value, or an entry of the day that passes
// midnight between them is in neither file or in both.
double historyCutoff(const COleDateTime& now);

struct HistoryMerge {
    // What the history file is to hold, oldest first.
    History history;
    // The log's entries in it: the claim to pass to the next save's merge,
    // taken as soon as the history file has been written (or left as it was),
    // even if writing the log file then fails.
    History claim;
    // Whether `history` differs from the history merged into; when not, the
    // file is left alone (and no file is made for a log that needs none).
    bool changed = false;
};

// The history after saving `log` with `cutoff`: `old` is the history read back
// (for Save As, that of the log's previous file; empty when there is none),
// `claim` what the last merge returned for this log (empty after opening).
// Linear in the sizes of the history and the log (hashing).
HistoryMerge mergeHistory(History old, const History& claim, const CObList<CFoodInfo>& log, double cutoff);

// The records of `history` that stand for entries of their own beside the
// entries of `log`, by index in history order: what counts besides the log
// when an entry in both is counted once.
std::vector<std::size_t> recordsBesideLog(const History& history, const History& claim,
                                          const CObList<CFoodInfo>& log);

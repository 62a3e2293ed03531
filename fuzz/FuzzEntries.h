#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// What one input of outside bytes goes through. The libFuzzer targets and the
// regression replay of the test suite call the same functions, so an input
// that once crashed a fuzzer is checked by every ordinary build. Each returns
// an empty text when every check held, else what went wrong.

// The bytes as a .upf file (or, for an odd number of bytes, a pipe) opened
// into a log document that already holds a log: a failed read must leave
// that log as it was; a log that was read must
// show in the list, recalculate, and save to bytes that read back to the
// same log. Needs a QApplication; the document is made on the first call.
// When `opened` is given, it tells whether the bytes were read as a log.
std::string openLogBytes(const std::uint8_t* data, std::size_t size, bool* opened = nullptr);

// The bytes as a "datafile" loaded over a table already in memory: a failed
// load must keep that table; a loaded one must be well formed, enumerate
// every food once and look every food up. Then the same bytes as the user's
// own food table merged into a table: the merged table must be well formed,
// the user's foods must write out and read back as they were, and removing
// them must leave the table as it was. The table is freed afterwards.
std::string loadFoodTableBytes(const std::uint8_t* data, std::size_t size);

// The bytes as a serving weights file (datafile.servings): every weight read
// is in range and writes out and reads back as it was. Then the same bytes
// folded for finding (UTF-8, no capitals, one blank between words) and cut
// into food types and names: the finder finds only foods it holds, and every
// food by its own name.
std::string servingWeightsBytes(const std::uint8_t* data, std::size_t size);

// The bytes as a history file (NAME.history.csv): a damaged one must name its
// line and show only printable text; one that reads must write bytes that
// read back to the same records and write the same bytes again, and a log of
// its own entries merged into it must change nothing.
std::string readHistoryBytes(const std::uint8_t* data, std::size_t size);

// The bytes as a sequence of what a user does with a log and its history
// (add, edit, delete, undo, save, Save As to a new name and over another log,
// open again, a spreadsheet saving the history back, days passing, a second
// copy of the program saving the log), each step checked against a plain
// model of what was logged: every entry saved and not deleted is in the
// export once with its bytes (its numbers as a spreadsheet rounded them, once
// one did), and nothing else. Needs a QApplication.
std::string runHistorySequence(const std::uint8_t* data, std::size_t size);

// The bytes as what a connection to the running copy's hand-over socket
// received (ShellOpenChannel): every shorter part of a message is not yet a
// message; a length of 0 or beyond the largest is refused; a whole message
// gives exactly its payload; a path is taken only as an absolute path to an
// existing regular file, and the file the entry function makes
// (kHandOverFile) is taken.
extern const char* const kHandOverFile;
std::string handOverMessageBytes(const std::uint8_t* data, std::size_t size);

// The bytes as a desktop entry that the registration reads back
// (desktopEntryValue, desktopExecProgram): a value is one line of the entry;
// a program read from an Exec= value written for it is that program.
std::string desktopEntryBytes(const std::uint8_t* data, std::size_t size);

// The history's file layer (readWholeFile under readHistoryFile). The first
// four bytes say how the system reads: the most bytes a read gives, the limit
// (in steps of 4 bytes), how far the size found on opening is off, and which
// reads are interrupted (every 2nd to 16th) or fail; the rest is the file. A read is never asked
// for 0 bytes; it ends; a file within the limit is read whole and exactly, a
// larger one is refused as too large, a failed read is a failure. The rest
// written to a file and read by readHistoryFile gives what History::parse
// gives for it.
std::string readWholeFileBytes(const std::uint8_t* data, std::size_t size);

// The bytes as a recovery file of unsaved changes (log/RecoveryFile.h) that a
// start restores into a log document holding a log: one that cannot be read
// must leave that log as it was; a restored log is modified, under the name
// its header gives (or none), and saves to bytes that read back to the same
// log. Needs a QApplication.
std::string restoreRecoveryBytes(const std::uint8_t* data, std::size_t size);

// Everything reading a file may change in a log document, as one text that
// two states share exactly when they are the same: its name and title, every
// entry, the budget, the figures and the marker (numbers by their bits, so
// that a NaN equals itself), whether it is modified, and how many entries it
// holds as synced with its history. For the checks that a failed read leaves
// the open log as it was.
class CVoskelDoc;
std::string describeLog(CVoskelDoc& doc);

// The log recalculated, saved, read back and saved again: an empty text when
// the bytes read back and the second save gives the same bytes; else what
// went wrong, of `what` ("a restored log", say).
std::string savedLogReadsBack(CVoskelDoc& doc, const std::string& what);

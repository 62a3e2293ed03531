#pragma once

// Helpers shared by the loader, the lookup and the enumeration; not for callers
// outside foodtable/.

#include "foodtable/FoodTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Bytes for the trace: into the open batch, else straight to the trace stream.
void writeTrace(const char* bytes, std::size_t size);
void traceText(const char* text);
// A line put together by printf, for the lines a load or lookup writes
// now and then; the lines written for each food are put together by hand.
void traceFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Grams with six fraction digits and a decimal point whatever the user's locale
// (the GUI process runs with the user's LC_NUMERIC, where printf may print a comma).
struct GramsText {
    char text[400]; // room for the largest double in fixed notation
};
GramsText gramsText(double grams);

// Addresses print as the whole pointer value in lowercase hex, null as "0".
inline uintptr_t traceAddress(const void* address) { return reinterpret_cast<uintptr_t>(address); }

// "PREFIX<address in hex> \n" to the trace: the lines a table prints for each
// of its foods are put together here rather than by printf's format parser,
// which costs a start with a large table more than the reading does.
void traceAddressLine(const char* prefix, const void* address);

// Byte equality of a 20-character field with a zero-terminated text. A field is
// never read past its 20 bytes, and a null text matches nothing.
bool foodTextEquals(const char* field, const char* text);

// Copies at most 19 characters of a 20-character field and terminates the copy.
void copyFoodText(char* field, const char* source);

// Nodes from malloc; null when memory runs out. A type node comes with its first food.
FNNode* newFoodNode(const FoodRecord& record);
FTNode* newTypeNode(const FoodRecord& record);

void freeTypeList(FTNode* node);

// What one reading of a table file gave: the lists it built (null when it
// read no food, or when memory ran out) and what kept it from reading all of
// the file. The trace lines are those of parseDatafile.
struct TableFileRead {
    FTNode* head = nullptr; // for the caller to link in or free
    bool opened = false;    // false: no such file, unreadable, or not a regular file
    unsigned long long skippedLines = 0;
    bool readError = false;
    bool outOfMemory = false;
};
// The shipped table is read as it always was; a table of the user's own also
// passes over an editor's byte order mark at its start and skips, as damaged
// lines, the foods the table already holds (a shipped one or one of its own
// earlier lines), which would stand twice in the tree.
enum class TableKind { Shipped, Own };
TableFileRead readTableFile(const char* path, TableKind kind = TableKind::Shipped);

void traceLookupFTNodeMatch(const FTNode* node);
void traceCreateList(const FNNode* food);

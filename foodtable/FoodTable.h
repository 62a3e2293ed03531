#pragma once

// The food reference table: a list of food types, each owning a list of foods,
// read once from "datafile" and only read afterwards. Plain procedural code with
// fixed-size fields and malloc'ed nodes; every function writes its diagnostic
// trace lines to the trace stream (standard output unless redirected).

#include <cstdio>

// Longest type or food name is 19 characters; the fields keep the terminating zero.
constexpr int kFoodTextSize = 20;

struct FNNode {
    char fname[kFoodTextSize];
    double pgrams; // protein grams per serving
    FNNode* next;
};

struct FTNode {
    char ftype[kFoodTextSize];
    FNNode* fnlist; // never null once the node is built
    FTNode* next;
};

// One record of the file as the loader hands it to appendFTNode and createList.
struct FoodRecord {
    char ftype[kFoodTextSize];
    char fname[kFoodTextSize];
    double pgrams;
};

// One (type, food) pair of the enumeration. Both texts are malloc'ed by foodlist()
// for the caller, who releases each of them with free().
struct FoodListItem {
    char* ftype;
    char* fname;
    int more; // 1 while further pairs follow, 0 on the last pair or an empty cursor
};

// Head of the type list; null until a table has been loaded.
extern FTNode* headFTlist;

// Enumeration cursor: the pair the next foodlist() call returns. Set cursorFT to
// headFTlist and cursorFN to headFTlist->fnlist before enumerating.
extern FTNode* cursorFT;
extern FNNode* cursorFN;

// Reads the table from the file at path. Lines look like "type<TAB>name<TAB>grams";
// a malformed line, or one longer than 4096 characters, is reported on the
// trace by its line number and skipped.
// Returns 1 when at least one food was read; the new table replaces (and frees)
// any table loaded before, and the cursor is reset to null. Returns 0 when the
// file cannot be opened, is not a regular file (a device, a folder, a FIFO) or
// holds no well-formed line: then headFTlist, the cursor and any earlier table
// stay as they were.
int parseDatafile(const char* path);

// First node from start along next whose type is ftype, or null.
FTNode* lookupFTNode(FTNode* start, const char* ftype);

// Appends a type node holding the record's food at the end of the type list,
// walking from start (from headFTlist when start is null; the new node becomes
// headFTlist when there is no list yet). Returns 1, or 0 on bad arguments or
// when memory runs out.
int appendFTNode(FTNode* start, const FoodRecord* record);

// Appends a food node built from the record at the end of the food list that
// begins at fnlist. Returns 1, or 0 on bad arguments or when memory runs out.
int createList(FNNode* fnlist, const FoodRecord* record);

// Grams per serving of food fname of type ftype, 0.0 when there is no such food.
// Only the first type node of that name is searched.
double lookupProtein(const char* ftype, const char* fname);
double lookupFType(FTNode* node, const char* ftype, const char* fname);
double lookupFName(FNNode* node, const char* fname);

// The pair at the cursor; the cursor then moves on (and stays on the last pair).
// With an empty cursor both texts are empty and more is 0. Either text is null
// only when memory ran out. The caller frees both texts with free().
FoodListItem foodlist();

// Frees the whole table and resets headFTlist and the cursor to null.
void freeFoodTable();

// Where trace lines go; null restores standard output.
void setFoodTableTrace(FILE* stream);

// A burst of trace lines (a load, one enumeration of the table) costs one
// write per line on a line-buffered stream such as a terminal, which for a
// table of a thousand foods is tens of milliseconds. Between begin and end
// the lines are gathered and handed to the trace stream a block at a time:
// the same bytes in the same order, written by the end of the batch. Batches
// nest; the outermost one ends it.
void beginFoodTableTraceBatch();
void endFoodTableTraceBatch();

// A batch for the lifetime of a scope.
class FoodTableTraceBatch {
public:
    FoodTableTraceBatch() { beginFoodTableTraceBatch(); }
    ~FoodTableTraceBatch() { endFoodTableTraceBatch(); }
    FoodTableTraceBatch(const FoodTableTraceBatch&) = delete;
    FoodTableTraceBatch& operator=(const FoodTableTraceBatch&) = delete;
};

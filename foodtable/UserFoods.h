#pragma once

// The user's own foods: a second table in the format of "datafile", read after
// the shipped one and merged into the same lists, so the Food Eaten tree, the
// lookup and the enumeration see them like any other food. Foods are added and
// removed while the program runs; no node of the table is ever moved, so every
// pointer into the lists stays valid except the one to a removed food.

#include "foodtable/FoodTable.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What keeps a type, a name or a number of grams out of a table file. Texts
// are counted in bytes, as the 20-character fields hold them.
enum class FoodFieldProblem {
    None,
    Empty,
    TooLong,    // more than 19 bytes
    Whitespace, // a type is one word: no space, TAB, line break or other blank
    Control,    // a name holds no TAB, line break or other control character
};

constexpr std::size_t kLongestFoodText = kFoodTextSize - 1;
constexpr double kFewestFoodGrams = 0.0;
constexpr double kMostFoodGrams = 9999.0;

FoodFieldProblem checkFoodType(std::string_view type);
FoodFieldProblem checkFoodName(std::string_view name);
bool isFoodGramsInRange(double grams);

// Whether a type node of that name holds a food of that name (any node of the
// name, not only the first). Compares bytes; writes no trace.
bool isInFoodTable(std::string_view type, std::string_view name);

// Each type name of the table once, in the order of the type list.
std::vector<std::string> foodTableTypes();
// The names of the foods of every type node of that name, in list order.
std::vector<std::string> foodTableNames(std::string_view type);

// One line of a table file for the food: type, TAB, name, TAB, grams in the
// fewest digits that read back as the same number, line feed.
std::string foodTableLine(const FoodRecord& food);

class UserFoods {
public:
    // How the last load went.
    enum class LoadState {
        Missing,    // no file: nothing read, nothing said
        Read,       // every line read
        ReadInPart, // lines skipped, a read error, or no memory for all of it
        Refused,    // there, but not a regular file, or it could not be opened
    };

    UserFoods() = default;
    UserFoods(const UserFoods&) = delete;
    UserFoods& operator=(const UserFoods&) = delete;

    // Reads the table at path as parseDatafile reads "datafile", with the same
    // trace lines, and adds its foods to the loaded table: a food of a type
    // the table has joins the first node of that type, the others come as new
    // type nodes at the end. Replaces the foods of an earlier load (which are
    // not taken out of the table).
    LoadState load(const char* path);
    LoadState loadState() const { return m_loadState; }

    // Whether add() takes the food: it passes the checks above and is not
    // already in the table.
    bool accepts(const FoodRecord& food) const;
    // The food into the table and into this list, after the last food of its
    // type (at the end for a new type); returns its index in the list. Null,
    // and nothing changed, for a food that is not accepted or finds no memory.
    std::optional<std::size_t> add(const FoodRecord& food);
    // Takes food `index` out of the table and this list. A cursor on it is
    // emptied; a type left without food goes too. Entries already logged hold
    // their own texts and grams and are not touched.
    void remove(std::size_t index);

    std::size_t size() const { return m_foods.size(); }
    bool empty() const { return m_foods.empty(); }
    const FoodRecord& at(std::size_t index) const { return m_foods[index].record; }

    // The table file: every food in list order, each type's foods together.
    std::string text() const;
    // The file as it would be after remove(index).
    std::string textWithout(std::size_t index) const;

private:
    struct Entry {
        FoodRecord record;
        FNNode* node; // in the table while the table it was added to is loaded
    };

    std::size_t placeFor(const char* type) const;

    std::vector<Entry> m_foods;
    LoadState m_loadState = LoadState::Missing;
};

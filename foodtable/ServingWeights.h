#pragma once

// How much one serving of a food weighs, from a "datafile.servings" file
// beside a food table: one line per food, TYPE<TAB>NAME<TAB>GRAMS<LF>, the
// type and name the table's own bytes, the grams a plain decimal with a point
// ("85", "28.35"). A food without a line has no weight; a missing or damaged
// file means fewer weights, never a failure. Plain C++, no trace lines.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

constexpr double kMostServingGrams = 100000.0;
// Grams a serving can weigh: more than 0, at most kMostServingGrams.
bool isServingGramsInRange(double grams);

// The file's line for a food: its grams in the fewest digits that read back
// as the same number.
std::string servingWeightLine(std::string_view type, std::string_view name, double grams);

class ServingWeights {
public:
    // Adds the weights of the file at path; a food already known keeps its
    // weight. Lines that are not TYPE, NAME and GRAMS as above (a wrong
    // number of fields, a type or name of more than 19 bytes, grams that are
    // not a plain decimal in range, a line longer than 4096 bytes) are
    // skipped, and a line ending in CR LF reads as one ending in LF. Returns
    // the weights read: 0 for a missing file, or one that is not a regular
    // file or cannot be read.
    std::size_t read(const char* path);
    std::size_t readText(std::string_view text);
    // As read(path), but only when a weight is first asked for or taken
    // away: most starts never need one. A weight set before then keeps its
    // value, as it would over one read before it.
    void readWhenNeeded(std::string path);

    std::optional<double> grams(std::string_view type, std::string_view name) const;
    void set(std::string_view type, std::string_view name, double grams);
    void erase(std::string_view type, std::string_view name);
    void clear();
    std::size_t size() const;

private:
    using Weights = std::unordered_map<std::string, double>; // by "type\tname"
    static std::size_t readFile(const char* path, Weights& weights);
    static bool readLine(std::string_view line, Weights& weights);
    void readPending() const;

    // Filled in by a read that was put off, which a reader cannot tell from
    // one made at once.
    mutable Weights m_grams;
    mutable std::optional<std::string> m_pendingPath;
};

// The weights of the loaded food tables, the shipped one's and the user's.
ServingWeights& servingWeights();

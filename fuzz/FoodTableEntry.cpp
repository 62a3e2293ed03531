#include "fuzz/FuzzEntries.h"

#include "foodtable/FoodTable.h"
#include "foodtable/UserFoods.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The input lives in an in-memory file that the loader opens by name, so a
// run costs no disk write.
class FoodTableHarness {
public:
    FoodTableHarness()
    {
        m_fd = memfd_create("datafile", MFD_CLOEXEC);
        if (m_fd < 0)
            throw std::runtime_error("memfd_create failed");
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
        m_devNull = std::fopen("/dev/null", "w");
    }

    ~FoodTableHarness()
    {
        if (m_devNull)
            std::fclose(m_devNull);
        close(m_fd);
    }

    FoodTableHarness(const FoodTableHarness&) = delete;
    FoodTableHarness& operator=(const FoodTableHarness&) = delete;

    bool write(const std::uint8_t* data, std::size_t size)
    {
        if (ftruncate(m_fd, 0) != 0)
            return false;
        std::size_t done = 0;
        while (done < size) {
            const ssize_t written = pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
            if (written <= 0)
                return false;
            done += static_cast<std::size_t>(written);
        }
        return true;
    }

    const char* path() const { return m_path.c_str(); }
    FILE* devNull() const { return m_devNull; }

private:
    int m_fd = -1;
    std::string m_path;
    FILE* m_devNull = nullptr;
};

constexpr std::size_t kLookedUpPairs = 64;

bool terminated(const char (&field)[kFoodTextSize]) { return std::memchr(field, '\0', kFoodTextSize) != nullptr; }

// What a lookup must give: the grams of the first food of that name in the
// first type node of that name (later nodes of a name are not searched), or
// 0.0 when that node has no such food.
double expectedGrams(const char* type, const char* name)
{
    for (const FTNode* node = headFTlist; node; node = node->next) {
        if (std::strcmp(node->ftype, type) != 0)
            continue;
        for (const FNNode* food = node->fnlist; food; food = food->next) {
            if (std::strcmp(food->fname, name) == 0)
                return food->pgrams;
        }
        return 0.0;
    }
    return 0.0;
}

std::string checkTable()
{
    if (!headFTlist)
        return "a loaded table has no head";
    std::size_t foods = 0;
    for (const FTNode* node = headFTlist; node; node = node->next) {
        if (!terminated(node->ftype) || node->ftype[0] == '\0')
            return "a type name is empty or not terminated";
        if (!node->fnlist)
            return std::string("type ") + node->ftype + " has no food";
        for (const FNNode* food = node->fnlist; food; food = food->next) {
            if (!terminated(food->fname) || food->fname[0] == '\0')
                return "a food name is empty or not terminated";
            ++foods;
        }
    }

    // The enumeration that fills the Food Eaten tree visits each food once,
    // in the table's order.
    cursorFT = headFTlist;
    cursorFN = headFTlist->fnlist;
    const FTNode* node = headFTlist;
    const FNNode* food = node->fnlist;
    for (std::size_t pairs = 1;; ++pairs) {
        const FoodListItem pair = foodlist();
        if (!pair.ftype || !pair.fname) {
            std::free(pair.ftype);
            std::free(pair.fname);
            return "foodlist ran out of memory";
        }
        std::string problem;
        if (!node || std::strcmp(pair.ftype, node->ftype) != 0 || std::strcmp(pair.fname, food->fname) != 0)
            problem = "foodlist gave a pair out of the table's order";
        // Each lookup walks the table from its head and traces every food
        // it passes; a few of them keep a run's cost linear in the input.
        else if (pairs <= kLookedUpPairs
                 && std::bit_cast<std::uint64_t>(lookupProtein(pair.ftype, pair.fname))
                     != std::bit_cast<std::uint64_t>(expectedGrams(pair.ftype, pair.fname)))
            problem = "lookupProtein does not find the first food of its name";
        const int more = pair.more;
        std::free(pair.ftype);
        std::free(pair.fname);
        if (!problem.empty())
            return problem;
        if (food->next) {
            food = food->next;
        } else {
            node = node->next;
            food = node ? node->fnlist : nullptr;
        }
        if (!more)
            return pairs == foods ? std::string() : "foodlist stops before the last food";
        if (pairs >= foods)
            return "foodlist gives more pairs than the table has foods";
    }
}

bool sameRecord(const FoodRecord& a, const FoodRecord& b)
{
    return std::strcmp(a.ftype, b.ftype) == 0 && std::strcmp(a.fname, b.fname) == 0 && a.pgrams == b.pgrams;
}

// A table of one food for the user's table to be merged into.
bool loadBaseline()
{
    freeFoodTable();
    FoodRecord baseline{"Base", "Baseline", 1.0};
    return appendFTNode(nullptr, &baseline) == 1;
}

// The bytes as the user's own table, merged into a table in memory: the
// merged table must be well formed and hold every food the list names; the
// list's file must read back as the same list; and removing every food must
// leave the table as it was.
std::string checkUserFoods(FoodTableHarness& harness)
{
    if (!loadBaseline())
        return "cannot build the table the user's foods are merged into";
    UserFoods foods;
    if (foods.load(harness.path()) == UserFoods::LoadState::Refused)
        return "the in-memory file was refused as the user's table";
    if (std::string problem = checkTable(); !problem.empty())
        return "after merging the user's foods: " + problem;
    for (std::size_t i = 0; i < foods.size(); ++i) {
        if (!isInFoodTable(foods.at(i).ftype, foods.at(i).fname))
            return "a food of the user's list is not in the table";
    }

    const std::string text = foods.text();
    if (!harness.write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
        return "cannot write the user's table back to the in-memory file";
    UserFoods again;
    if (!loadBaseline())
        return "cannot build the table the user's foods are merged into";
    if (again.load(harness.path()) != UserFoods::LoadState::Read)
        return "the user's table as written does not read back whole";
    if (again.size() != foods.size())
        return "the user's table as written reads back with another number of foods";
    for (std::size_t i = 0; i < foods.size(); ++i) {
        if (!sameRecord(foods.at(i), again.at(i)))
            return "the user's table as written reads back as other foods";
    }
    while (!again.empty())
        again.remove(again.size() - 1);
    if (!headFTlist || headFTlist->next || std::strcmp(headFTlist->ftype, "Base") != 0 || !headFTlist->fnlist
        || headFTlist->fnlist->next)
        return "removing every food of the user's leaves another table";
    return {};
}

} // namespace

std::string loadFoodTableBytes(const std::uint8_t* data, std::size_t size)
{
    static FoodTableHarness harness;
    setFoodTableTrace(harness.devNull());
    if (!harness.write(data, size))
        return "cannot write the input to the in-memory file";

    freeFoodTable();
    FoodRecord baseline{"Base", "Baseline", 1.0};
    if (!appendFTNode(nullptr, &baseline))
        return "cannot build the table the input is loaded over";
    const FTNode* const previous = headFTlist;

    std::string problem;
    if (parseDatafile(harness.path()) == 0) {
        if (headFTlist != previous || previous->next || std::strcmp(previous->ftype, "Base") != 0 || !previous->fnlist
            || previous->fnlist->next || std::strcmp(previous->fnlist->fname, "Baseline") != 0)
            problem = "a table that could not be loaded changed the table in memory";
    } else if (headFTlist == previous) {
        problem = "a loaded table did not replace the table in memory";
    } else {
        problem = checkTable();
    }
    if (problem.empty())
        problem = checkUserFoods(harness);
    freeFoodTable();
    setFoodTableTrace(nullptr);
    return problem;
}

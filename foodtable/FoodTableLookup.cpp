#include "foodtable/FoodTable.h"
#include "foodtable/FoodTableInternal.h"

#include <cstdlib>
#include <cstring>

FTNode* cursorFT = nullptr;
FNNode* cursorFN = nullptr;

namespace {
// Every call assembles its result here and hands out a copy.
FoodListItem foodListResult{};
} // namespace

double lookupProtein(const char* ftype, const char* fname) { return lookupFType(headFTlist, ftype, fname); }

// Loops rather than recursion: a long list must not exhaust the stack.
double lookupFType(FTNode* node, const char* ftype, const char* fname)
{
    for (; node != nullptr; node = node->next) {
        if (!foodTextEquals(node->ftype, ftype))
            continue;
        FILE* out = foodTableTrace();
        std::fprintf(out, "lookup: FT matched is: %.*s \n", kFoodTextSize, node->ftype);
        // The place that holds the link to the first food, not the food itself.
        std::fprintf(out, "lookup: lookupFType: ft.ptr->: %" PRIxPTR " \n", traceAddress(&node->fnlist));
        return lookupFName(node->fnlist, fname);
    }
    return 0.0;
}

double lookupFName(FNNode* node, const char* fname)
{
    FILE* out = foodTableTrace();
    for (;; node = node->next) {
        std::fprintf(out, "lookup: lookupFName: ft.ptr->: %" PRIxPTR " \n", traceAddress(node));
        if (node == nullptr)
            return 0.0;
        std::fprintf(out, "lookup: FName:%.*s \n", kFoodTextSize, node->fname);
        if (foodTextEquals(node->fname, fname)) {
            std::fprintf(out, "lookup:FN is:%.*s PV:%s\n", kFoodTextSize, node->fname, gramsText(node->pgrams).text);
            return node->pgrams;
        }
    }
}

FoodListItem foodlist()
{
    auto* typeText = static_cast<char*>(std::malloc(kFoodTextSize));
    auto* nameText = static_cast<char*>(std::malloc(kFoodTextSize));
    if (typeText == nullptr || nameText == nullptr) {
        std::free(typeText);
        std::free(nameText);
        return FoodListItem{nullptr, nullptr, 0};
    }
    typeText[0] = '\0';
    nameText[0] = '\0';
    foodListResult.ftype = typeText;
    foodListResult.fname = nameText;

    FILE* out = foodTableTrace();
    // A cursor with a type but no food is as empty as one without a type.
    if (cursorFT != nullptr && cursorFN != nullptr) {
        std::fputs("interface: Inside if loop() before memcpy()\n", out);
        copyFoodText(typeText, cursorFT->ftype);
        std::fputs("interface: Inside if loop() after first strcpy()\n", out);
        copyFoodText(nameText, cursorFN->fname);
        foodListResult.more = 1;
        std::fputs("interface: Inside if loop()\n", out);
        if (cursorFN->next != nullptr) {
            cursorFN = cursorFN->next;
        } else if (cursorFT->next != nullptr) {
            cursorFT = cursorFT->next;
            cursorFN = cursorFT->fnlist;
        } else {
            foodListResult.more = 0;
        }
    } else {
        std::fputs("interface: In the ELse statement() \n", out);
        foodListResult.more = 0;
    }
    std::fputs("interface: returning from foodlist() \n", out);
    return foodListResult;
}

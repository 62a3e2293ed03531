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
        traceFormat("lookup: FT matched is: %.*s \n", kFoodTextSize, node->ftype);
        // The place that holds the link to the first food, not the food itself.
        traceAddressLine("lookup: lookupFType: ft.ptr->: ", &node->fnlist);
        return lookupFName(node->fnlist, fname);
    }
    return 0.0;
}

double lookupFName(FNNode* node, const char* fname)
{
    for (;; node = node->next) {
        traceAddressLine("lookup: lookupFName: ft.ptr->: ", node);
        if (node == nullptr)
            return 0.0;
        traceFormat("lookup: FName:%.*s \n", kFoodTextSize, node->fname);
        if (foodTextEquals(node->fname, fname)) {
            traceFormat("lookup:FN is:%.*s PV:%s\n", kFoodTextSize, node->fname, gramsText(node->pgrams).text);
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

    // A cursor with a type but no food is as empty as one without a type.
    if (cursorFT != nullptr && cursorFN != nullptr) {
        traceText("interface: Inside if loop() before memcpy()\n");
        copyFoodText(typeText, cursorFT->ftype);
        traceText("interface: Inside if loop() after first strcpy()\n");
        copyFoodText(nameText, cursorFN->fname);
        foodListResult.more = 1;
        traceText("interface: Inside if loop()\n");
        if (cursorFN->next != nullptr) {
            cursorFN = cursorFN->next;
        } else if (cursorFT->next != nullptr) {
            cursorFT = cursorFT->next;
            cursorFN = cursorFT->fnlist;
        } else {
            foodListResult.more = 0;
        }
    } else {
        traceText("interface: In the ELse statement() \n");
        foodListResult.more = 0;
    }
    traceText("interface: returning from foodlist() \n");
    return foodListResult;
}

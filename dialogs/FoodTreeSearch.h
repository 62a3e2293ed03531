#pragma once
#include "foodtable/FoodSearch.h"
#include "platform/ui/TreeCtrl.h"

#include <QString>

#include <vector>

// The search by typing of the Food Eaten tree: FoodSearch over the types and
// foods the tree holds, answering the tree's search provider. The items are
// read into the search on the first key after the tree is filled, so a run
// in which nobody types costs nothing; names are decoded as the tree shows
// them and folded to one case.
class FoodTreeSearch {
public:
    explicit FoodTreeSearch(const CTreeCtrl& tree) : m_tree(tree) {}

    // The tree has been filled again: its old items are gone.
    void forget();
    // As CTreeCtrl::SearchProvider.
    HTREEITEM find(const QString& typed, HTREEITEM from, bool skipFrom);

private:
    void readTree();

    const CTreeCtrl& m_tree;
    FoodSearch m_search;
    bool m_read = false;
    std::vector<HTREEITEM> m_items; // by entry number
};

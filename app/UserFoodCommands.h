#pragma once
#include "log/UserFoodTable.h"

class CVoskelDoc;

// Intake > New Food and Intake > My Foods: the user's own food table
// (log/UserFoodTable), which the main window reads into the food table when
// it is made. Neither command changes the log.
class UserFoodCommands {
public:
    // Reads the user's own table into the food table that a log document has
    // just loaded, with its trace lines right after the shipped table's;
    // nothing while the documents load no food table.
    void load();

    // Intake > New Food: a food of the user's own joins the food table.
    void OnNewFood();
    // Intake > My Foods: lists the user's own foods and removes one. The Food
    // Eaten dialog of `log` (when there is one) no longer opens on a food
    // removed here.
    void OnMyFoods(CVoskelDoc* log);

    const UserFoodTable& table() const { return m_userFoods; }

private:
    UserFoodTable m_userFoods;
};

#pragma once
#include <QString>

class CDialog;

// Fills the Food Eaten dialog as a person does: chooses the food in the tree
// (under whichever type holds it), types the servings into the emptied box
// and clicks OK. A food the tree lacks fails the calling test.
void enterFood(CDialog& dialog, const QString& food, const QString& servings);

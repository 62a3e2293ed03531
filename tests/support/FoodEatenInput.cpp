/*
 * Fills in the food dialog through simulated input, so that its widgets react as they would to a
 * user: pick the food, replace the servings, press OK.
 */
#include "tests/support/FoodEatenInput.h"
#include "platform/ui/Dialog.h"
#include "res/resource.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

void enterFood(CDialog& dialog, const QString& food, const QString& servings)
{
    auto* tree = qobject_cast<QTreeWidget*>(dialog.GetDlgItem(IDC_FOODTREE));
    QVERIFY(tree);
    // Recursive, because foods may sit below the top level; the first exact match wins.
    const QList<QTreeWidgetItem*> found = tree->findItems(food, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(!found.isEmpty(), qPrintable("no food " + food));
    tree->setCurrentItem(found.first());
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_SERVINGS));
    // Typing adds to the text already there, so it is selected and deleted first.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, servings);
    QTest::mouseClick(qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK)), Qt::LeftButton);
}

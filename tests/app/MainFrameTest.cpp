#include "tests/app/MainFrameTest.h"

#include "app/VoskelIdentity.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "res/resource.h"
#include "tests/support/ActiveWindow.h"
#include "tests/support/Datafile.h"
#include "tests/support/Prompts.h"
#include "view/DailyTotalsModel.h"
#include "view/DailyTotalsWnd.h"
#include "view/IntakeListModel.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTreeWidget>

void pressEscape(CDialog& dialog)
{
    QWidget* target = dialog.window()->focusWidget() ? dialog.window()->focusWidget() : dialog.window();
    QTest::keyClick(target, Qt::Key_Escape);
}

QLineEdit* edit(CDialog& dialog, int id) { return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id)); }

void selectFood(CDialog& dialog, const QString& type, const QString& food)
{
    auto* tree = qobject_cast<QTreeWidget*>(dialog.GetDlgItem(IDC_FOODTREE));
    QVERIFY(tree);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* typeItem = tree->topLevelItem(i);
        if (typeItem->text(0) != type)
            continue;
        for (int j = 0; j < typeItem->childCount(); ++j) {
            if (typeItem->child(j)->text(0) == food) {
                tree->setCurrentItem(typeItem->child(j));
                return;
            }
        }
    }
    QFAIL(qPrintable("no food " + type + "/" + food));
}

void typeServings(CDialog& dialog, const QString& text)
{
    QLineEdit* servings = edit(dialog, IDC_SERVINGS);
    servings->selectAll();
    QTest::keyClick(servings, Qt::Key_Backspace);
    QTest::keyClicks(servings, text);
}

void pressOk(CDialog& dialog)
{
    QTest::mouseClick(qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK)), Qt::LeftButton);
}

void MainFrameTest::initTestCase()
{
    installVoskelIdentity();
    writeDatafile("Meat\tBeef 3oz\t22.5\nMeat\tPork chop\t21.0\nFish\tSalmon 3oz\t19.9\nDairy\tMilk 1 cup\t8.1\n"
                  "K\xe4serei\tK\xe4se 1oz\t7.0\n"); // a type and a food in Latin-1
    QSettings::setDefaultFormat(QSettings::IniFormat);

    m_app = std::make_unique<CVoskelApp>();
    m_app->setArguments({"voskel"});
    QVERIFY(m_app->InitInstance());
    QVERIFY(QTest::qWaitForWindowExposed(frame()));
}

void MainFrameTest::init()
{
    m_clock.restore();
    m_messages.clear();
    m_answers.clear();
    m_fileAnswers.clear();
    m_dialogsShown = 0;
    setMessageBoxHandler(recordingMessageHandler(m_messages, m_answers, IDNO));
    setFileDialogHandler(answeringFileDialogHandler(m_fileAnswers));
    // Every test starts from a new, unmodified log.
    doc()->SetModifiedFlag(FALSE);
    m_app->OnFileNew();
    doc()->SetModifiedFlag(FALSE);
    QVERIFY(activate(frame()));
}

void MainFrameTest::cleanup()
{
    CDialog::setModalDriver({});
    setMessageBoxHandler({});
    setFileDialogHandler({});
}

QMenu* MainFrameTest::menuTitled(const QString& title) const
{
    for (QAction* action : frame()->menuBar()->actions()) {
        if (action->menu() && action->menu()->title() == title)
            return action->menu();
    }
    return nullptr;
}

void MainFrameTest::openMenus() const
{
    for (QAction* action : frame()->menuBar()->actions())
        emit action->menu()->aboutToShow();
}

QStringList MainFrameTest::row(int r) const
{
    QStringList texts;
    for (int c = 0; c < IntakeListModel::ColumnCount; ++c)
        texts << view()->model()->text(r, c);
    return texts;
}

QStringList MainFrameTest::column(int c) const
{
    QStringList texts;
    for (int r = 0; r < view()->model()->rowCount(); ++r)
        texts << view()->model()->text(r, c);
    return texts;
}

void MainFrameTest::keyToWindow(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // As a person would: the main window has the keyboard.
    QVERIFY(activate(frame()));
    view()->listControl()->setFocus();
    QTest::keyClick(view()->listControl(), key, modifiers);
}

void MainFrameTest::addEntry(const QString& type, const QString& food, const QString& servings)
{
    int shown = 0;
    CDialog::setModalDriver([&](CDialog& d) {
        ++shown;
        selectFood(d, type, food);
        typeServings(d, servings);
        pressOk(d);
    });
    keyToWindow(Qt::Key_F, Qt::ControlModifier);
    CDialog::setModalDriver({});
    QCOMPARE(shown, 1);
}

QMenu* MainFrameTest::logAgainMenu() const { return frame()->actionFor(ID_INTAKE_LOGAGAIN)->menu(); }

QStringList MainFrameTest::logAgainItems() const
{
    emit menuTitled("&Intake")->aboutToShow();
    emit logAgainMenu()->aboutToShow();
    QStringList items;
    for (QAction* action : logAgainMenu()->actions()) {
        if (action->isVisible())
            items << action->text() + (action->isEnabled() ? "" : " (grayed)");
    }
    return items;
}

QStringList MainFrameTest::editItems() const
{
    emit menuTitled("&Edit")->aboutToShow();
    QStringList items;
    for (QAction* action : menuTitled("&Edit")->actions())
        items << action->text() + (action->isEnabled() ? "" : " (grayed)");
    return items;
}

QStringList MainFrameTest::seen() const
{
    QStringList texts;
    for (int r = 0; r < view()->model()->rowCount(); ++r)
        texts << row(r).join('|');
    // The daily totals, the document's other view, while it is open.
    if (const DailyTotalsWnd* daily = frame()->dailyTotalsWindow(); daily && daily->isVisible()) {
        const DailyTotalsModel* days = daily->model();
        for (int r = 0; r < days->rowCount(); ++r) {
            QStringList day;
            for (int c = 0; c < DailyTotalsModel::ColumnCount; ++c)
                day << days->text(r, c);
            texts << "day " + day.join('|');
        }
    }
    texts << (doc()->IsModified() ? "modified" : "unmodified");
    return texts;
}

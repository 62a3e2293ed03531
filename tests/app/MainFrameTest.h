#pragma once
#include "app/MainFrame.h"
#include "app/VoskelApp.h"
#include "log/VoskelDoc.h"
#include "platform/ui/DocTemplate.h"
#include "tests/support/DataHome.h"
#include "tests/support/FixedClock.h"
#include "tests/support/FoodTableTrace.h"
#include "view/VoskelView.h"

#include <QApplication>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class QLineEdit;
class QMenu;

// What the tests of the main window share: the program started once on a small
// food table (with a type and a food in Latin-1), message boxes and file
// dialogs answered from lists, and a new, unmodified log for every test.

// The moment the tests' clock stands at.
inline const COleDateTime kNow(2026, 12, 22, 14, 30, 0);

// A dialog's controls, driven as a person would.
void pressEscape(CDialog& dialog);
QLineEdit* edit(CDialog& dialog, int id);
// Selects food under type in the Food Eaten dialog's tree, as a click would.
void selectFood(CDialog& dialog, const QString& type, const QString& food);
// Empties the servings box and types text key by key.
void typeServings(CDialog& dialog, const QString& text);
void pressOk(CDialog& dialog);

class MainFrameTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls these around the test functions of the derived class.
    void initTestCase();
    void init();
    void cleanup();

protected:
    CMainFrame* frame() const { return static_cast<CMainFrame*>(m_app->docTemplate()->frame()); }
    CVoskelDoc* doc() const { return static_cast<CVoskelDoc*>(m_app->docTemplate()->document()); }
    CVoskelView* view() const { return static_cast<CVoskelView*>(frame()->GetActiveView()); }
    QMenu* menuTitled(const QString& title) const;
    // Each menu of the menu bar about to open: its items take their states.
    void openMenus() const;
    QStringList row(int r) const;
    QStringList column(int c) const;
    void keyToWindow(Qt::Key key, Qt::KeyboardModifiers modifiers);
    void addEntry(const QString& type, const QString& food, const QString& servings);
    QMenu* logAgainMenu() const;
    // The Log Again items shown, each text with " (grayed)" when it is.
    QStringList logAgainItems() const;
    // The Edit menu's two items as it shows them when it opens.
    QStringList editItems() const;
    // Every row's texts, and whether the log is modified.
    QStringList seen() const;

    SilencedTrace m_trace;
    FixedClock m_clock{kNow};
    // Before the application: the log document reads the user's own foods from here.
    IsolatedDataHome m_dataHome;
    std::unique_ptr<CVoskelApp> m_app;
    QTemporaryDir m_dir;
    QStringList m_messages;
    QList<int> m_answers;
    QStringList m_fileAnswers;
    int m_dialogsShown = 0;
};

// The main() of such a test: the application at 96 dpi, then the test object.
template <class Test> int runMainFrameTest(int argc, char* argv[])
{
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    Test test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

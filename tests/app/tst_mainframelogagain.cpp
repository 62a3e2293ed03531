// Log Again and Log Again at Time: what they offer and what they add.
#include "tests/app/MainFrameTest.h"

#include "platform/core/Clock.h"
#include "res/resource.h"
#include "tests/support/ActiveWindow.h"
#include "tests/support/DocumentTestAccess.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>

class TestMainFrameLogAgain : public MainFrameTest {
    Q_OBJECT
private slots:
    void logAgainOffersTheRecentDistinctFoods();
    void logAgainAddsWhatFoodEatenWould();
    void logAgainPricesOrGreys_data();
    void logAgainPricesOrGreys();
    void logAgainAtTimeOpensFoodEatenFilledIn();
};

void TestMainFrameLogAgain::logAgainOffersTheRecentDistinctFoods()
{
    emit menuTitled("&Intake")->aboutToShow();
    QVERIFY(!frame()->actionFor(ID_INTAKE_LOGAGAIN)->isEnabled());
    addEntry("Meat", "Beef 3oz", "2");
    addEntry("Fish", "Salmon 3oz", "1.5");
    addEntry("Meat", "Beef 3oz", "2");
    addEntry("Dairy", "Milk 1 cup", "1");
    addEntry("Meat", "Beef 3oz", "3");
    QCOMPARE(logAgainItems(),
             (QStringList{"&1 Beef 3oz × 3", "&2 Milk 1 cup × 1", "&3 Beef 3oz × 2", "&4 Salmon 3oz × 1.50"}));
    QVERIFY(frame()->actionFor(ID_INTAKE_LOGAGAIN)->isEnabled());

    // A food of the Latin-1 table shows as its characters.
    addEntry(QStringLiteral(u"K\u00e4serei"), QStringLiteral(u"K\u00e4se 1oz"), ".5");
    QCOMPARE(logAgainItems().first(), QStringLiteral(u"&1 K\u00e4se 1oz \u00d7 .50"));

    // Nine at the most, the newest first; the oldest go.
    for (const QString servings : {"4", "5", "6", "7", "8"})
        addEntry("Meat", "Pork chop", servings);
    QCOMPARE(logAgainItems(),
             (QStringList{"&1 Pork chop × 8", "&2 Pork chop × 7", "&3 Pork chop × 6", "&4 Pork chop × 5",
                          "&5 Pork chop × 4", QStringLiteral(u"&6 K\u00e4se 1oz \u00d7 .50"), "&7 Beef 3oz × 3",
                          "&8 Milk 1 cup × 1", "&9 Beef 3oz × 2"}));

    // Two foods that show the same name are told apart by their types; an
    // ampersand in a name is shown, not taken for a key.
    doc()->InsertEntry(0, CFoodInfo("Fish & chips", "Fish", kNow, 1, 30));
    doc()->InsertEntry(0, CFoodInfo("Beef 3oz", "Stew", kNow, 1, 20));
    const QStringList items = logAgainItems();
    QCOMPARE(items.mid(0, 3), (QStringList{"&1 Beef 3oz (Stew) × 1", "&2 Fish && chips × 1", "&3 Pork chop × 8"}));
    QCOMPARE(items.last(), QString("&9 Beef 3oz (Meat) × 3"));

    // A log file may hold a name of any length: the menus cut it short.
    doc()->InsertEntry(0, CFoodInfo(CString(5000, 'x') + "%1", "Meat", kNow, 1, 20));
    QCOMPARE(logAgainItems().first(), "&1 " + QString(39, 'x') + QStringLiteral(u"\u2026 \u00d7 1"));
    doc()->DeleteEntry(0);
    QCOMPARE(editItems().first(), "&Undo Delete " + QString(39, 'x') + QStringLiteral(u"\u2026\tCtrl+Z"));
    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    doc()->RemoveEntry(0);

    // Its prompt says what it adds.
    auto* pane = frame()->statusBar()->findChild<QLabel*>("messagePane");
    logAgainItems();
    emit logAgainMenu()->actions().at(2)->hovered();
    QCOMPARE(pane->text(), QString("Add Pork chop (Meat) × 8 again, eaten now"));

    // An empty log has nothing to offer.
    m_app->OnFileNew();
    emit menuTitled("&Intake")->aboutToShow();
    QVERIFY(!frame()->actionFor(ID_INTAKE_LOGAGAIN)->isEnabled());
}

// Chosen from the keyboard, an item adds the food with its servings, priced
// from the table, eaten now to the second, as the Food Eaten dialog would;
// the dialog is not shown and keeps what it held.
void TestMainFrameLogAgain::logAgainAddsWhatFoodEatenWould()
{
    addEntry("Meat", "Beef 3oz", "2");
    addEntry(QStringLiteral(u"K\u00e4serei"), QStringLiteral(u"K\u00e4se 1oz"), "5");
    doc()->SetModifiedFlag(FALSE);
    const COleDateTime later(kNow.m_dt + 1.0 / 24 + 0.4 / 86400); // 15:30:00.4
    Clock::setFixed(later);
    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        pressEscape(d);
    });

    QVERIFY(activate(frame()));
    QTest::keyClick(frame(), Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(logAgainMenu()));
    QTest::keyClick(logAgainMenu(), Qt::Key_2);
    QTRY_VERIFY(!QApplication::activePopupWidget());

    QCOMPARE(m_dialogsShown, 0);
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(3));
    const CFoodInfo* added = doc()->GetEntries()->GetHead();
    QCOMPARE(added->GetFoodName(), CString("Beef 3oz"));
    QCOMPARE(added->GetFoodType(), CString("Meat"));
    QCOMPARE(added->GetServings(), 2.0);
    QCOMPARE(added->GetProteinGrams(), 45.0);
    QCOMPARE(added->GetDate().m_dt, COleDateTime(2026, 12, 22, 15, 30, 0).m_dt);
    QCOMPARE(row(2),
             (QStringList{"Beef 3oz", "Meat", QString::fromStdString(added->GetDate().Format("%c")), "2", "45"}));
    QCOMPARE(row(3), (QStringList{"", "", "", "Todays Total", "125"}));
    QVERIFY(doc()->IsModified());
    QCOMPARE(DocumentTestAccess::foodEatenDialog(*doc()).m_servings, 5.0);
    QCOMPARE(DocumentTestAccess::foodEatenDialog(*doc()).m_foodName, CString("K\xe4se 1oz"));
    QCOMPARE(editItems().first(), QString("&Undo Add Beef 3oz\tCtrl+Z"));
}

void TestMainFrameLogAgain::logAgainPricesOrGreys_data()
{
    QTest::addColumn<QString>("food");
    QTest::addColumn<double>("servings");
    QTest::addColumn<double>("grams");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("added"); // the new entry's grams; -1: none is added
    QTest::newRow("in the table: its price") << "Beef 3oz" << 2.0 << 99.0 << true << 45.0;
    QTest::newRow("no longer in the table: the entry's") << "Gone" << 2.0 << 30.0 << true << 30.0;
    QTest::newRow("no longer in the table, no protein") << "Gone" << 2.0 << 0.0 << true << -1.0;
    QTest::newRow("the most servings the dialog takes") << "Beef 3oz" << 9999.0 << 1.0 << true << 9999 * 22.5;
    QTest::newRow("more servings than the dialog takes") << "Beef 3oz" << 10000.0 << 1.0 << false << -1.0;
    QTest::newRow("no servings") << "Beef 3oz" << 0.0 << 0.0 << false << -1.0;
    QTest::newRow("negative servings") << "Beef 3oz" << -1.0 << -22.5 << false << -1.0;
    QTest::newRow("servings not a number") << "Beef 3oz" << std::nan("") << 1.0 << false << -1.0;
}

// An entry a file held may be of a food the table no longer has, or of
// servings no dialog gives.
void TestMainFrameLogAgain::logAgainPricesOrGreys()
{
    QFETCH(QString, food);
    QFETCH(double, servings);
    QFETCH(double, grams);
    QFETCH(bool, enabled);
    QFETCH(double, added);
    doc()->InsertEntry(0, CFoodInfo(food.toStdString(), "Meat", COleDateTime(kNow.m_dt - 2), servings, grams));
    const QStringList items = logAgainItems();
    QCOMPARE(items.size(), 1);
    QCOMPARE(!items.first().endsWith("(grayed)"), enabled);
    doc()->OnLogAgain(0);
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(added < 0 ? 1 : 2));
    if (added >= 0) {
        QCOMPARE(doc()->GetEntries()->GetHead()->GetProteinGrams(), added);
        QCOMPARE(doc()->GetEntries()->GetHead()->GetServings(), servings);
    }
}

// Log Again at Time offers the same intakes; its item opens Food Eaten on the
// food and servings, for another day, and what OK adds is one step to undo.
void TestMainFrameLogAgain::logAgainAtTimeOpensFoodEatenFilledIn()
{
    addEntry("Fish", "Salmon 3oz", "1.5");
    addEntry("Meat", "Beef 3oz", "2");
    QString shown;
    CDialog::setModalDriver([&](CDialog& d) {
        ++m_dialogsShown;
        shown = edit(d, IDC_FOODNAME)->text() + " × " + edit(d, IDC_SERVINGS)->text() + " = "
            + edit(d, IDC_TOTALGRAMS)->text();
        QVERIFY(activate(d.window()));
        QTest::keyClick(d.window()->focusWidget(), Qt::Key_Left, Qt::AltModifier); // yesterday
        pressOk(d);
    });
    QVERIFY(activate(frame()));
    QTest::keyClick(frame(), Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_T);
    QMenu* atTime = frame()->actionFor(ID_INTAKE_LOGAGAIN_AT)->menu();
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(atTime));
    QStringList items;
    for (QAction* action : atTime->actions()) {
        if (action->isVisible())
            items << action->text();
    }
    QCOMPARE(items, (QStringList{"&1 Beef 3oz × 2", "&2 Salmon 3oz × 1.50"}));
    QTest::keyClick(atTime, Qt::Key_2);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    CDialog::setModalDriver({});

    QCOMPARE(m_dialogsShown, 1);
    QCOMPARE(shown, QString("Salmon 3oz × 1.5 = 29.85"));
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(3));
    const CFoodInfo* added = doc()->GetEntries()->GetHead();
    QCOMPARE(added->GetFoodName(), CString("Salmon 3oz"));
    QCOMPARE(added->GetServings(), 1.5);
    QCOMPARE(added->GetProteinGrams(), 29.85);
    QCOMPARE(added->GetDate().m_dt, COleDateTime(2026, 12, 21, 14, 30, 0).m_dt);
    QCOMPARE(editItems().first(), QString("&Undo Add Salmon 3oz\tCtrl+Z"));
    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc()->GetEntries()->GetCount(), std::size_t(2));
}

int main(int argc, char* argv[]) { return runMainFrameTest<TestMainFrameLogAgain>(argc, argv); }
#include "tst_mainframelogagain.moc"

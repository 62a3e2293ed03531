// The main window's list: its model through every change, its column widths
// and the tool tips of cells cut off.
#include "tests/app/MainFrameTest.h"

#include "platform/ui/DesignScale.h"
#include "res/resource.h"
#include "view/IntakeListModel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolTip>

#include <csignal>

class TestMainFrameList : public MainFrameTest {
    Q_OBJECT
private slots:
    void listKeepsTheModelRules();
    void columnsKeepTheirWidths();
    void cutOffCellShowsWholeText_data();
    void cutOffCellShowsWholeText();
};

// Through every change the list sees, its model keeps Qt's rules: the tester
// checks each signal against what the model answers before and after, and
// ends the test program at the first rule broken.
void TestMainFrameList::listKeepsTheModelRules()
{
    IntakeListModel* model = view()->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QCOMPARE(model->rowCount(), 3);

    addEntry("Meat", "Beef 3oz", "2");
    addEntry("Fish", "Salmon 3oz", "1");
    addEntry("Dairy", "Milk 1 cup", "1");
    QCOMPARE(column(0).mid(0, 3), (QStringList{"Beef 3oz", "Salmon 3oz", "Milk 1 cup"}));

    // The middle entry edited, then deleted, through the list.
    QTableView* list = view()->listControl();
    const QPoint middle = list->visualRect(model->index(1, 0)).center();
    for (const QString servings : {"3", "0"}) {
        CDialog::setModalDriver([&](CDialog& d) {
            ++m_dialogsShown;
            typeServings(d, servings);
            pressOk(d);
        });
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, middle);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, middle);
        if (servings == "3")
            QCOMPARE(row(1).mid(3), (QStringList{"3", "59.70"}));
    }
    QCOMPARE(m_dialogsShown, 2);
    QCOMPARE(column(0).mid(0, 2), (QStringList{"Beef 3oz", "Milk 1 cup"}));
    QCOMPARE(model->rowCount(), 5);

    // A new budget changes the summary rows only.
    CDialog::setModalDriver([&](CDialog& d) {
        edit(d, IDC_NEWBUDGET)->setText("900");
        QTest::keyClick(edit(d, IDC_NEWBUDGET), Qt::Key_Return);
    });
    keyToWindow(Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(row(3), (QStringList{"", "", "", "Protein Left", "846.90"}));

    const QString path = m_dir.filePath("model.upf");
    m_fileAnswers << path;
    keyToWindow(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(frame()->windowTitle(), QString("model.upf - Voskel"));

    // File New clears the list; File Open fills it with another log (the new
    // log counts as changed: its save prompt is answered No).
    keyToWindow(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(row(1), (QStringList{"", "", "", "Protein Left", "700"}));
    m_fileAnswers << path;
    keyToWindow(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_messages, QStringList{"Save changes to Untitled?"});
    QCOMPARE(frame()->windowTitle(), QString("model.upf - Voskel"));
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(column(0).mid(0, 2), (QStringList{"Beef 3oz", "Milk 1 cup"}));
}

void TestMainFrameList::columnsKeepTheirWidths()
{
    // The design's widths in pixels, in proportion to the list's font.
    const DesignScale scale = DesignScale::forFont(view()->listControl()->font());
    QList<int> widths;
    for (int designed : {200, 150, 150, 100, 150})
        widths << scale.width(designed);
    const auto sections = [this] {
        QList<int> sizes;
        for (int c = 0; c < IntakeListModel::ColumnCount; ++c)
            sizes << view()->listControl()->horizontalHeader()->sectionSize(c);
        return sizes;
    };
    QCOMPARE(sections(), widths);
    const QSize before = frame()->size();
    for (const QSize size : {QSize(1600, 600), QSize(300, 200)}) {
        frame()->resize(size);
        QTRY_COMPARE(view()->listControl()->width() > 750, size.width() > 750);
        QCOMPARE(sections(), widths);
    }
    frame()->resize(before);
    // A column the user widened gets its width back with the next log.
    view()->listControl()->horizontalHeader()->resizeSection(4, 400);
    m_app->OnFileNew();
    QCOMPARE(sections(), widths);
}

void TestMainFrameList::cutOffCellShowsWholeText_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cutOff");
    QTest::newRow("name fits") << 0 << 0 << 200 << false;
    QTest::newRow("name cut off") << 0 << 0 << 30 << true;
    QTest::newRow("latin-1 name cut off") << 1 << 0 << 30 << true;
    QTest::newRow("date cut off") << 0 << 2 << 40 << true;
    QTest::newRow("servings fit") << 0 << 3 << 100 << false;
    QTest::newRow("summary label cut off") << 2 << 3 << 20 << true;
    QTest::newRow("empty cell") << 2 << 0 << 5 << false;
}

// A cell too narrow for its text shows the whole text as its tool tip; one
// that shows all of it has none.
void TestMainFrameList::cutOffCellShowsWholeText()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, width);
    QFETCH(bool, cutOff);
    addEntry("Meat", "Beef 3oz", "2");
    addEntry(QStringLiteral(u"K\u00e4serei"), QStringLiteral(u"K\u00e4se 1oz"), "1");
    QTableView* list = view()->listControl();
    list->horizontalHeader()->resizeSection(column, width);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    const QModelIndex index = view()->model()->index(row, column);
    const QPoint at = list->visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    if (cutOff) {
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), view()->model()->text(row, column));
    } else {
        QVERIFY(!QToolTip::isVisible());
    }
    QToolTip::hideText();
}

int main(int argc, char* argv[]) { return runMainFrameTest<TestMainFrameList>(argc, argv); }
#include "tst_mainframelist.moc"

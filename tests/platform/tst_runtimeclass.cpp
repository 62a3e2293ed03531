/*
 * Checks the registry of run-time class records: finding a record by name, refusing bad
 * registrations and creating objects through a record. initTestCase registers the test classes
 * first, and the lookups in the other tests rely on that. The registry is reached through static
 * functions, so its contents carry over from test to test, and a refused registration has to leave
 * them as they were.
 */
#include "Suites.h"
#include "TestObjects.h"
#include "platform/core/Object.h"

#include <QTest>
#include <stdexcept>
#include <string_view>

namespace {
std::unique_ptr<CObject> createNothing() { return nullptr; }
} // namespace

class TestRuntimeClass : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void findsByExactName_data();
    void findsByExactName();
    void registeringAgainIsHarmless();
    void anotherRecordUnderATakenName();
    void recordsWithoutName();
    void createsObjects();
};

void TestRuntimeClass::initTestCase() { registerTestClasses(); }

void TestRuntimeClass::findsByExactName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("found");

    QTest::newRow("CTestItem") << QByteArray("CTestItem") << true;
    QTest::newRow("COtherItem") << QByteArray("COtherItem") << true;
    QTest::newRow("other case") << QByteArray("ctestitem") << false;
    QTest::newRow("prefix") << QByteArray("CTestIte") << false;
    QTest::newRow("trailing space") << QByteArray("CTestItem ") << false;
    // The length 10 takes in the NUL after the nine letters, so a lookup that stopped at the first
    // NUL would wrongly match.
    QTest::newRow("trailing NUL") << QByteArray("CTestItem\0", 10) << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("never registered") << QByteArray("CUnknown") << false;
}

void TestRuntimeClass::findsByExactName()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, found);
    // Built from pointer and size: a view of the pointer alone would end at the NUL and turn that
    // row into a match.
    const CRuntimeClass* record = CRuntimeClass::Find(std::string_view(name.constData(), std::size_t(name.size())));
    QCOMPARE(record != nullptr, found);
    if (found)
        QCOMPARE(QByteArray(record->m_lpszClassName), name);
}

void TestRuntimeClass::registeringAgainIsHarmless()
{
    registerTestClasses();
    CRuntimeClass::Register(&CTestItem::classCTestItem);
    QCOMPARE(CRuntimeClass::Find("CTestItem"), &CTestItem::classCTestItem);
}

void TestRuntimeClass::anotherRecordUnderATakenName()
{
    // Static because Find hands out the addresses of records, so a record given to Register should
    // outlive the test.
    static const CRuntimeClass impostor{"CTestItem", 2, &createNothing};
    QVERIFY_THROWS_EXCEPTION(std::logic_error, CRuntimeClass::Register(&impostor));
    // The refused record has not taken the name over: the address is still that of the first one.
    QCOMPARE(CRuntimeClass::Find("CTestItem"), &CTestItem::classCTestItem);
}

void TestRuntimeClass::recordsWithoutName()
{
    static const CRuntimeClass nameless{nullptr, 1, &createNothing};
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, CRuntimeClass::Register(nullptr));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, CRuntimeClass::Register(&nameless));
}

void TestRuntimeClass::createsObjects()
{
    const std::unique_ptr<CObject> made = CTestItem::classCTestItem.CreateObject();
    QVERIFY(made);
    QCOMPARE(made->GetRuntimeClass(), &CTestItem::classCTestItem);
    // The cast relies on the comparison above, which leaves the test if the object is of another
    // class.
    QCOMPARE(static_cast<CTestItem*>(made.get())->m_value, 0u);
    // This record reports that it cannot create an object by a null pointer, not by an exception.
    QVERIFY(!classCNoFactory.CreateObject());
}

std::unique_ptr<QObject> makeRuntimeClassTest() { return std::make_unique<TestRuntimeClass>(); }

#include "tst_runtimeclass.moc"

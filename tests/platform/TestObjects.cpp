/*
 * Gives the two test classes their class records, factories and field serialization; a factory
 * makes an empty object, which Serialize then fills.
 */
#include "TestObjects.h"

namespace {
std::unique_ptr<CObject> createTestItem() { return std::make_unique<CTestItem>(); }
std::unique_ptr<CObject> createOtherItem() { return std::make_unique<COtherItem>(); }
} // namespace

const CRuntimeClass CTestItem::classCTestItem{"CTestItem", 1, &createTestItem};
const CRuntimeClass COtherItem::classCOtherItem{"COtherItem", 3, &createOtherItem};
const CRuntimeClass classCNoFactory{"CNoFactory", 1, nullptr};

void CTestItem::Serialize(CArchive& ar)
{
    // Both directions must name the fields in the same order, because the bytes hold no field
    // names.
    if (ar.IsStoring())
        ar << m_value << m_text;
    else
        ar >> m_value >> m_text;
}

void COtherItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_amount;
    else
        ar >> m_amount;
}

void registerTestClasses()
{
    CRuntimeClass::Register(&CTestItem::classCTestItem);
    CRuntimeClass::Register(&COtherItem::classCOtherItem);
    CRuntimeClass::Register(&classCNoFactory);
}

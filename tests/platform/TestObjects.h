#pragma once
#include "platform/core/Archive.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <memory>

// Small serializable classes for exercising the archive's object tags
// without the program's own classes. "CTestItem" has nine letters, like the
// log's entry class, so its class description has the same shape.
class CTestItem : public CObject {
public:
    CTestItem() = default;
    CTestItem(std::uint32_t value, CString text) : m_value(value), m_text(std::move(text)) {}
    const CRuntimeClass* GetRuntimeClass() const override { return &classCTestItem; }
    void Serialize(CArchive& ar) override;

    static const CRuntimeClass classCTestItem; // schema 1

    std::uint32_t m_value = 0;
    CString m_text;
};

class COtherItem : public CObject {
public:
    COtherItem() = default;
    explicit COtherItem(double amount) : m_amount(amount) {}
    const CRuntimeClass* GetRuntimeClass() const override { return &classCOtherItem; }
    void Serialize(CArchive& ar) override;

    static const CRuntimeClass classCOtherItem; // schema 3

    double m_amount = 0.0;
};

// Registered, but with no factory: reading one must fail cleanly.
extern const CRuntimeClass classCNoFactory;

// Registers the three records above (harmless to repeat).
void registerTestClasses();

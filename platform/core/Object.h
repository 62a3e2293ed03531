#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

class CArchive;
class CObject;

// The run-time class record of a serializable class: its name, schema number
// and factory. Records are registered at start-up so that an archive being
// read can create objects from the class name it holds.
struct CRuntimeClass {
    const char* m_lpszClassName;
    std::uint16_t m_wSchema;
    std::unique_ptr<CObject> (*m_pfnCreateObject)();

    // Null when the class has no factory.
    std::unique_ptr<CObject> CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

    // Registration table, looked up by exact class name. Registering the same
    // record again is harmless; another record under a taken name is refused
    // with std::logic_error.
    static void Register(const CRuntimeClass* record);
    static const CRuntimeClass* Find(std::string_view className);
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const = 0;
    virtual void Serialize(CArchive& ar) = 0;
};

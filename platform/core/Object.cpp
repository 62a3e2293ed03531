#include "platform/core/Object.h"

#include <map>
#include <stdexcept>
#include <string>

namespace {

std::map<std::string, const CRuntimeClass*, std::less<>>& registry()
{
    static std::map<std::string, const CRuntimeClass*, std::less<>> table;
    return table;
}

} // namespace

void CRuntimeClass::Register(const CRuntimeClass* record)
{
    if (!record || !record->m_lpszClassName)
        throw std::invalid_argument("CRuntimeClass::Register: a record needs a class name");
    auto& table = registry();
    const auto [it, inserted] = table.emplace(record->m_lpszClassName, record);
    // Two records under one name would make reading depend on start-up order.
    if (!inserted && it->second != record)
        throw std::logic_error(std::string("CRuntimeClass::Register: another class is already named ")
                               + record->m_lpszClassName);
}

const CRuntimeClass* CRuntimeClass::Find(std::string_view className)
{
    const auto& table = registry();
    const auto it = table.find(className);
    return it == table.end() ? nullptr : it->second;
}

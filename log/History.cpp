// A history's records: where their lines and texts stand, how they are
// added and copied, and how records are told apart and put in order.
#include "log/History.h"
#include "log/HistoryDetail.h"

#include <cmath>
#include <cstdint>
#include <string>

using namespace historydetail;

namespace {

// IEEE total order of the bits (-0.0 before 0.0); NaNs go after every number.
bool dayBefore(double a, double b)
{
    const bool nanA = std::isnan(a);
    const bool nanB = std::isnan(b);
    if (nanA != nanB)
        return nanB;
    const auto key = [](double value) {
        const std::uint64_t bits = bitsOf(value);
        return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
    };
    return key(a) < key(b);
}

} // namespace

// ---- records

COleDateTime HistoryRecord::date() const
{
    COleDateTime date(dayCount);
    date.SetStatus(static_cast<COleDateTime::DateTimeStatus>(dateStatus));
    return date;
}

CFoodInfo HistoryRecord::toFoodInfo() const
{
    return CFoodInfo(CString(foodName), CString(foodType), date(), servings, proteinGrams);
}

bool sameRecord(const HistoryRecord& a, const HistoryRecord& b)
{
    return bitsOf(a.dayCount) == bitsOf(b.dayCount) && a.dateStatus == b.dateStatus
        && bitsOf(a.servings) == bitsOf(b.servings) && bitsOf(a.proteinGrams) == bitsOf(b.proteinGrams)
        && a.foodName == b.foodName && a.foodType == b.foodType;
}

HistoryRecord HistoryRecord::of(const CFoodInfo& entry)
{
    const COleDateTime date = entry.GetDate();
    return {entry.SharedFoodType().view(),
            entry.SharedFoodName().view(),
            date.m_dt,
            static_cast<std::uint32_t>(date.GetStatus()),
            entry.GetServings(),
            entry.GetProteinGrams()};
}

bool sameRecord(const CFoodInfo& a, const CFoodInfo& b)
{
    return sameRecord(HistoryRecord::of(a), HistoryRecord::of(b));
}

bool sameEntry(const HistoryRecord& a, const HistoryRecord& b) { return EntryKey(a) == EntryKey(b); }

bool recordBefore(const HistoryRecord& a, const HistoryRecord& b)
{
    if (bitsOf(a.dayCount) != bitsOf(b.dayCount))
        return dayBefore(a.dayCount, b.dayCount);
    if (a.dateStatus != b.dateStatus)
        return a.dateStatus < b.dateStatus;
    if (const int order = a.foodType.compare(b.foodType))
        return order < 0;
    if (const int order = a.foodName.compare(b.foodName))
        return order < 0;
    if (bitsOf(a.servings) != bitsOf(b.servings))
        return numberBefore(a.servings, b.servings);
    return numberBefore(a.proteinGrams, b.proteinGrams);
}

void History::reserve(std::size_t bytes, std::size_t records)
{
    m_bytes.reserve(bytes);
    m_records.reserve(records);
}

void History::append(const CFoodInfo& entry)
{
    const CString& foodType = entry.GetFoodType();
    const CString& foodName = entry.GetFoodName();
    const COleDateTime date = entry.GetDate();
    // Beyond the bytes a history can hold nothing is added.
    offsetOf(m_bytes.size() + 3 * (foodType.size() + foodName.size()) + 160);
    Stored stored{};
    stored.line = offsetOf(m_bytes.size());
    stored.dayCount = date.m_dt;
    stored.dateStatus = static_cast<std::uint32_t>(date.GetStatus());
    stored.servings = entry.GetServings();
    stored.proteinGrams = entry.GetProteinGrams();
    stored.foodTypeLength = offsetOf(foodType.size());
    stored.foodNameLength = offsetOf(foodName.size());

    const auto [typeAt, nameAt] = appendEntryLine(m_bytes, entry);
    stored.lineLength = offsetOf(m_bytes.size() - stored.line);
    // A text whose quotes were doubled is kept once more as it is.
    stored.foodType = offsetOf(typeAt == std::string::npos ? m_bytes.size() : typeAt);
    if (typeAt == std::string::npos)
        m_bytes += foodType;
    stored.foodName = offsetOf(nameAt == std::string::npos ? m_bytes.size() : nameAt);
    if (nameAt == std::string::npos)
        m_bytes += foodName;
    m_records.push_back(stored);
}

void History::appendCopy(const History& from, std::size_t index) { m_records.push_back(copyBytes(from, index)); }

History::Stored History::copyBytes(const History& from, std::size_t index)
{
    const Stored& source = from.m_records[index];
    // Beyond the bytes a history can hold nothing is added.
    offsetOf(m_bytes.size() + source.lineLength + source.foodTypeLength + source.foodNameLength);
    Stored copy = source;
    copy.line = offsetOf(m_bytes.size());
    m_bytes.append(from.m_bytes, source.line, source.lineLength);
    const auto place = [&](Offset offset, Offset length) {
        if (offset >= source.line && std::size_t{offset} + length <= std::size_t{source.line} + source.lineLength)
            return offsetOf(std::size_t{copy.line} + (offset - source.line));
        const std::size_t at = m_bytes.size();
        m_bytes.append(from.m_bytes, offset, length);
        return offsetOf(at);
    };
    copy.foodType = place(source.foodType, source.foodTypeLength);
    copy.foodName = place(source.foodName, source.foodNameLength);
    return copy;
}

HistoryRecord History::operator[](std::size_t index) const { return recordAt(m_records[index]); }

HistoryRecord History::recordAt(const Stored& stored) const
{
    const std::string_view bytes = m_bytes;
    return {bytes.substr(stored.foodType, stored.foodTypeLength),
            bytes.substr(stored.foodName, stored.foodNameLength),
            stored.dayCount,
            stored.dateStatus,
            stored.servings,
            stored.proteinGrams};
}

std::string_view History::line(std::size_t index) const
{
    const Stored& stored = m_records[index];
    return std::string_view(m_bytes).substr(stored.line, stored.lineLength);
}

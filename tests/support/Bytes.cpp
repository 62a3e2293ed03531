/*
 * Turns test literals and archive contents into raw bytes, and compares values by bit pattern so
 * that NaN and signed zero cannot hide a difference.
 */
#include "tests/support/Bytes.h"

#include <bit>
#include <cstring>

QByteArray hex(const char* digits) { return QByteArray::fromHex(digits); }

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    // The cast keeps the low eight bits, so 255 and -1 both give FF.
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

QByteArray bytes(const CArchive& ar)
{
    const auto& out = ar.buffer();
    // This constructor copies, so the result stays valid after the archive goes.
    return QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size()));
}

QByteArray doubleBytes(double value)
{
    QByteArray out(8, 0);
    std::memcpy(out.data(), &value, 8);
    return out;
}

const std::uint8_t* data(const QByteArray& input) { return reinterpret_cast<const std::uint8_t*>(input.constData()); }

bool sameBits(double a, double b) { return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b); }

COleDateTime withStatus(double dayCount, std::uint32_t status)
{
    COleDateTime date(dayCount);
    // Set last, so that it replaces the status the constructor left.
    date.SetStatus(COleDateTime::DateTimeStatus(status));
    return date;
}

bool sameDate(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetStatus() == b.GetStatus() && std::memcmp(&a.m_dt, &b.m_dt, sizeof a.m_dt) == 0;
}

#include "foodtable/FoodTableInternal.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {
FILE* traceStream = nullptr; // null: standard output
int batchDepth = 0;
// While a batch is open the lines gather here, and leave a block at a time.
constexpr std::size_t kBatchBlock = 64 * 1024;
char batchBlock[kBatchBlock];
std::size_t batchLength = 0;

// To the stream set now.
void writeToStream(const char* bytes, std::size_t size)
{
    if (size != 0)
        std::fwrite(bytes, 1, size, traceStream != nullptr ? traceStream : stdout);
}

void writeBatchBlock()
{
    writeToStream(batchBlock, batchLength);
    batchLength = 0;
}
} // namespace

void setFoodTableTrace(FILE* stream) { traceStream = stream; }

void writeTrace(const char* bytes, std::size_t size)
{
    if (batchDepth == 0) {
        writeToStream(bytes, size);
        return;
    }
    if (size > kBatchBlock - batchLength) {
        writeBatchBlock();
        if (size > kBatchBlock) {
            writeToStream(bytes, size);
            return;
        }
    }
    std::memcpy(batchBlock + batchLength, bytes, size);
    batchLength += size;
}

void traceFormat(const char* format, ...)
{
    char line[512];
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (length < 0)
        return;
    if (static_cast<std::size_t>(length) < sizeof line) {
        writeTrace(line, static_cast<std::size_t>(length));
        return;
    }
    std::string longLine(static_cast<std::size_t>(length) + 1, '\0');
    va_start(arguments, format);
    std::vsnprintf(longLine.data(), longLine.size(), format, arguments);
    va_end(arguments);
    writeTrace(longLine.data(), static_cast<std::size_t>(length));
}

void traceText(const char* text) { writeTrace(text, std::strlen(text)); }

void beginFoodTableTraceBatch() { ++batchDepth; }

void endFoodTableTraceBatch()
{
    if (batchDepth == 0 || --batchDepth > 0)
        return;
    writeBatchBlock();
}

namespace {
// The six fraction digits of a value below a million million, from its exact
// binary value (mantissa / 2^shift) scaled by a million and rounded half to
// even, as to_chars rounds it: a table of a thousand foods prints every one
// of them, and to_chars's general path costs several times as much. False for
// anything larger, infinite or not a number.
bool writeSixFractionDigits(double value, char* out, char*& end)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e12)
        return false;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    // value = ±mantissa / 2^shift; a subnormal has no implicit leading bit.
    const std::uint64_t mantissa = biasedExponent == 0 ? fraction : fraction | (std::uint64_t(1) << 52);
    const int shift = biasedExponent == 0 ? 1074 : 1075 - biasedExponent;
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * 1000000u; // below 2^73
    std::uint64_t millionths = 0;
    if (shift <= 0) {
        millionths = static_cast<std::uint64_t>(scaled << -shift); // below 10^18
    } else if (shift < 100) {
        const unsigned __int128 whole = scaled >> shift;
        const unsigned __int128 rest = scaled - (whole << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        millionths = static_cast<std::uint64_t>(whole);
        if (rest > half || (rest == half && (millionths & 1) != 0))
            ++millionths;
    } // else less than half a millionth: 0
    char* p = out;
    if (std::signbit(value))
        *p++ = '-';
    p = std::to_chars(p, p + 20, millionths / 1000000).ptr;
    *p++ = '.';
    std::uint64_t digits = millionths % 1000000;
    for (int i = 5; i >= 0; --i) {
        p[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    end = p + 6;
    return true;
}
} // namespace

GramsText gramsText(double grams)
{
    GramsText result;
    char* end = nullptr;
    if (!writeSixFractionDigits(grams, result.text, end)) {
        const auto written
            = std::to_chars(result.text, result.text + sizeof result.text - 1, grams, std::chars_format::fixed, 6);
        end = written.ec == std::errc() ? written.ptr : result.text;
    }
    *end = '\0';
    return result;
}

bool foodTextEquals(const char* field, const char* text)
{
    if (text == nullptr)
        return false;
    for (int i = 0; i < kFoodTextSize; ++i) {
        if (field[i] != text[i])
            return false;
        if (field[i] == '\0')
            return true;
    }
    // A field filled to the last byte holds 20 characters without terminator.
    return text[kFoodTextSize] == '\0';
}

void copyFoodText(char* field, const char* source)
{
    const size_t length = strnlen(source, kFoodTextSize - 1);
    std::memcpy(field, source, length);
    field[length] = '\0';
}

FNNode* newFoodNode(const FoodRecord& record)
{
    auto* food = static_cast<FNNode*>(std::malloc(sizeof(FNNode)));
    if (food == nullptr)
        return nullptr;
    copyFoodText(food->fname, record.fname);
    food->pgrams = record.pgrams;
    food->next = nullptr;
    return food;
}

FTNode* newTypeNode(const FoodRecord& record)
{
    auto* type = static_cast<FTNode*>(std::malloc(sizeof(FTNode)));
    if (type == nullptr)
        return nullptr;
    type->fnlist = newFoodNode(record);
    if (type->fnlist == nullptr) {
        std::free(type);
        return nullptr;
    }
    copyFoodText(type->ftype, record.ftype);
    type->next = nullptr;
    return type;
}

void freeTypeList(FTNode* node)
{
    while (node != nullptr) {
        FNNode* food = node->fnlist;
        while (food != nullptr) {
            FNNode* nextFood = food->next;
            std::free(food);
            food = nextFood;
        }
        FTNode* nextType = node->next;
        std::free(node);
        node = nextType;
    }
}

namespace {
// One trace line, put together in a buffer and written with one call.
class TraceLine {
public:
    TraceLine& operator<<(std::string_view text)
    {
        const std::size_t length = std::min(text.size(), sizeof m_text - m_length);
        std::memcpy(m_text + m_length, text.data(), length);
        m_length += length;
        return *this;
    }
    TraceLine& hex(uintptr_t value)
    {
        char digits[2 * sizeof value];
        const int count = value == 0 ? 1 : (std::bit_width(value) + 3) / 4;
        for (int i = count - 1; i >= 0; --i, value >>= 4)
            digits[i] = "0123456789abcdef"[value & 0xF];
        return *this << std::string_view(digits, static_cast<std::size_t>(count));
    }
    ~TraceLine() { writeTrace(m_text, m_length); }

private:
    char m_text[512];
    std::size_t m_length = 0;
};
} // namespace

void traceAddressLine(const char* prefix, const void* address)
{
    TraceLine line;
    line << prefix;
    line.hex(traceAddress(address)) << " \n";
}

void traceLookupFTNodeMatch(const FTNode* node) { traceAddressLine("parser: lookupFTNode() returns node ->: ", node); }

void traceCreateList(const FNNode* food)
{
    TraceLine() << "createList:FN:" << std::string_view(food->fname, strnlen(food->fname, kFoodTextSize))
                << " PGrams:" << gramsText(food->pgrams).text << "\n";
}

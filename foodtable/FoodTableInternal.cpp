#include "foodtable/FoodTableInternal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/types.h>

namespace {
FILE* traceStream = nullptr; // null: standard output
FILE* batchStream = nullptr; // while a batch is open: gathers the lines
int batchDepth = 0;

FILE* targetTrace() { return traceStream != nullptr ? traceStream : stdout; }

// The batch stream's buffer is handed on whole, to the stream set now.
ssize_t writeBatchBlock(void*, const char* bytes, size_t size)
{
    const size_t written = std::fwrite(bytes, 1, size, targetTrace());
    return written == 0 && size != 0 ? -1 : static_cast<ssize_t>(written);
}
} // namespace

void setFoodTableTrace(FILE* stream) { traceStream = stream; }

FILE* foodTableTrace() { return batchStream != nullptr ? batchStream : targetTrace(); }

void beginFoodTableTraceBatch()
{
    if (batchDepth++ > 0)
        return;
    const cookie_io_functions_t io{nullptr, writeBatchBlock, nullptr, nullptr};
    batchStream = fopencookie(nullptr, "w", io);
}

void endFoodTableTraceBatch()
{
    if (batchDepth == 0 || --batchDepth > 0 || batchStream == nullptr)
        return;
    FILE* batch = batchStream;
    batchStream = nullptr;
    std::fclose(batch);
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
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;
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
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, 16);
        return *this << std::string_view(digits, ec == std::errc() ? static_cast<std::size_t>(end - digits) : 0);
    }
    ~TraceLine() { std::fwrite(m_text, 1, m_length, foodTableTrace()); }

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

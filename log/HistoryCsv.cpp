// A history's file: its lines read from CSV bytes and written back as them.
#include "log/History.h"
#include "log/HistoryDetail.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace historydetail;

namespace {

constexpr std::string_view kFieldNames[]
    = {"Date", "Food Type", "Food Name", "Servings", "Protein Grams", "Day Count", "Date Status"};
constexpr std::size_t kFieldCount = History::kFieldCount;
static_assert(std::size(kFieldNames) == kFieldCount);
enum Field { kDate, kFoodType, kFoodName, kServings, kProteinGrams, kDayCount, kDateStatus };

// The NaN that arithmetic makes, written plainly as "nan"; any other NaN
// carries its bits.
constexpr std::uint64_t kPlainNaN = 0x7FF8000000000000;

// ---- writing

void appendNumber(std::string& out, double value)
{
    const std::uint64_t bits = bitsOf(value);
    if (std::isnan(value)) {
        if (bits == kPlainNaN) {
            out += "nan";
            return;
        }
        static constexpr char kHex[] = "0123456789abcdef";
        out += "nan(0x";
        for (int shift = 60; shift >= 0; shift -= 4)
            out += kHex[(bits >> shift) & 0xF];
        out += ')';
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    out.append(text, written.ptr);
}

// YYYY-MM-DDTHH:MM:SS as the date shows itself (to the second), or nothing
// for a date that shows none (not valid, not a number, beyond the years 100
// to 9999).
constexpr std::size_t kDateLength = 19;
std::size_t formatDate(char (&text)[kDateLength], double dayCount, std::uint32_t status)
{
    COleDateTime date(dayCount);
    date.SetStatus(static_cast<COleDateTime::DateTimeStatus>(status));
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!date.GetDateTime(year, month, day, hour, minute, second))
        return 0;
    const auto put = [&text](std::size_t at, int value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    put(0, year, 4);
    text[4] = '-';
    put(5, month, 2);
    text[7] = '-';
    put(8, day, 2);
    text[10] = 'T';
    put(11, hour, 2);
    text[13] = ':';
    put(14, minute, 2);
    text[16] = ':';
    put(17, second, 2);
    return kDateLength;
}

void appendDate(std::string& out, double dayCount, std::uint32_t status)
{
    char text[kDateLength];
    out.append(text, formatDate(text, dayCount, status));
}

// Whether a text goes into the file behind an apostrophe: one that begins as
// a formula does (a spreadsheet would run it), and one that begins with an
// apostrophe before such a byte or another apostrophe, so that reading takes
// exactly one apostrophe off again. Any other text that begins with one (an
// older history's "'Nduja") stands as it is.
constexpr bool formulaByte(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r'; }
// A field whose first byte, an apostrophe, writing put there.
bool stripsApostrophe(std::string_view field)
{
    return field.size() > 1 && field[0] == '\'' && (formulaByte(field[1]) || field[1] == '\'');
}
bool startsAsFormula(std::string_view text)
{
    return !text.empty() && (formulaByte(text[0]) || stripsApostrophe(text));
}

// Appends a text field, quoted where RFC 4180 needs it and behind an
// apostrophe where a spreadsheet would take it for a formula (then always
// quoted, so that the spreadsheet shows it as text). Returns where the text's
// own bytes stand in `out`, or npos when quotes inside it were doubled.
std::size_t appendText(std::string& out, std::string_view text)
{
    const bool formula = startsAsFormula(text);
    const auto needsQuotes = [](std::string_view bytes) {
        for (const char c : bytes) {
            if (c == ',' || c == '"' || c == '\r' || c == '\n')
                return true;
        }
        return false;
    };
    if (!formula && !needsQuotes(text)) {
        const std::size_t at = out.size();
        out += text;
        return at;
    }
    out += formula ? "\"'" : "\"";
    std::size_t at = out.size();
    if (text.find('"') == std::string_view::npos) {
        out += text;
    } else {
        at = std::string::npos;
        for (const char c : text) {
            if (c == '"')
                out += '"';
            out += c;
        }
    }
    out += '"';
    return at;
}

} // namespace

namespace historydetail {

std::pair<std::size_t, std::size_t> appendEntryLine(std::string& out, const CFoodInfo& entry)
{
    const COleDateTime date = entry.GetDate();
    appendDate(out, date.m_dt, static_cast<std::uint32_t>(date.GetStatus()));
    out += ',';
    const std::size_t typeAt = appendText(out, entry.GetFoodType());
    out += ',';
    const std::size_t nameAt = appendText(out, entry.GetFoodName());
    out += ',';
    appendNumber(out, entry.GetServings());
    out += ',';
    appendNumber(out, entry.GetProteinGrams());
    out += ',';
    appendNumber(out, date.m_dt);
    out += ',';
    char status[12];
    out.append(status, std::to_chars(status, status + sizeof status, static_cast<std::uint32_t>(date.GetStatus())).ptr);
    return {typeAt, nameAt};
}

} // namespace historydetail

namespace {

// ---- reading

// A number of the form -?D+(.D+)?, at most 17 bytes after the sign, whose
// digits make an integer of at most 2^53: both that integer and the power of
// ten (at most 10^15) are doubles exactly, so their quotient is the correctly
// rounded value, as from_chars gives it. False (and nothing read) otherwise.
bool readShortDecimal(std::string_view text, double& value)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = !text.empty() && text[0] == '-';
    // More bytes hold more than 2^53 (but for leading zeros, which
    // from_chars reads as well).
    if (text.size() - (negative ? 1 : 0) > 17)
        return false;
    const char* at = text.data() + (negative ? 1 : 0);
    const char* const end = text.data() + text.size();
    std::uint64_t digits = 0;
    const char* const wholeBegin = at;
    for (; at < end && static_cast<unsigned>(*at - '0') <= 9; ++at)
        digits = digits * 10 + static_cast<unsigned>(*at - '0');
    if (at == wholeBegin)
        return false;
    std::size_t decimals = 0;
    if (at < end && *at == '.') {
        const char* const fractionBegin = ++at;
        for (; at < end && static_cast<unsigned>(*at - '0') <= 9; ++at)
            digits = digits * 10 + static_cast<unsigned>(*at - '0');
        decimals = static_cast<std::size_t>(at - fractionBegin);
        if (decimals == 0)
            return false;
    }
    if (at != end || digits > (std::uint64_t{1} << 53))
        return false;
    const double quotient = static_cast<double>(digits) / kPowers[decimals];
    value = negative ? -quotient : quotient;
    return true;
}

bool readNumber(std::string_view text, double& value)
{
    if (readShortDecimal(text, value))
        return true;
    // A plain decimal number begins with a digit or a point, after a minus:
    // from_chars would also take "infinity", "NAN" and the like.
    const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    if (first < text.size() && ((text[first] >= '0' && text[first] <= '9') || text[first] == '.')) {
        const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
        return read.ec == std::errc() && read.ptr == text.data() + text.size() && std::isfinite(value);
    }
    if (text == "nan") {
        value = std::bit_cast<double>(kPlainNaN);
        return true;
    }
    if (text == "inf" || text == "-inf") {
        value = text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (text.size() == 23 && text.starts_with("nan(0x") && text.back() == ')') {
        std::uint64_t bits = 0;
        const char* digits = text.data() + 6;
        const auto read = std::from_chars(digits, digits + 16, bits, 16);
        if (read.ec != std::errc() || read.ptr != digits + 16 || !std::isnan(std::bit_cast<double>(bits)))
            return false;
        value = std::bit_cast<double>(bits);
        return true;
    }
    return false;
}

bool readStatus(std::string_view text, std::uint32_t& status)
{
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return false;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), status);
    return read.ec == std::errc() && read.ptr == text.data() + text.size();
}

// The day that the date part (the first ten bytes) of a date text shows, as
// COleDateTime makes it from those parts, kept for the next line: the lines
// of one day follow each other in a history.
class DayOfText {
public:
    // False when the parts make no valid date. `date` holds ten bytes.
    bool find(std::string_view date, double& day)
    {
        if (!m_known || std::memcmp(date.data(), m_text.data(), m_text.size()) != 0) {
            std::copy(date.begin(), date.end(), m_text.begin());
            const auto number = [&](std::size_t at, std::size_t width) {
                int value = 0;
                for (std::size_t i = at; i < at + width; ++i)
                    value = value * 10 + (date[i] - '0');
                return value;
            };
            const COleDateTime midnight(number(0, 4), number(5, 2), number(8, 2), 0, 0, 0);
            m_valid = midnight.GetStatus() == COleDateTime::valid;
            m_day = midnight.m_dt;
            m_known = true;
        }
        day = m_day;
        return m_valid;
    }

private:
    std::array<char, 10> m_text{};
    bool m_known = false;
    bool m_valid = false;
    double m_day = 0.0;
};

// Whether `text` is the date that appendDate writes for the day count. The
// count's day and second (as COleDateTime takes a count apart: the fraction
// rounded to the second, 86 400 of them being the next day) are held against
// the text's, which is what comparing the text with the one written for the
// count comes to; a count that no text of this form can show is compared
// with its text.
bool dateMatches(std::string_view text, double dayCount, std::uint32_t status, DayOfText& days)
{
    const auto digit = [&](std::size_t at) { return text[at] >= '0' && text[at] <= '9'; };
    const auto number = [&](std::size_t at, std::size_t width) {
        int value = 0;
        for (std::size_t i = at; i < at + width; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    if (status == COleDateTime::valid && text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == 'T'
        && text[13] == ':' && text[16] == ':' && std::isfinite(dayCount) && std::fabs(dayCount) < 1e7) {
        bool digits = true;
        for (const std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
            digits = digits && digit(at);
        double textDay = 0.0;
        const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
        // The text's parts as COleDateTime takes them: a valid date, a time
        // of day within 23:59:59.
        if (digits && hour <= 23 && minute <= 59 && second <= 59 && days.find(text.substr(0, 10), textDay)) {
            const double whole = std::trunc(dayCount);
            auto day = static_cast<std::int64_t>(whole);
            std::int64_t countSecond = std::llround(std::fabs(dayCount - whole) * 86400.0);
            if (countSecond >= 86400) {
                ++day;
                countSecond -= 86400;
            }
            return day == static_cast<std::int64_t>(textDay) && countSecond == hour * 3600 + minute * 60 + second;
        }
    }
    char expected[kDateLength];
    return text == std::string_view(expected, formatDate(expected, dayCount, status));
}

// How many line feeds the text holds.
std::size_t linesIn(std::string_view text)
{
    std::size_t lines = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at))))) {
        ++lines;
        ++at;
    }
    return lines;
}

// A field's text for a message: short, and only printable ASCII.
std::string shown(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < 40; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    if (text.size() > 40)
        out += "...";
    return out;
}

// A field of a record: its text's bytes between [begin, end) of the input,
// inside the quotes when quoted; `doubled` when quotes inside it are doubled.
struct FieldSpan {
    std::size_t begin;
    std::size_t end;
    bool doubled;
};

// The bytes that end or break a plain field.
constexpr auto kSpecial = [] {
    std::array<bool, 256> special{};
    for (const unsigned char c : {',', '"', '\r', '\n'})
        special[c] = true;
    return special;
}();

// The fields of one record: at most kFieldCount, as the reader never takes
// more.
class Fields {
public:
    void clear() { m_count = 0; }
    void push_back(const FieldSpan& field) { m_fields[m_count++] = field; }
    std::size_t size() const { return m_count; }
    const FieldSpan& operator[](std::size_t index) const { return m_fields[index]; }

private:
    std::array<FieldSpan, kFieldCount> m_fields{};
    std::size_t m_count = 0;
};

// The commas, quotes, carriage returns and line feeds of a text, in order,
// found sixteen bytes at a time.
class SpecialBytes {
public:
    SpecialBytes(const char* begin, const char* end) : m_block(begin), m_end(end) { m_mask = maskAt(m_block); }

    // The next of them; null after the last.
    const char* next()
    {
        while (m_mask == 0) {
            if (m_end - m_block <= static_cast<std::ptrdiff_t>(kBlock))
                return nullptr;
            m_block += kBlock;
            m_mask = maskAt(m_block);
        }
        const char* const at = m_block + std::countr_zero(m_mask);
        m_mask &= m_mask - 1;
        return at;
    }

private:
    static constexpr std::size_t kBlock = 16;

    // A bit for each of them among the bytes from `at` (at most kBlock, and
    // none at or beyond the end).
    unsigned maskAt(const char* at) const
    {
#if defined(__SSE2__)
        if (m_end - at >= static_cast<std::ptrdiff_t>(kBlock)) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i found = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'))),
                _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
            return static_cast<unsigned>(_mm_movemask_epi8(found));
        }
#endif
        unsigned mask = 0;
        const auto count = std::min<std::ptrdiff_t>(m_end - at, kBlock);
        for (std::ptrdiff_t i = 0; i < count; ++i)
            mask |= kSpecial[static_cast<unsigned char>(at[i])] ? 1U << i : 0U;
        return mask;
    }

    const char* m_block;
    const char* const m_end;
    unsigned m_mask;
};

// RFC 4180 records, ending in CRLF or LF; empty lines between them are passed
// over. A record holds at most one field more than a history line needs, so
// a line of a million commas costs nothing.
class CsvReader {
public:
    CsvReader(std::string_view text, std::size_t start) : m_text(text), m_pos(start) {}

    bool next(Fields& fields)
    {
        fields.clear();
        while (m_pos < m_text.size() && lineEndAt(m_pos)) {
            m_pos += m_text[m_pos] == '\r' ? 2 : 1;
            ++m_lineNumber;
        }
        if (m_pos >= m_text.size())
            return false;
        m_recordLine = m_lineNumber;
        m_recordBegin = m_pos;
        if (plainLine(fields))
            return true;
        for (;;) {
            if (fields.size() == kFieldCount)
                throw HistoryError(m_recordLine, HistoryError::tooManyFields);
            const bool quoted = m_pos < m_text.size() && m_text[m_pos] == '"';
            fields.push_back(quoted ? quotedField(fields.size() + 1) : plainField(fields.size() + 1));
            if (m_pos < m_text.size() && m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            m_recordEnd = m_pos;
            if (m_pos < m_text.size()) {
                m_pos += m_text[m_pos] == '\r' ? 2 : 1;
                ++m_lineNumber;
            }
            return true;
        }
    }

    // After a record that cannot be read: on at the line after the one it
    // began on.
    void resumeAfterLine()
    {
        const std::size_t newline = m_text.find('\n', m_recordBegin);
        m_pos = newline == std::string_view::npos ? m_text.size() : newline + 1;
        m_lineNumber = m_recordLine + 1;
    }

    std::size_t recordLine() const { return m_recordLine; }
    std::size_t recordBegin() const { return m_recordBegin; }
    std::size_t recordEnd() const { return m_recordEnd; }

private:
    // The usual line, without quotes or stray carriage returns, in one pass;
    // false (and nothing read) for any other, which the field by field
    // reading takes. The commas up to the first quote or carriage return
    // count, so that a line with too many of them before one throws as the
    // field by field reading would.
    bool plainLine(Fields& fields)
    {
        const char* const text = m_text.data();
        const char* const end = text + m_text.size();
        std::size_t fieldBegin = m_pos;
        const auto finish = [&](const char* lineEnd, const char* next) {
            fields.push_back({fieldBegin, static_cast<std::size_t>(lineEnd - text), false});
            m_recordEnd = static_cast<std::size_t>(lineEnd - text);
            m_pos = static_cast<std::size_t>(next - text);
            if (next != lineEnd)
                ++m_lineNumber;
            return true;
        };
        SpecialBytes special(text + m_pos, end);
        for (const char* at; (at = special.next());) {
            switch (*at) {
            case ',':
                if (fields.size() == kFieldCount - 1)
                    throw HistoryError(m_recordLine, HistoryError::tooManyFields);
                fields.push_back({fieldBegin, static_cast<std::size_t>(at - text), false});
                fieldBegin = static_cast<std::size_t>(at - text) + 1;
                break;
            case '\n':
                return finish(at, at + 1);
            case '\r':
                if (at + 1 < end && at[1] == '\n')
                    return finish(at, at + 2);
                fields.clear();
                return false;
            default: // a quote
                fields.clear();
                return false;
            }
        }
        return finish(end, end);
    }

    bool lineEndAt(std::size_t at) const
    {
        return m_text[at] == '\n' || (m_text[at] == '\r' && at + 1 < m_text.size() && m_text[at + 1] == '\n');
    }
    bool fieldEndsAt(std::size_t at) const { return at >= m_text.size() || m_text[at] == ',' || lineEndAt(at); }

    FieldSpan plainField(std::size_t number)
    {
        const std::size_t begin = m_pos;
        for (;;) {
            while (m_pos < m_text.size() && !kSpecial[static_cast<unsigned char>(m_text[m_pos])])
                ++m_pos;
            if (m_pos >= m_text.size())
                break;
            const char c = m_text[m_pos];
            if (c == ',' || c == '\n' || lineEndAt(m_pos))
                break;
            if (c == '"')
                throw HistoryError(m_recordLine, HistoryError::quoteInPlainField, number);
            throw HistoryError(m_recordLine, HistoryError::carriageReturn, number);
        }
        return {begin, m_pos, false};
    }

    FieldSpan quotedField(std::size_t number)
    {
        const std::size_t begin = ++m_pos;
        bool doubled = false;
        for (;;) {
            const std::size_t quote = m_text.find('"', m_pos);
            if (quote == std::string_view::npos)
                throw HistoryError(m_recordLine, HistoryError::unendedQuote, number);
            // Lines inside quotes still count for the lines that follow.
            m_lineNumber
                += static_cast<std::size_t>(std::count(m_text.begin() + static_cast<std::ptrdiff_t>(m_pos),
                                                       m_text.begin() + static_cast<std::ptrdiff_t>(quote), '\n'));
            if (quote + 1 < m_text.size() && m_text[quote + 1] == '"') {
                doubled = true;
                m_pos = quote + 2;
                continue;
            }
            m_pos = quote + 1;
            if (!fieldEndsAt(m_pos))
                throw HistoryError(m_recordLine, HistoryError::textAfterQuote, number);
            return {begin, quote, doubled};
        }
    }

    std::string_view m_text;
    std::size_t m_pos;
    std::size_t m_lineNumber = 1;
    std::size_t m_recordLine = 0;
    std::size_t m_recordBegin = 0;
    std::size_t m_recordEnd = 0;
};

} // namespace

HistoryError::HistoryError(std::size_t line, Fault fault, std::size_t field, std::string text, std::string expected,
                           std::size_t fieldCount)
    : std::runtime_error("damaged history line " + std::to_string(line) + " (fault " + std::to_string(fault)
                         + (field ? ", field " + std::to_string(field) : std::string()) + ")"),
      m_line(line),
      m_fault(fault),
      m_field(field),
      m_text(std::move(text)),
      m_expected(std::move(expected)),
      m_fieldCount(fieldCount)
{
}

// ---- the history

History History::parse(std::string bytes) { return read(std::move(bytes), nullptr); }

History History::parseReadable(std::string bytes, HistorySalvage& salvage) { return read(std::move(bytes), &salvage); }

History History::read(std::string bytes, HistorySalvage* salvage)
{
    if (bytes.size() > kLargestLines)
        throw std::bad_alloc();
    History history;
    history.m_bytes = std::move(bytes);
    const std::string_view text = history.m_bytes;
    CsvReader reader(text, text.starts_with("\xEF\xBB\xBF") ? 3 : 0);
    Fields fields;
    DayOfText days;
    const auto fieldText = [&](const FieldSpan& field) { return text.substr(field.begin, field.end - field.begin); };

    // Texts with doubled quotes are gathered apart and put after the input.
    std::string apart;
    const auto textOf = [&](const FieldSpan& field, Offset& offset, Offset& length) {
        // The apostrophe that writing put before a text is not the text's.
        const std::size_t begin = stripsApostrophe(fieldText(field)) ? field.begin + 1 : field.begin;
        if (!field.doubled) {
            offset = offsetOf(begin);
            length = offsetOf(field.end - begin);
            return;
        }
        const std::size_t start = apart.size();
        for (std::size_t i = begin; i < field.end; ++i) {
            apart += text[i];
            if (text[i] == '"')
                ++i;
        }
        offset = kApart | offsetOf(start);
        length = offsetOf(apart.size() - start);
    };
    const auto recordOf = [&](std::size_t line) {
        if (fields.size() != kFieldCount)
            throw HistoryError(line, HistoryError::wrongFieldCount, 0, {}, {}, fields.size());
        Stored stored{};
        stored.line = offsetOf(reader.recordBegin());
        stored.lineLength = offsetOf(reader.recordEnd() - reader.recordBegin());
        const auto number = [&](Field field) {
            double value = 0.0;
            if (fields[field].doubled || !readNumber(fieldText(fields[field]), value))
                throw HistoryError(line, HistoryError::notANumber, field + 1, shown(fieldText(fields[field])));
            return value;
        };
        stored.servings = number(kServings);
        stored.proteinGrams = number(kProteinGrams);
        stored.dayCount = number(kDayCount);
        const std::string_view status = fieldText(fields[kDateStatus]);
        if (fields[kDateStatus].doubled || !readStatus(status, stored.dateStatus))
            throw HistoryError(line, HistoryError::notAStatus, kDateStatus + 1, shown(status));
        const std::string_view date = fieldText(fields[kDate]);
        if (fields[kDate].doubled || !dateMatches(date, stored.dayCount, stored.dateStatus, days)) {
            std::string expected;
            appendDate(expected, stored.dayCount, stored.dateStatus);
            throw HistoryError(line, HistoryError::wrongDate, kDate + 1, shown(date), expected);
        }
        // The texts last: a line that is not read leaves nothing apart.
        textOf(fields[kFoodType], stored.foodType, stored.foodTypeLength);
        textOf(fields[kFoodName], stored.foodName, stored.foodNameLength);
        return stored;
    };
    // Reading all that can be read: a line that cannot is passed over and
    // reading goes on at the line after the one it began on.
    const auto passOver = [&](const HistoryError& error) {
        if (!salvage)
            throw error;
        if (!salvage->damage)
            salvage->damage = error;
        ++salvage->linesPassedOver;
        reader.resumeAfterLine();
    };

    bool heading = true;
    for (;;) {
        try {
            if (!reader.next(fields))
                break;
            if (heading) {
                heading = false;
                history.m_records.reserve(linesIn(text));
                bool isHeading = fields.size() == kFieldCount;
                for (std::size_t i = 0; isHeading && i < kFieldCount; ++i)
                    isHeading = !fields[i].doubled && fieldText(fields[i]) == kFieldNames[i];
                if (isHeading)
                    continue;
                const HistoryError notHeading(reader.recordLine(), HistoryError::notTheHeading);
                if (!salvage)
                    throw notHeading;
                // A heading lost: the first line may still be an entry's
                // (one that is not counts as the line passed over).
                salvage->damage = notHeading;
            }
            history.m_records.push_back(recordOf(reader.recordLine()));
        } catch (const HistoryError& error) {
            passOver(error);
        }
    }

    if (!apart.empty()) {
        const std::size_t base = history.m_bytes.size();
        offsetOf(base + apart.size());
        history.m_bytes += apart;
        for (Stored& stored : history.m_records) {
            for (Offset* offset : {&stored.foodType, &stored.foodName}) {
                if (*offset & kApart)
                    *offset = offsetOf(base + (*offset & ~kApart));
            }
        }
    }
    return history;
}

void History::write(const std::function<void(std::string_view)>& sink) const
{
    std::string piece;
    piece.reserve(kChunk + 256);
    piece += kHeading;
    piece += "\r\n";
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        piece += line(i);
        piece += "\r\n";
        if (piece.size() >= kChunk) {
            sink(piece);
            piece.clear();
        }
    }
    if (!piece.empty())
        sink(piece);
}

std::string History::bytes() const
{
    std::string out;
    out.reserve(m_bytes.size() + 2 * m_records.size() + kHeading.size() + 2);
    write([&out](std::string_view piece) { out += piece; });
    return out;
}

std::string History::lineOf(const CFoodInfo& entry)
{
    History one;
    one.append(entry);
    return std::string(one.line(0));
}

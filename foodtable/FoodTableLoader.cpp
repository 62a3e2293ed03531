#include "foodtable/FoodTable.h"
#include "foodtable/FoodTableInternal.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <system_error>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

FTNode* headFTlist = nullptr;

namespace {

// The whitespace of C's formatted input, fixed here so the user's locale cannot change it.
bool isWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipWhitespace(const char* p, const char* end)
{
    while (p != end && isWhitespace(*p))
        ++p;
    return p;
}

enum class LineKind { Blank, Record, Malformed };

struct LineOutcome {
    LineKind kind;
    const char* problem; // why a malformed line was skipped
};

LineOutcome malformed(const char* problem) { return {LineKind::Malformed, problem}; }

// A decimal number in the C locale: optional sign, digits with an optional point
// and fraction, optional exponent. No inf, nan or hex.
const char* readGrams(const char* begin, const char* end, double& grams)
{
    const char* p = begin;
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-'))
        ++p;
    const bool startsNumber = p != end && (isDigit(*p) || (*p == '.' && p + 1 != end && isDigit(p[1])));
    if (!startsNumber)
        return "grams is not a number";
    double value = 0.0;
    const auto [stop, ec] = std::from_chars(p, end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        return "grams is out of range";
    if (ec != std::errc() || stop != end)
        return "grams is not a number";
    grams = negative ? -value : value;
    return nullptr;
}

// One line without its line end: [whitespace] type TAB... name TAB [whitespace] grams [whitespace].
LineOutcome readRecordLine(const char* p, const char* end, FoodRecord& record)
{
    p = skipWhitespace(p, end);
    if (p == end)
        return {LineKind::Blank, nullptr};
    if (std::memchr(p, '\0', static_cast<size_t>(end - p)) != nullptr)
        return malformed("line contains a zero byte");

    const char* typeEnd = p;
    while (typeEnd != end && !isWhitespace(*typeEnd))
        ++typeEnd;
    if (typeEnd - p > kFoodTextSize - 1)
        return malformed("type is longer than 19 characters");
    if (skipWhitespace(typeEnd, end) == end)
        return malformed("name is missing");
    if (*typeEnd != '\t')
        return malformed(*typeEnd == ' ' ? "type contains a space" : "type is not followed by a TAB");
    std::memcpy(record.ftype, p, static_cast<size_t>(typeEnd - p));
    record.ftype[typeEnd - p] = '\0';

    p = typeEnd;
    while (p != end && *p == '\t')
        ++p;
    if (p == end)
        return malformed("name is missing");
    const char* nameEnd = p;
    while (nameEnd != end && *nameEnd != '\t')
        ++nameEnd;
    if (nameEnd - p > kFoodTextSize - 1)
        return malformed("name is longer than 19 characters");
    std::memcpy(record.fname, p, static_cast<size_t>(nameEnd - p));
    record.fname[nameEnd - p] = '\0';

    p = skipWhitespace(nameEnd, end);
    if (p == end)
        return malformed("grams is missing");
    const char* gramsEnd = p;
    while (gramsEnd != end && !isWhitespace(*gramsEnd))
        ++gramsEnd;
    if (const char* problem = readGrams(p, gramsEnd, record.pgrams))
        return malformed(problem);
    if (skipWhitespace(gramsEnd, end) != end)
        return malformed("unexpected text after grams");
    return {LineKind::Record, nullptr};
}

// Builds the lists of one load. Records are grouped as the table has always
// grouped them (a run continues only while the type stays the same, and its
// foods go to the first node of that name), but the first node of each name
// and the ends of the lists are remembered so a load stays linear.
class TableBuilder {
public:
    TableBuilder() = default;
    TableBuilder(const TableBuilder&) = delete;
    TableBuilder& operator=(const TableBuilder&) = delete;
    ~TableBuilder() { freeTypeList(m_head); }

    bool start()
    {
        m_head = static_cast<FTNode*>(std::calloc(1, sizeof(FTNode)));
        if (m_head == nullptr)
            return false;
        m_typeTail = m_head;
        traceAddressLine("parser: headFTlist->: ", m_head);
        return true;
    }

    // False when memory runs out.
    bool add(const FoodRecord& record)
    {
        try {
            if (m_currentRun == nullptr)
                return fillHead(record);
            if (std::strcmp(record.ftype, m_previousType) == 0)
                return continueRun(record);
            return startRun(record);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    bool hasRecord() const { return m_currentRun != nullptr; }

    FTNode* release()
    {
        FTNode* head = m_head;
        m_head = nullptr;
        return head;
    }

private:
    struct TypeRun {
        FTNode* firstNode; // first node of the name: every continuing run appends here
        FNNode* lastFood;
    };

    bool fillHead(const FoodRecord& record)
    {
        copyFoodText(m_head->ftype, record.ftype);
        traceFormat("parser: FType:%s\n", m_head->ftype);
        m_head->fnlist = newFoodNode(record);
        if (m_head->fnlist == nullptr)
            return false;
        traceFormat("parser:FT(headFT): %s FN: %s PG:%s \n", m_head->ftype, m_head->fnlist->fname,
                    gramsText(m_head->fnlist->pgrams).text);
        m_head->next = nullptr;
        std::strcpy(m_previousType, record.ftype);
        m_currentRun = &m_runs.try_emplace(m_head->ftype, TypeRun{m_head, m_head->fnlist}).first->second;
        return true;
    }

    bool continueRun(const FoodRecord& record)
    {
        FTNode* node = m_currentRun->firstNode;
        traceLookupFTNodeMatch(node);
        traceAddressLine("parser: tempNode->: ", node);
        FNNode* food = newFoodNode(record);
        if (food == nullptr)
            return false;
        m_currentRun->lastFood->next = food;
        m_currentRun->lastFood = food;
        traceCreateList(food);
        return true;
    }

    bool startRun(const FoodRecord& record)
    {
        std::strcpy(m_previousType, record.ftype);
        FTNode* node = newTypeNode(record);
        if (node == nullptr)
            return false;
        m_typeTail->next = node;
        m_typeTail = node;
        // Only a name seen for the first time gets an entry; later nodes of the
        // name hold just the first food of their run.
        m_currentRun = &m_runs.try_emplace(node->ftype, TypeRun{node, node->fnlist}).first->second;
        return true;
    }

    FTNode* m_head = nullptr;
    FTNode* m_typeTail = nullptr;
    TypeRun* m_currentRun = nullptr; // null until the first record has filled the head
    char m_previousType[kFoodTextSize] = {};
    std::unordered_map<std::string, TypeRun> m_runs;
};

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// Only a regular file is read as the table. A device such as /dev/zero never
// ends, a folder holds no lines, and opening a FIFO waits for a writer that may
// never come: each is a table that cannot be opened. The type is looked at
// before the name is opened, and again on what was opened, in case the name
// was given to something else in between.
FILE* openRegularFile(const char* path)
{
    struct stat status {};
    if (stat(path, &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return nullptr;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* file = fdopen(fd, "r");
    if (file == nullptr)
        close(fd);
    return file;
}

// The longest line that is held and read as a record: far more than a type,
// its TABs, a name and the grams take. Whatever a longer line holds beyond it
// is read and dropped, so no line can cost more memory than this.
constexpr size_t kLongestLine = 4096;

enum class LineRead { Line, TooLong, End };

// The file's lines, read a block at a time.
class LineReader {
public:
    explicit LineReader(FILE* file) : m_file(file) {}
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its line end, its first kLongestLine bytes in
    // buffer. A longer line counts as TooLong unless all that did not fit is
    // whitespace, which a record ignores at the end of its line anyway. End
    // when the file is at its end (or failed) before the line's first byte.
    LineRead next(char (&buffer)[kLongestLine], size_t& length)
    {
        length = 0;
        bool anyByte = false;
        bool textBeyond = false;
        while (m_pos != m_end || fill()) {
            anyByte = true;
            const char* begin = m_block + m_pos;
            const char* const stop = m_block + m_end;
            const char* lineEnd = begin;
            while (lineEnd != stop && *lineEnd != '\n' && *lineEnd != '\r')
                ++lineEnd;
            const size_t kept = std::min(static_cast<size_t>(lineEnd - begin), kLongestLine - length);
            std::memcpy(buffer + length, begin, kept);
            length += kept;
            for (const char* beyond = begin + kept; beyond != lineEnd && !textBeyond; ++beyond)
                textBeyond = !isWhitespace(*beyond);
            if (lineEnd == stop) {
                m_pos = m_end;
                continue;
            }
            m_pos = static_cast<size_t>(lineEnd - m_block) + 1;
            // A line may end in CR LF, or in CR alone (a table saved by an old
            // Mac editor): to the reader both are white space between records.
            if (*lineEnd == '\r' && (m_pos != m_end || fill()) && m_block[m_pos] == '\n')
                ++m_pos;
            break;
        }
        if (!anyByte)
            return LineRead::End;
        return textBeyond ? LineRead::TooLong : LineRead::Line;
    }

private:
    // False at the end of the file or on a read error, and from then on.
    bool fill()
    {
        m_pos = 0;
        m_end = m_atEnd ? 0 : std::fread(m_block, 1, sizeof m_block, m_file);
        m_atEnd = m_end == 0;
        return !m_atEnd;
    }

    FILE* m_file;
    char m_block[16 * 1024];
    size_t m_pos = 0;
    size_t m_end = 0;
    bool m_atEnd = false;
};

} // namespace

namespace {

std::string foodKey(const char* type, const char* name)
{
    std::string key(type, strnlen(type, kFoodTextSize));
    key += '\t';
    key.append(name, strnlen(name, kFoodTextSize));
    return key;
}

// The foods a table of the user's own must not bring a second time: those
// of the loaded table, then each one it has read.
std::unordered_set<std::string> loadedFoods()
{
    std::unordered_set<std::string> foods;
    for (const FTNode* node = headFTlist; node != nullptr; node = node->next) {
        for (const FNNode* food = node->fnlist; food != nullptr; food = food->next)
            foods.insert(foodKey(node->ftype, food->fname));
    }
    return foods;
}

} // namespace

TableFileRead readTableFile(const char* path, TableKind kind)
{
    TableFileRead result;
    if (path == nullptr)
        return result;
    std::unique_ptr<FILE, FileCloser> file(openRegularFile(path));
    if (!file)
        return result;
    result.opened = true;

    // A load writes a few lines per food; they leave in blocks.
    const FoodTableTraceBatch batch;
    TableBuilder builder;
    bool outOfMemory = !builder.start();
    char line[kLongestLine];
    unsigned long long lineNumber = 0;
    FoodRecord record{};
    std::unordered_set<std::string> known;
    if (kind == TableKind::Own) {
        try {
            known = loadedFoods();
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    }
    // The end of the file and a read error both end the table.
    LineReader lines(file.get());
    while (!outOfMemory) {
        size_t length = 0;
        const LineRead read = lines.next(line, length);
        if (read == LineRead::End)
            break;
        ++lineNumber;
        if (read == LineRead::TooLong) {
            traceFormat("parser: line %llu skipped: line is longer than %zu characters\n", lineNumber, kLongestLine);
            ++result.skippedLines;
            continue;
        }
        const char* begin = line;
        const char* end = begin + length;
        // An editor's byte order mark is no part of the first type.
        constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
        if (kind == TableKind::Own && lineNumber == 1 && std::string_view(begin, length).starts_with(byteOrderMark))
            begin += byteOrderMark.size();
        LineOutcome outcome = readRecordLine(begin, end, record);
        // Nor of any other: a table put together from several files can hold
        // one at the start of a later line too, and the first line of the table
        // as written next would lose it.
        if (outcome.kind == LineKind::Record && kind == TableKind::Own) {
            while (std::string_view(record.ftype).starts_with(byteOrderMark))
                std::memmove(record.ftype, record.ftype + byteOrderMark.size(),
                             std::strlen(record.ftype) - byteOrderMark.size() + 1);
            if (record.ftype[0] == '\0')
                outcome = malformed("type is missing");
        }
        if (outcome.kind == LineKind::Record && kind == TableKind::Own) {
            try {
                if (!known.insert(foodKey(record.ftype, record.fname)).second)
                    outcome = malformed("food is already in the table");
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
                break;
            }
        }
        if (outcome.kind == LineKind::Malformed) {
            traceFormat("parser: line %llu skipped: %s\n", lineNumber, outcome.problem);
            ++result.skippedLines;
        } else if (outcome.kind == LineKind::Record) {
            outOfMemory = !builder.add(record);
        }
    }

    if (std::ferror(file.get())) {
        traceFormat("parser: read error after line %llu, reading stopped\n", lineNumber);
        result.readError = true;
    }
    if (outOfMemory) {
        traceText("parser: out of memory, table not loaded\n");
        result.outOfMemory = true;
        return result;
    }
    if (!builder.hasRecord()) {
        traceText("parser: no food record found\n");
        return result;
    }
    result.head = builder.release();
    return result;
}

int parseDatafile(const char* path)
{
    FTNode* table = readTableFile(path).head;
    if (table == nullptr)
        return 0;
    FTNode* previousTable = headFTlist;
    headFTlist = table;
    freeTypeList(previousTable);
    cursorFT = nullptr;
    cursorFN = nullptr;
    return 1;
}

FTNode* lookupFTNode(FTNode* start, const char* ftype)
{
    for (FTNode* node = start; node != nullptr; node = node->next) {
        if (foodTextEquals(node->ftype, ftype)) {
            traceLookupFTNodeMatch(node);
            return node;
        }
    }
    return nullptr;
}

int appendFTNode(FTNode* start, const FoodRecord* record)
{
    if (record == nullptr)
        return 0;
    FTNode* node = newTypeNode(*record);
    if (node == nullptr)
        return 0;
    // Walking from the head when no start is given keeps the nodes behind it.
    FTNode* last = start != nullptr ? start : headFTlist;
    if (last == nullptr) {
        headFTlist = node;
        return 1;
    }
    while (last->next != nullptr)
        last = last->next;
    last->next = node;
    return 1;
}

int createList(FNNode* fnlist, const FoodRecord* record)
{
    if (fnlist == nullptr || record == nullptr)
        return 0;
    FNNode* food = newFoodNode(*record);
    if (food == nullptr)
        return 0;
    FNNode* last = fnlist;
    while (last->next != nullptr)
        last = last->next;
    last->next = food;
    traceCreateList(food);
    return 1;
}

void freeFoodTable()
{
    freeTypeList(headFTlist);
    headFTlist = nullptr;
    cursorFT = nullptr;
    cursorFN = nullptr;
}

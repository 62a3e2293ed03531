#include "foodtable/ServingWeights.h"
#include "foodtable/FoodTable.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::size_t kLongestLine = 4096;

std::string keyOf(std::string_view type, std::string_view name)
{
    std::string key(type);
    key += '\t';
    key += name;
    return key;
}

bool isFoodText(std::string_view text)
{
    if (text.empty() || text.size() >= static_cast<std::size_t>(kFoodTextSize))
        return false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

// "85", "28.35", ".5": digits with at most one point, nothing else.
std::optional<double> plainDecimal(std::string_view text)
{
    bool point = false;
    bool digit = false;
    for (const char c : text) {
        if (c == '.' && !point)
            point = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else
            return std::nullopt;
    }
    if (!digit)
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

bool isServingGramsInRange(double grams) { return grams > 0.0 && grams <= kMostServingGrams; }

std::string servingWeightLine(std::string_view type, std::string_view name, double grams)
{
    // Room for any double in fixed notation: a weight of 1e-300 g is absurd
    // but in range, and must write out as what was read.
    char number[400];
    const auto [end, error] = std::to_chars(number, number + sizeof number, grams, std::chars_format::fixed);
    std::string line = keyOf(type, name);
    line += '\t';
    line.append(number, error == std::errc() ? end : number);
    line += '\n';
    return line;
}

bool ServingWeights::readLine(std::string_view line, Weights& weights)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    const std::size_t firstTab = line.find('\t');
    const std::size_t secondTab = firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
    if (secondTab == std::string_view::npos || line.find('\t', secondTab + 1) != std::string_view::npos)
        return false;
    const std::string_view type = line.substr(0, firstTab);
    const std::string_view name = line.substr(firstTab + 1, secondTab - firstTab - 1);
    const std::optional<double> grams = plainDecimal(line.substr(secondTab + 1));
    if (!isFoodText(type) || !isFoodText(name) || !grams || !isServingGramsInRange(*grams))
        return false;
    return weights.emplace(keyOf(type, name), *grams).second;
}

std::size_t ServingWeights::readText(std::string_view text)
{
    readPending();
    std::size_t read = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (line.size() <= kLongestLine && readLine(line, m_grams))
            ++read;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return read;
}

std::size_t ServingWeights::read(const char* path)
{
    // A file put off comes first, as it would have been read first.
    readPending();
    return readFile(path, m_grams);
}

std::size_t ServingWeights::readFile(const char* path, Weights& weights)
{
    // Opened without waiting, so that a pipe where the file belongs, with
    // nobody writing it, does not hang the start.
    const int descriptor = path ? ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (descriptor < 0)
        return 0;
    struct stat status {};
    FILE* file = nullptr;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
        || ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0
        || !(file = ::fdopen(descriptor, "rb"))) {
        ::close(descriptor);
        return 0;
    }
    // Line by line, so that a damaged file of any size costs no more memory
    // than its longest line that is read.
    std::size_t read = 0;
    std::string line;
    bool tooLong = false; // or damaged: skipped to its end
    char buffer[kLongestLine + 2];
    while (std::fgets(buffer, sizeof buffer, file)) {
        const std::string_view chunk(buffer);
        const bool ends = chunk.ends_with('\n');
        // Short of a full buffer without a line end, before the end of the
        // file: a zero byte cut the chunk, and the line is damaged.
        if (!ends && chunk.size() < sizeof buffer - 1 && !std::feof(file))
            tooLong = true;
        if (!tooLong)
            line.append(chunk.substr(0, ends ? chunk.size() - 1 : chunk.size()));
        if (line.size() > kLongestLine) {
            tooLong = true;
            line.clear();
        }
        if (!ends && !std::feof(file))
            continue;
        if (!tooLong && readLine(line, weights))
            ++read;
        line.clear();
        tooLong = false;
    }
    std::fclose(file);
    return read;
}

void ServingWeights::readWhenNeeded(std::string path) { m_pendingPath = std::move(path); }

void ServingWeights::readPending() const
{
    if (!m_pendingPath)
        return;
    const std::string path = std::move(*m_pendingPath);
    m_pendingPath.reset();
    readFile(path.c_str(), m_grams);
}

std::optional<double> ServingWeights::grams(std::string_view type, std::string_view name) const
{
    readPending();
    const auto found = m_grams.find(keyOf(type, name));
    return found != m_grams.end() ? std::optional<double>(found->second) : std::nullopt;
}

void ServingWeights::set(std::string_view type, std::string_view name, double grams)
{
    if (isServingGramsInRange(grams))
        m_grams[keyOf(type, name)] = grams;
}

void ServingWeights::erase(std::string_view type, std::string_view name)
{
    // Else the file read later would bring the weight back.
    readPending();
    m_grams.erase(keyOf(type, name));
}

void ServingWeights::clear()
{
    m_pendingPath.reset();
    m_grams.clear();
}

std::size_t ServingWeights::size() const
{
    readPending();
    return m_grams.size();
}

ServingWeights& servingWeights()
{
    static ServingWeights weights;
    return weights;
}

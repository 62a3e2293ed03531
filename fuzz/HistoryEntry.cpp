#include "fuzz/FuzzEntries.h"

#include "log/FoodInfo.h"
#include "log/History.h"

#include <bit>
#include <limits>

namespace {

std::string describe(const HistoryRecord& record)
{
    return std::string(record.foodType) + '\x1f' + std::string(record.foodName) + '\x1f'
        + std::to_string(std::bit_cast<std::uint64_t>(record.dayCount)) + ' ' + std::to_string(record.dateStatus) + ' '
        + std::to_string(std::bit_cast<std::uint64_t>(record.servings)) + ' '
        + std::to_string(std::bit_cast<std::uint64_t>(record.proteinGrams));
}

bool sameRecords(const History& a, const History& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!sameRecord(a[i], b[i]))
            return false;
    }
    return true;
}

} // namespace

std::string readHistoryBytes(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    History history;
    try {
        history = History::parse(bytes);
    } catch (const HistoryError& error) {
        if (error.line() == 0)
            return "a damaged history names no line";
        if (error.text().size() > 43)
            return "the text shown of a damaged field is too long";
        for (const char c : error.text()) {
            if (c < 0x20 || c > 0x7E)
                return "the text shown of a damaged field holds a byte that cannot be shown";
        }
        return {};
    }

    // Written again, it reads back to the same records, and then writes the
    // same bytes.
    const std::string written = history.bytes();
    History again;
    try {
        again = History::parse(written);
    } catch (const HistoryError& error) {
        return std::string("a history as written cannot be read back: ") + error.what();
    }
    if (!sameRecords(history, again))
        return "a history as written reads back to other records";
    if (again.bytes() != written)
        return "a history read back writes other bytes";
    // Each record made an entry again gives the same record.
    CObList<CFoodInfo> log;
    for (std::size_t i = 0; i < history.size(); ++i) {
        const CFoodInfo entry = history[i].toFoodInfo();
        History one;
        one.append(entry);
        if (!sameRecord(one[0], history[i]))
            return "a record made an entry is another record: " + describe(history[i]);
        log.AddTail(std::make_unique<CFoodInfo>(entry));
    }

    // A log of the history's own entries, all of them aged: saved over it by
    // a log that never claimed them, and again after it did, it changes
    // nothing; its export holds each entry once.
    const double cutoff = std::numeric_limits<double>::infinity();
    HistoryMerge opened = mergeHistory(history, History(), log, cutoff);
    if (opened.changed || !sameRecords(opened.history, history))
        return "the history's own entries saved over it changed it";
    HistoryMerge saved = mergeHistory(history, opened.claim, log, cutoff);
    if (saved.changed || !sameRecords(saved.history, history))
        return "the history's own entries saved again changed it";
    if (exportedHistory(history, opened.claim, log).size() != history.size())
        return "the export of a log and its own history does not hold each entry once";
    // The log emptied: what it claimed leaves the history.
    const CObList<CFoodInfo> none;
    HistoryMerge emptied = mergeHistory(history, opened.claim, none, cutoff);
    if (!emptied.history.empty() || emptied.changed != !history.empty())
        return "the entries of a log that deleted them all stay in its history";
    return {};
}

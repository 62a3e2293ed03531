/*
 * Puts the state of a log into text that can be compared, and checks that a saved log reads back.
 * describeLog() lists the entries in order, then the figures, marker and flags, so equal texts
 * mean that nothing it lists has changed. savedLogReadsBack() loads the saved bytes into the same
 * document, replacing what it held, and a second save must give the same bytes; an empty result
 * means success.
 */
#include "fuzz/FuzzEntries.h"

#include "log/VoskelDoc.h"
#include "platform/core/Archive.h"
#include "tests/support/DocumentTestAccess.h"

#include <bit>
#include <cstdint>
#include <exception>
#include <vector>

namespace {

// Bit patterns tell 0.0 from -0.0 and let a NaN equal itself, which == would not.
void appendBits(std::string& out, double value)
{
    out += std::to_string(std::bit_cast<std::uint64_t>(value));
    out += ' ';
}

std::vector<std::uint8_t> save(CVoskelDoc& doc)
{
    CArchive archive;
    doc.Serialize(archive);
    return archive.takeBuffer();
}

} // namespace

std::string describeLog(CVoskelDoc& doc)
{
    std::string out = doc.GetPathName() + '\n' + doc.GetTitle() + '\n';
    for (const auto& entry : *doc.GetEntries()) {
        out += entry->GetFoodName() + '\x1f' + entry->GetFoodType() + '\x1f';
        appendBits(out, entry->GetServings());
        appendBits(out, entry->GetProteinGrams());
        appendBits(out, entry->GetDate().m_dt);
        out += std::to_string(entry->GetDate().GetStatus()) + '\n';
    }
    appendBits(out, doc.GetBudget());
    appendBits(out, doc.GetTodaysTotal());
    appendBits(out, doc.GetWeeklyAvg());
    out += std::to_string(DocumentTestAccess::marker(doc)) + (doc.IsModified() ? " modified " : " saved ");
    out += std::to_string(doc.historyKeeper().syncedCount());
    return out;
}

std::string savedLogReadsBack(CVoskelDoc& doc, const std::string& what)
{
    doc.RecalcTotals();
    const std::vector<std::uint8_t> saved = save(doc);
    try {
        CArchive archive(saved.data(), saved.size());
        doc.Serialize(archive);
    } catch (const std::exception& error) {
        return what + " saved cannot be read back: " + error.what();
    }
    if (save(doc) != saved)
        return what + " read back and saved again gives other bytes";
    return {};
}

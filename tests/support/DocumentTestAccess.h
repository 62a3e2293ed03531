#pragma once
#include "log/VoskelDoc.h"
#include "platform/core/Archive.h"

#include <cstdint>
#include <vector>

// The few states of a log that its own steps cannot reach, for tests, fuzz
// targets and benchmarks: the marker a file may hold and figures stored as
// they stood on another day. Entries and the budget are never set here: they
// change through the document's own steps (AddEntry, InsertEntry, SetBudget,
// Serialize and the rest), as every change to the log does.
class DocumentTestAccess {
public:
    // The log as reading a file of these entries (the head first) leaves it,
    // with the budget, figures and marker it has now: many entries at once,
    // as a log file brings them.
    static void read(CVoskelDoc& doc, const std::vector<CFoodInfo>& headFirst)
    {
        CArchive out;
        out.WriteCount(static_cast<std::uint32_t>(headFirst.size()));
        for (CFoodInfo entry : headFirst)
            out.WriteObject(entry);
        out << doc.m_weeklyAvg << doc.m_budget << doc.m_todaysTotal << doc.m_marker;
        const std::vector<std::uint8_t> bytes = out.takeBuffer();
        CArchive in(bytes.data(), bytes.size());
        doc.Serialize(in);
    }

    static std::int32_t marker(const CVoskelDoc& doc) { return doc.m_marker; }
    static void setMarker(CVoskelDoc& doc, std::int32_t marker) { doc.m_marker = marker; }
    // Today's total and the weekly average as a file saved on another day
    // holds them, until the next change works them out again.
    static void setStoredFigures(CVoskelDoc& doc, double todaysTotal, double weeklyAvg)
    {
        doc.m_todaysTotal = todaysTotal;
        doc.m_weeklyAvg = weeklyAvg;
    }
    // The Food Eaten dialog the document runs, to read what it opens on.
    static const CFoodEatenDlg& foodEatenDialog(const CVoskelDoc& doc) { return doc.m_foodDlg; }
};

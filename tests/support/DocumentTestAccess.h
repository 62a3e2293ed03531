#pragma once
#include "log/VoskelDoc.h"

#include <cstdint>

// The few states of a log that its own steps cannot reach, for tests, fuzz
// targets and benchmarks: the marker a file may hold and figures stored as
// they stood on another day. Entries and the budget are never set here: they
// change through the document's own steps (AddEntry, InsertEntry, SetBudget
// and the rest), as every change to the log does.
class DocumentTestAccess {
public:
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
    // The user's own foods as New Food and My Foods left them.
    static const UserFoodTable& userFoods(const CVoskelDoc& doc) { return doc.m_userFoods; }
};

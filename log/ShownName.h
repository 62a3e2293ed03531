#pragma once
#include "platform/core/CString.h"

#include <QString>

// A food's name or type as menu items and the history's commands show it:
// decoded as every program text is, and cut short beyond 40 characters, since
// a log file may hold names of any length and a menu grows as wide as its
// texts. Names from the food table have 19 characters at the most.
QString shownName(const CString& text);

#pragma once
#include "platform/core/CString.h"

// The one way numbers become text in the list, the printout and the matching
// of list rows to entries: no leading zero below 1, no point for a whole
// number, an exact half after scaling rounds away from zero. A pure function,
// so a text made now equals one made earlier from the same double.
CString FormatDecimal(double value, int digits);

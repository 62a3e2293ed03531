#pragma once
#include "platform/core/CString.h"

// The program's string table: status-bar prompts ("prompt\nshort name"),
// the application title and the document template string, as translated in
// the context "StringTable".
CString LoadResourceString(unsigned id);

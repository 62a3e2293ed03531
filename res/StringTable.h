#pragma once
#include "platform/core/CString.h"

// The program's string table: status-bar prompts ("prompt\nshort name"),
// the application title and the document template string, in the language
// installed (context "StringTable"). The class layer reads it through
// LoadResourceString once the program's identity is installed.
CString voskelString(unsigned id);

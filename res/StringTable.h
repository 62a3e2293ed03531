#pragma once
#include "platform/core/CString.h"

// The program's string table: status-bar prompts ("prompt\nshort name"),
// the application title and the document template string. The class layer
// reads it through LoadResourceString once the program's identity is installed.
// Texts are given as translated in the context "StringTable".
CString voskelString(unsigned id);

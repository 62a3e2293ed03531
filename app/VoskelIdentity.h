#pragma once

// The MIME type of the log files.
inline constexpr const char* kLogMimeType = "application/x-voskel-log";

// Hands the class layer what it knows of Voskel: the string table, the
// program's names, version, icons, help page, the texts of its command line
// and the error dialog that ends a start without a food table. Every start runs it first, before the application object
// is made; a test of the program's windows runs it in the same way.
void installVoskelIdentity();

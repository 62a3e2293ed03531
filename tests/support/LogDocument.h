#pragma once
#include "log/VoskelDoc.h"
#include "platform/ui/DocTemplate.h"

#include <memory>

// A new log as File New makes it. The document reads its food table from the
// working directory's "datafile" (see writeDatafile()).
std::unique_ptr<CVoskelDoc> makeDocument();

// The log's document template with its frame and view, as the program builds
// it; no document is open yet.
std::unique_ptr<CSingleDocTemplate> makeLogTemplate();

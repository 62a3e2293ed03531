#pragma once
#include "log/VoskelDoc.h"

#include <memory>

// A new log as File New makes it. The document reads its food table from the
// working directory's "datafile" (see writeDatafile()).
std::unique_ptr<CVoskelDoc> makeDocument();

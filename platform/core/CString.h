#pragma once
#include <string>

// 8-bit text as the program holds it: food names and types come byte for byte
// from the food table and are stored byte for byte in log files.
using CString = std::string;

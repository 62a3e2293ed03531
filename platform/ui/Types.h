#pragma once
#include <cstdint>

// Scalar names the program's design uses.
using BOOL = int;
using UINT = unsigned int;
using INT_PTR = std::intptr_t;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

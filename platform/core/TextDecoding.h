#pragma once
#include <cstddef>
#include <string_view>

// The characters that the bytes of a program text stand for, as UTF-16. A text
// that is well-formed UTF-8 is read as UTF-8; any other text is read byte by
// byte as Windows-1252, whose five unassigned bytes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the control characters of the same number, as in Latin-1.
// Food tables come in either form, and nothing else tells which one a text is
// in. out has room for text.size() units (never more are written); returns how
// many were written.
std::size_t decodeText(std::string_view text, char16_t* out);

#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Marks an English source text of a message for the translation tools
// (lupdate takes it as QT_TRANSLATE_NOOP) without any Qt here: the text is
// the pattern itself, translated where the message is shown.
#define CORE_TRANSLATE_NOOP(context, text) text

// A message made of an English pattern and what fills its %1 to %9, so that
// the layer over Qt can show it translated.
struct TextPattern {
    const char* pattern = "";
    std::vector<std::string> arguments;

    // The pattern with its %N filled in one pass; a %N without an argument
    // stays as it is.
    std::string filled() const;
};

#pragma once
#include "platform/core/CString.h"

#include <QLocale>

// The English help page. A translation of the help keeps its pages under the
// same names and anchors in a folder named for its language
// (":/help/de/index.html"), so that a topic finds its section in either.
inline constexpr const char* kEnglishHelpPage = "qrc:/help/index.html";

// The help page in the language the user interface takes for the locale:
// the first of the locale's languages that has help pages of its own, else
// the English page. A locale of the C language or of English takes the
// English page, as it takes the English texts.
CString helpPageFor(const QLocale& locale);

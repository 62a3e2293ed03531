#pragma once
#include "platform/core/CString.h"

#include <QLocale>
#include <QString>

#include <vector>

// The layer's texts, and those the program hands it (string table, menus,
// AppIdentity), are English source texts shown through Qt's translation
// system: QCoreApplication::translate at the moment they are shown, so a
// translation installed later is seen at once.

// A translated text as the program holds it (UTF-8), its %1 to %9 filled in
// one pass with program texts. Each argument is decoded as it is shown
// (toQString), so that an 8-bit food name and a translation with umlauts
// still make one readable text, and a "%2" inside an argument stays as it is.
CString formatText(const QString& pattern, const std::vector<CString>& args = {});

// Installs in the running application the program's translation for the
// locale's languages (the built-in file AppIdentity::translations names) and,
// with it, Qt's own (qtbase_<language>.qm in QLibraryInfo::TranslationsPath,
// where there is one), in place of those installed before. A locale of the C
// language or of English, or one the program has no translation for,
// installs none: the source texts are the English ones. Dates and numbers
// are not touched.
void AfxInstallTranslations(const QLocale& locale);

// The language of the program's installed translation ("de"), or an empty
// text while the English source texts are shown.
QString AfxTranslationLanguage();

// Whether a device's errorString() says nothing: empty, or Qt's "Unknown
// error" in English or as Qt's translation has it.
bool isUnknownDeviceError(const QString& reason);

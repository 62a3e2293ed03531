#include "app/HelpPage.h"
#include "platform/ui/Wnd.h"

#include <QFile>

CString helpPageFor(const QLocale& locale)
{
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return kEnglishHelpPage;
    // As a translation is looked for: each language the user reads, whole
    // ("de_AT") and then without its country ("de").
    for (QString name : locale.uiLanguages()) {
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        for (;;) {
            const QString page = QStringLiteral(":/help/%1/index.html").arg(name);
            if (QFile::exists(page))
                return toCString(QStringLiteral("qrc") + page);
            const qsizetype cut = name.lastIndexOf(QLatin1Char('_'));
            if (cut <= 0)
                break;
            name.truncate(cut);
        }
    }
    return kEnglishHelpPage;
}

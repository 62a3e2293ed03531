#include "platform/ui/Translations.h"
#include "platform/ui/AppIdentity.h"
#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

CString formatText(const QString& pattern, const std::vector<CString>& args)
{
    const int count = static_cast<int>(args.size());
    QString text;
    text.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size()) {
            const int number = pattern[i + 1].digitValue();
            if (number >= 1 && number <= count) {
                text += toQString(args[static_cast<std::size_t>(number - 1)]);
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return toCString(text);
}

namespace {

struct InstalledTranslations {
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
    QString language;
};

InstalledTranslations& installed()
{
    static InstalledTranslations current;
    return current;
}

} // namespace

void AfxInstallTranslations(const QLocale& locale)
{
    InstalledTranslations& current = installed();
    for (QTranslator* translator : {current.program.get(), current.qt.get()}) {
        if (translator)
            QCoreApplication::removeTranslator(translator);
    }
    current = InstalledTranslations{};
    // As the C library does, a C locale ignores a LANGUAGE list.
    if (!QCoreApplication::instance() || locale.language() == QLocale::C || locale.language() == QLocale::English)
        return;
    const QFileInfo base(toQString(AfxGetAppIdentity().translations));
    if (base.fileName().isEmpty())
        return;
    auto program = std::make_unique<QTranslator>();
    if (!program->load(locale, base.fileName(), QStringLiteral("_"), base.path()))
        return;
    QCoreApplication::installTranslator(program.get());
    current.language = program->language();
    current.program = std::move(program);
    // Qt's own dialogs and buttons in the same language, and only then: a
    // message box half in English and half in another language helps no one.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QLocale(current.language), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        current.qt = std::move(qt);
    }
}

QString AfxTranslationLanguage() { return installed().language; }

bool isUnknownDeviceError(const QString& reason)
{
    // Qt's own text, which its translation has: not one of ours to translate.
    static const char* const qtContext = "QIODevice";
    return reason.isEmpty() || reason == QLatin1String("Unknown error")
        || reason == QCoreApplication::translate(qtContext, "Unknown error");
}

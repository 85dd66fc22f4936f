#include "widgets/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace belmira {

void InstallTranslations(const QLocale& locale)
{
    static QTranslator qt;
    static QTranslator program;
    for (QTranslator* translator : {&qt, &program}) {
        QCoreApplication::removeTranslator(translator);
    }
    // Each load tries the locale's languages in the desktop's order of preference. Qt's own
    // texts are built into the Windows program, which has no Qt installation beside it.
    const auto qtLoaded = [&](const QString& folder) {
        return qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    };
    if (qtLoaded(QStringLiteral(":/i18n")) ||
        qtLoaded(QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qt);
    }
    if (program.load(locale, QStringLiteral("belmira"), QStringLiteral("_"),
                     QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(&program);
    }
}

} // namespace belmira

#include "messages/translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace belmira {
namespace {

const QString kBuiltIn = QStringLiteral(":/i18n");

QString Catalogue(const QString& name, QLocale::Language language)
{
    return name + u'_' + QLocale::languageToCode(language);
}

// The user's own formats where they are in the program's language (the C locale counts as
// English); else the language as written in the user's territory, which Qt replaces by the
// language's main territory where it has no such pair.
QLocale FormatsIn(QLocale::Language language, const QLocale& formats)
{
    const auto asciiDigits = [](const QLocale& locale) {
        return locale.zeroDigit() == QLatin1String("0");
    };
    const bool sameLanguage = formats.language() == language ||
                              (language == QLocale::English && formats.language() == QLocale::C);
    if (sameLanguage && asciiDigits(formats)) {
        return formats;
    }
    const QLocale regional(language, formats.territory());
    return asciiDigits(regional) ? regional : QLocale(language);
}

} // namespace

// The texts themselves are English; a region's variant ("fr-CA") takes its language's texts.
QLocale::Language ProgramLanguage(const QStringList& languages)
{
    for (const QString& name : languages) {
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::English ||
            QFile::exists(kBuiltIn + u'/' + Catalogue(QStringLiteral("belmira"), language) +
                          QStringLiteral(".qm"))) {
            return language;
        }
    }
    return QLocale::English;
}

bool LoadProgramTexts(QTranslator& translator, QLocale::Language language)
{
    return language != QLocale::English &&
           translator.load(Catalogue(QStringLiteral("belmira"), language), kBuiltIn);
}

QLocale::Language InstallTranslations(const QStringList& languages, const QLocale& formats)
{
    static QTranslator qt;
    static QTranslator program;
    for (QTranslator* translator : {&qt, &program}) {
        QCoreApplication::removeTranslator(translator);
    }
    const QLocale::Language language = ProgramLanguage(languages);
    QLocale::setDefault(FormatsIn(language, formats));
    if (language == QLocale::English) {
        return language;
    }
    // Qt's own texts are built into the Windows program, which has no Qt installation beside it.
    const QString qtCatalogue = Catalogue(QStringLiteral("qtbase"), language);
    if (qt.load(qtCatalogue, kBuiltIn) ||
        qt.load(qtCatalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qt);
    }
    if (LoadProgramTexts(program, language)) {
        QCoreApplication::installTranslator(&program);
    }
    return language;
}

QLocale::Language InstallTranslations(const QLocale& locale)
{
    return InstallTranslations(locale.uiLanguages(), locale);
}

} // namespace belmira

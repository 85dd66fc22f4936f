#pragma once

#include <QLocale>
#include <QStringList>

class QTranslator;

namespace belmira {

// Puts the application into one language: the first of `languages` (as
// QLocale::uiLanguages() names them, the most wanted first) that the program has texts for, else
// English. The program's texts, which are built in, and Qt's own (its dialogs and buttons) are
// both in that language, so that a language without the program's texts is English, and left
// to right, throughout. Numbers and dates follow `formats` where it is in that language and
// writes ASCII digits, else that language as spoken in `formats`'s territory. A later call
// replaces what an earlier one installed. Returns the language chosen.
QLocale::Language InstallTranslations(const QStringList& languages, const QLocale& formats);

// The same for the languages and formats of `locale`, by default the user's.
QLocale::Language InstallTranslations(const QLocale& locale = QLocale::system());

// The language InstallTranslations chooses for `languages`.
QLocale::Language ProgramLanguage(const QStringList& languages);

// Loads the program's own texts in `language` into `translator`, for a text needed before the
// application object exists; false for English, whose texts are the sources'.
bool LoadProgramTexts(QTranslator& translator, QLocale::Language language);

} // namespace belmira

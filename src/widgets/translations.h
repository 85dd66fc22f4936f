#pragma once

#include <QLocale>

namespace belmira {

// Puts the application's texts into `locale`'s language: Qt's own (its dialogs and buttons) from
// Qt's installed translations, and the program's from those built into it. A language without
// translations keeps the English texts. A later call replaces what an earlier one installed.
void InstallTranslations(const QLocale& locale = QLocale::system());

} // namespace belmira

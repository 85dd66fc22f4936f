#pragma once

#include <QFontDatabase>
#include <QString>
#include <QStringList>

// What the font dialog offers, read from the font database: the faces it lists, their styles in
// order, the style nearest to a wanted one, and the rows that name a face in a list.
namespace belmira::font_catalogue {

// The installed faces for the writing system, without private faces and symbol fonts.
QStringList ListedFamilies(QFontDatabase::WritingSystem system);

// Italic and oblique alike; QFontDatabase::italic() counts only italic.
bool Slanted(const QString& family, const QString& style);

// The face's styles, upright before slanted, light before bold, and the face's normal width
// before its condensed or expanded cuts.
QStringList SortedStyles(const QString& family);

// The style of `family` nearest to the wanted one: the same name, else the same slant with the
// nearest weight, the face's normal width first.
QString NearestStyle(const QString& family, const QStringList& styles, const QString& name,
                     int weight, bool slanted);

// The family name without fontconfig's foundry suffix: "C059" for "C059 [urw]".
QString WithoutFoundry(const QString& family);

// The row that spells `name` in the list, in any case; failing that, the first row of the same
// family from another foundry; -1 when there is none.
int RowOf(const QStringList& rows, const QString& name);

// The row that spells `text`, in any case; -1 when there is none.
int ExactRow(const QStringList& rows, const QString& text);

// The sample text for a writing system, "AaBbYyZz" for any.
QString SampleText(QFontDatabase::WritingSystem system);

} // namespace belmira::font_catalogue

#pragma once

#include <QFontDatabase>
#include <QString>
#include <QStringList>

// What the font dialog offers, read from the font database: the families it lists and the face
// that stands for each, their styles in order and their sizes, the style nearest to a wanted
// one, and the rows that name a family in a list.
namespace belmira::font_catalogue {

// What these functions read from the font database is read once, and again only after the
// database has changed (QGuiApplication::fontDatabaseChanged): the families, their faces and
// their styles in order. A face's sizes are read when they are asked for.

// The installed families for the writing system, each once, without private faces and symbol
// fonts. A family is listed when the face that stands for it (FaceOf) serves the system.
QStringList ListedFamilies(QFontDatabase::WritingSystem system);

// Every style of every listed family, each once, in order of name.
QStringList AllStyles();

// The face that stands for a listed family, as the font database names it: the family itself
// where one foundry gives it; where several do, the one with the most to choose from (smoothly
// scalable before bitmap, then the most styles, or for bitmaps the most styles and sizes), a tie
// going to the first by name: "C059 [UKWN]" before "C059 [urw]". The same face each time.
QString FaceOf(const QString& family);

// The sizes the face offers in the style, in points: Qt's standard sizes where it scales
// smoothly, else the sizes it has.
QList<int> PointSizes(const QString& face, const QString& style);

// The pixel size the face draws `points` in at `dpi`: for a bitmap face, the one of its sizes
// that PointSizes lists as those points, so that it is drawn at the size chosen.
int PixelsFor(const QString& face, const QString& style, int points, int dpi);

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

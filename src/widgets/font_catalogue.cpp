/*
 * Reads Qt's font database to fill the font dialog's lists. Families are filtered, and styles are
 * ordered by a width, weight and slant key. Row lookups match case-insensitively and fall back to
 * the family name with its foundry suffix stripped. NearestStyle scores each style with the same
 * weight and slant queries the sort uses.
 */
#include "widgets/font_catalogue.h"

#include <QFont>
#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace belmira::font_catalogue {

namespace {

// fontconfig marks a symbol font "Symbol" and, as its glyphs sit on the ASCII codes, "Latin"
// too; a font that also serves any other script is a text font.
bool IsSymbolFont(const QString& family)
{
    // A family whose writing-system list is empty fails contains(), so it is kept as a text font.
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::Symbol) &&
           std::all_of(systems.begin(), systems.end(), [](QFontDatabase::WritingSystem system) {
               return system == QFontDatabase::Symbol || system == QFontDatabase::Latin;
           });
}

} // namespace

QStringList ListedFamilies(QFontDatabase::WritingSystem system)
{
    QStringList families = QFontDatabase::families(system);
    families.removeIf([](const QString& family) {
        return QFontDatabase::isPrivateFamily(family) || IsSymbolFont(family);
    });
    return families;
}

bool Slanted(const QString& family, const QString& style)
{
    return QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal;
}

QStringList SortedStyles(const QString& family)
{
    QStringList styles = QFontDatabase::styles(family);
    // The tuple compares width class first, then database weight, then slant. So "Regular" (400,
    // upright) sorts before "Bold Italic" (700), and both before a "Condensed" at 400. stable_sort
    // keeps the database order among equal keys.
    const auto key = [&family](const QString& style) {
        const bool otherWidth = style.contains(u"Condensed", Qt::CaseInsensitive) ||
                                style.contains(u"Expanded", Qt::CaseInsensitive);
        return std::tuple(otherWidth, QFontDatabase::weight(family, style), Slanted(family, style));
    };
    std::stable_sort(styles.begin(), styles.end(),
                     [&](const QString& a, const QString& b) { return key(a) < key(b); });
    return styles;
}

QString WithoutFoundry(const QString& family)
{
    // The bracket must follow at least one character and the name must end in "]"; otherwise the
    // name comes back whole.
    const qsizetype bracket = family.indexOf(u" [");
    return bracket > 0 && family.endsWith(u']') ? family.left(bracket) : family;
}

int RowOf(const QStringList& rows, const QString& name)
{
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows.at(row).compare(name, Qt::CaseInsensitive) == 0) {
            return int(row);
        }
    }
    // Second pass: for rows "C059 [urw]" and "C059 [other]" and the name "C059", nothing matches
    // exactly, but the stripped names match row 0.
    const QString family = WithoutFoundry(name);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (WithoutFoundry(rows.at(row)).compare(family, Qt::CaseInsensitive) == 0) {
            return int(row);
        }
    }
    return -1;
}

int ExactRow(const QStringList& rows, const QString& text)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const QString& row) {
        return row.compare(text, Qt::CaseInsensitive) == 0;
    });
    return found == rows.end() ? -1 : int(found - rows.begin());
}

QString NearestStyle(const QString& family, const QStringList& styles, const QString& name,
                     int weight, bool slanted)
{
    if (const int row = ExactRow(styles, name); row >= 0) {
        return styles.at(row);
    }
    QString nearest;
    int best = 0;
    for (const QString& style : styles) {
        // Weight gaps are doubled so the one point for a condensed cut only breaks ties between
        // equal weights. Wanting 400 upright, "Regular" at 400 scores 0, "Condensed" at 400 scores
        // 1, and a 500 weight scores 200. A slant mismatch adds 10000, above any doubled gap
        // between weights of 1 to 1000.
        const int distance = (Slanted(family, style) != slanted ? 10000 : 0) +
                             std::abs(QFontDatabase::weight(family, style) - weight) * 2 +
                             (style.contains(u"Condensed", Qt::CaseInsensitive) ? 1 : 0);
        // The first style seeds the search, and a later one replaces it only when strictly nearer,
        // so ties keep the earlier style. An empty list gives an empty string.
        if (nearest.isEmpty() || distance < best) {
            nearest = style;
            best = distance;
        }
    }
    return nearest;
}

QString SampleText(QFontDatabase::WritingSystem system)
{
    return system == QFontDatabase::Any ? QStringLiteral("AaBbYyZz")
                                        : QFontDatabase::writingSystemSample(system);
}

} // namespace belmira::font_catalogue

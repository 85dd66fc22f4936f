#include "dialogs/font_catalogue.h"

#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace belmira::font_catalogue {

namespace {

// fontconfig marks a symbol font "Symbol" and, as its glyphs sit on the ASCII codes, "Latin"
// too; a font that also serves any other script is a text font.
bool IsSymbolFont(const QString& family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::Symbol) &&
           std::all_of(systems.begin(), systems.end(), [](QFontDatabase::WritingSystem system) {
               return system == QFontDatabase::Symbol || system == QFontDatabase::Latin;
           });
}

// Of a family's faces, the one with the most to choose from: smoothly scalable first, then the
// most styles (for a bitmap face, styles and sizes), then the first by name, as the database
// lists a family's foundries in no fixed order.
QString BestFace(const QString& family, QStringList faces)
{
    const auto offer = [](const QString& face) {
        bool scalable = false;
        int choices = 0;
        for (const QString& style : QFontDatabase::styles(face)) {
            const bool smooth = QFontDatabase::isSmoothlyScalable(face, style);
            scalable = scalable || smooth;
            choices += smooth ? 1 : int(QFontDatabase::pointSizes(face, style).size());
        }
        return std::pair(scalable, choices);
    };
    if (faces.size() < 2) {
        return faces.value(0, family);
    }
    std::sort(faces.begin(), faces.end());
    QString best;
    std::pair<bool, int> bestOffer;
    for (const QString& face : faces) {
        const std::pair<bool, int> faceOffer = offer(face);
        if (best.isEmpty() || faceOffer > bestOffer) {
            best = face;
            bestOffer = faceOffer;
        }
    }
    return best;
}

} // namespace

QStringList ListedFamilies(QFontDatabase::WritingSystem system)
{
    // Each family's faces, gathered in one pass: a desktop may have thousands.
    QHash<QString, QStringList> facesOf;
    for (const QString& face : QFontDatabase::families()) {
        facesOf[WithoutFoundry(face)] << face;
    }
    QStringList families;
    QSet<QString> seen;
    for (const QString& listed : QFontDatabase::families(system)) {
        const QString family = WithoutFoundry(listed);
        if (seen.contains(family)) {
            continue;
        }
        seen.insert(family);
        const QString face = BestFace(family, facesOf.value(family));
        if (QFontDatabase::isPrivateFamily(face) || IsSymbolFont(face) ||
            (system != QFontDatabase::Any &&
             !QFontDatabase::writingSystems(face).contains(system))) {
            continue;
        }
        families << family;
    }
    return families;
}

QString FaceOf(const QString& family)
{
    QStringList faces = QFontDatabase::families();
    faces.removeIf([&family](const QString& face) { return WithoutFoundry(face) != family; });
    return BestFace(family, faces);
}

QList<int> PointSizes(const QString& face, const QString& style)
{
    return QFontDatabase::isSmoothlyScalable(face, style) ? QFontDatabase::standardSizes()
                                                          : QFontDatabase::pointSizes(face, style);
}

int PixelsFor(const QString& face, const QString& style, int points, int dpi)
{
    const int nearest = qRound(points * dpi / 72.0);
    if (QFontDatabase::isSmoothlyScalable(face, style)) {
        return nearest;
    }
    // The font database lists a size of p pixels as p * 72 / dpi points, rounded: each pixel
    // size that rounds to `points` is tried, and the one the face has is taken.
    QFont font = QFontDatabase::font(face, style, 12);
    const auto drawn = [&font](int pixels) {
        font.setPixelSize(pixels);
        return QFontInfo(font).pixelSize();
    };
    const int first = std::max(1, int(std::ceil((points - 0.5) * dpi / 72.0)));
    for (int pixels = first; qRound(pixels * 72.0 / dpi) <= points; ++pixels) {
        if (qRound(pixels * 72.0 / dpi) == points && drawn(pixels) == pixels) {
            return pixels;
        }
    }
    return drawn(nearest);
}

bool Slanted(const QString& family, const QString& style)
{
    return QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal;
}

QStringList SortedStyles(const QString& family)
{
    QStringList styles = QFontDatabase::styles(family);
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
        const int distance = (Slanted(family, style) != slanted ? 10000 : 0) +
                             std::abs(QFontDatabase::weight(family, style) - weight) * 2 +
                             (style.contains(u"Condensed", Qt::CaseInsensitive) ? 1 : 0);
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

#include "dialogs/font_catalogue.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace belmira::font_catalogue {

namespace {

// What the catalogue has read from the font database, kept until the database changes (fonts
// installed or removed, an application font added): every look-up in it is a fontconfig match,
// and a desktop may have thousands of families.
struct Kept
{
    QHash<int, QStringList> listed;      // the listed families, by writing system
    QHash<QString, QStringList> facesOf; // each family's faces, one for each foundry
    QHash<QString, QString> faceOf;      // the face that stands for each family
    QStringList styles;                  // every style of every listed family
    bool stylesRead = false;
    QHash<QString, QStringList> sortedStyles; // each face's styles, in the lists' order
};

Kept& KeptCatalogue()
{
    static Kept kept;
    static QMetaObject::Connection watch;
    if (!watch && qGuiApp) {
        watch = QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                                 [] { kept = Kept(); });
    }
    return kept;
}

const QHash<QString, QStringList>& FacesOfFamilies()
{
    Kept& kept = KeptCatalogue();
    if (kept.facesOf.isEmpty()) {
        for (const QString& face : QFontDatabase::families()) {
            kept.facesOf[WithoutFoundry(face)] << face;
        }
    }
    return kept.facesOf;
}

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
    Kept& kept = KeptCatalogue();
    if (const auto found = kept.listed.constFind(int(system)); found != kept.listed.cend()) {
        return *found;
    }
    QStringList families;
    QSet<QString> seen;
    for (const QString& listed : QFontDatabase::families(system)) {
        const QString family = WithoutFoundry(listed);
        if (seen.contains(family)) {
            continue;
        }
        seen.insert(family);
        const QString face = FaceOf(family);
        if (QFontDatabase::isPrivateFamily(face) || IsSymbolFont(face) ||
            (system != QFontDatabase::Any &&
             !QFontDatabase::writingSystems(face).contains(system))) {
            continue;
        }
        families << family;
    }
    kept.listed.insert(int(system), families);
    return families;
}

QString FaceOf(const QString& family)
{
    Kept& kept = KeptCatalogue();
    if (const auto found = kept.faceOf.constFind(family); found != kept.faceOf.cend()) {
        return *found;
    }
    const QString face = BestFace(family, FacesOfFamilies().value(family));
    KeptCatalogue().faceOf.insert(family, face);
    return face;
}

QStringList AllStyles()
{
    Kept& kept = KeptCatalogue();
    if (!kept.stylesRead) {
        QSet<QString> styles;
        for (const QString& family : ListedFamilies(QFontDatabase::Any)) {
            for (const QString& style : QFontDatabase::styles(FaceOf(family))) {
                styles.insert(style);
            }
        }
        kept.styles = QStringList(styles.begin(), styles.end());
        kept.styles.sort();
        kept.stylesRead = true;
    }
    return kept.styles;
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
    Kept& kept = KeptCatalogue();
    if (const auto found = kept.sortedStyles.constFind(family); found != kept.sortedStyles.cend()) {
        return *found;
    }
    QStringList styles = QFontDatabase::styles(family);
    const auto key = [&family](const QString& style) {
        const bool otherWidth = style.contains(u"Condensed", Qt::CaseInsensitive) ||
                                style.contains(u"Expanded", Qt::CaseInsensitive);
        return std::tuple(otherWidth, QFontDatabase::weight(family, style), Slanted(family, style));
    };
    std::stable_sort(styles.begin(), styles.end(),
                     [&](const QString& a, const QString& b) { return key(a) < key(b); });
    kept.sortedStyles.insert(family, styles);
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

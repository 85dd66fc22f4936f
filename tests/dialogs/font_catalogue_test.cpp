/*
 * Tests the font catalogue's free functions against the fonts of the test set-up. They cover which
 * families are listed for a writing system and which foundry's face stands for a family that is
 * listed once. They also cover the sizes a face offers and their pixel equivalents, how styles are
 * ordered and matched, and how a typed name finds its row. Most checks call the catalogue
 * directly. The last check also goes through FontDialog: it installs an application font at run
 * time and removes it again, and checks the catalogue and the dialog after each step.
 */
#include "dialogs/font_catalogue.h"
#include "dialogs/font_dialog.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QListView>
#include <QSet>
#include <QTest>

using belmira::FontDialog;
using namespace belmira::font_catalogue;

// The catalogue on the test set-up's fonts (fonts.conf.in): Liberation, DejaVu, the URW base 35,
// and Terminus in bitmaps, whose faces come from several foundries each.
class FontCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void textFacesListedSymbolFontsNot();
    void eachFamilyOnceByOneFace_data();
    void eachFamilyOnceByOneFace();
    void sizesAreTheFacesOwn_data();
    void sizesAreTheFacesOwn();
    void stylesUprightAndLightFirst_data();
    void stylesUprightAndLightFirst();
    void nearestStyle_data();
    void nearestStyle();
    void rowFoundInAnyCaseAndFromAnotherFoundry_data();
    void rowFoundInAnyCaseAndFromAnotherFoundry();
    void sampleFollowsTheWritingSystem();
    void fontAddedOrRemovedIsListedAtTheNextOpening();
};

void FontCatalogueTest::textFacesListedSymbolFontsNot()
{
    // Any writing system gives the widest list, which the Greek list is measured against below.
    const QStringList all = ListedFamilies(QFontDatabase::Any);
    for (const char* face : {"DejaVu Sans", "Liberation Sans", "C059"}) {
        QVERIFY2(all.contains(face), face);
    }
    // The symbol fonts are in Qt's database with their foundry, yet their names without it must be
    // absent from the list.
    for (const char* symbols : {"Standard Symbols PS [urw]", "D050000L [urw]"}) {
        QVERIFY2(QFontDatabase::families().contains(symbols), symbols);
        QVERIFY2(!all.contains(WithoutFoundry(symbols)), symbols);
    }
    const QStringList greek = ListedFamilies(QFontDatabase::Greek);
    QVERIFY(!greek.isEmpty());
    // Strictly smaller, so filtering by Greek really removes families.
    QVERIFY(greek.size() < all.size());
    for (const QString& family : greek) {
        // FaceOf maps a listed family back to a database face, whose writing systems must include
        // Greek.
        QVERIFY2(QFontDatabase::writingSystems(FaceOf(family)).contains(QFontDatabase::Greek),
                 qPrintable(family));
    }
}

// face is the database name, foundry included, that FaceOf must choose for the family. That is the
// only face, or the foundry with the most styles, or on a tie the first foundry by name, or for
// bitmaps the one with the most styles and sizes.
void FontCatalogueTest::eachFamilyOnceByOneFace_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("face");
    QTest::newRow("one foundry") << "DejaVu Sans"
                                 << "DejaVu Sans";
    QTest::newRow("the foundry with the most styles") << "Nimbus Sans"
                                                      << "Nimbus Sans [urw]";
    QTest::newRow("as many styles: the first foundry by name") << "C059"
                                                               << "C059 [UKWN]";
    // xos4: 2 styles in 9 sizes each; PfEd: 4 styles in one size.
    QTest::newRow("bitmaps: the most styles and sizes") << "Terminus"
                                                        << "Terminus [xos4]";
}

void FontCatalogueTest::eachFamilyOnceByOneFace()
{
    QFETCH(QString, family);
    QFETCH(QString, face);
    const QStringList all = ListedFamilies(QFontDatabase::Any);
    // The family is listed exactly once, and the set comparison shows that no family is listed
    // twice.
    QCOMPARE(all.count(family), 1);
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
    QCOMPARE(FaceOf(family), face);
}

void FontCatalogueTest::sizesAreTheFacesOwn_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pixels"); // at 96 dpi
    // 11 pt is 11 × 96 / 72 = 14.67 px, rounded to 15 for a scalable face.
    QTest::newRow("scalable: rounded") << "DejaVu Sans" << 11 << 15;
    QTest::newRow("bitmap: 12 px, the nearest") << "Terminus [xos4]" << 9 << 12;
    // 11 pt is 14.67 px, but the bitmap face has 14 and not 15, so the face's own size is chosen
    // over rounding.
    QTest::newRow("bitmap: 14 px, not 15") << "Terminus [xos4]" << 11 << 14;
    // 17 pt is 22.67 px, and the face has 22.
    QTest::newRow("bitmap: 22 px, not 23") << "Terminus [xos4]" << 17 << 22;
    // 24 pt is exactly 32 px, the face's largest size.
    QTest::newRow("bitmap: the largest") << "Terminus [xos4]" << 24 << 32;
}

void FontCatalogueTest::sizesAreTheFacesOwn()
{
    QFETCH(QString, face);
    QFETCH(int, points);
    QFETCH(int, pixels);
    // The face's first style; value(0) gives an empty string if the face has none.
    const QString style = QFontDatabase::styles(face).value(0);
    const QList<int> offered = PointSizes(face, style);
    QVERIFY(offered.contains(points));
    // A scalable face offers Qt's standard sizes; the bitmap face offers only the points of its
    // own pixel sizes.
    QCOMPARE(offered, QFontDatabase::isSmoothlyScalable(face, style)
                          ? QFontDatabase::standardSizes()
                          : (QList<int>{9, 11, 12, 14, 15, 17, 18, 21, 24}));
    QCOMPARE(PixelsFor(face, style, points, 96), pixels);
    // Building the font at the returned pixel size and reading it back through QFontInfo checks
    // that Qt really draws that size.
    QFont drawn = QFontDatabase::font(face, style, 12);
    drawn.setPixelSize(pixels);
    QCOMPARE(QFontInfo(drawn).pixelSize(), pixels);
}

void FontCatalogueTest::stylesUprightAndLightFirst_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("styles");
    QTest::newRow("regular, italic, bold, bold italic")
        << "Liberation Sans" << QStringList{"Regular", "Italic", "Bold", "Bold Italic"};
    // Normal width comes first, lightest weight first, each weight upright and then slanted; the
    // condensed cuts follow in the same order.
    QTest::newRow("condensed cuts after the normal width") << "DejaVu Sans"
                                                           << QStringList{"ExtraLight",
                                                                          "Book",
                                                                          "Oblique",
                                                                          "Bold",
                                                                          "Bold Oblique",
                                                                          "Condensed",
                                                                          "Condensed Oblique",
                                                                          "Condensed Bold",
                                                                          "Condensed Bold Oblique"};
}

void FontCatalogueTest::stylesUprightAndLightFirst()
{
    QFETCH(QString, family);
    QFETCH(QStringList, styles);
    QCOMPARE(SortedStyles(family), styles);
}

// name, weight and slant describe the style being carried over; nearest is what NearestStyle must
// pick from the family's sorted styles.
void FontCatalogueTest::nearestStyle_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("slanted");
    QTest::addColumn<QString>("nearest");
    // A name that matches without regard to case decides, even though the weight and slant given
    // say otherwise.
    QTest::newRow("same name, any case")
        << "Liberation Sans"
        << "bold italic" << int(QFont::Normal) << false << "Bold Italic";
    // No style is named Oblique, so the slanted style is chosen over the upright one of the same
    // weight.
    QTest::newRow("same slant before nearer weight")
        << "Liberation Sans"
        << "Oblique" << int(QFont::Normal) << true << "Italic";
    // DemiBold is 600: Bold at 700 is nearer than Book, and the normal-width Bold is taken before
    // Condensed Bold.
    QTest::newRow("nearest weight, normal width")
        << "DejaVu Sans"
        << "Semibold" << int(QFont::DemiBold) << false << "Bold";
}

void FontCatalogueTest::nearestStyle()
{
    QFETCH(QString, family);
    QFETCH(QString, name);
    QFETCH(int, weight);
    QFETCH(bool, slanted);
    QFETCH(QString, nearest);
    QCOMPARE(NearestStyle(family, SortedStyles(family), name, weight, slanted), nearest);
}

// Rows index the five-entry list in the test slot. Matching goes from exact, to case-insensitive,
// to the family without its foundry, where a row of the same foundry is taken before the family's
// first row.
void FontCatalogueTest::rowFoundInAnyCaseAndFromAnotherFoundry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::newRow("exact") << "DejaVu Serif" << 2;
    QTest::newRow("other case") << "dejavu serif" << 2;
    QTest::newRow("without the foundry") << "C059" << 1;
    QTest::newRow("another foundry") << "C059 [other]" << 1;
    // Two Z003 rows: the one of the same foundry, row 4, is taken over the first one, row 3.
    QTest::newRow("the foundry's own row first") << "Z003 [b&h]" << 4;
    QTest::newRow("the first foundry's row") << "z003" << 3;
    QTest::newRow("missing") << "Tahoma" << -1;
    // A name that is only a bracketed foundry has no family part and matches nothing.
    QTest::newRow("bracket without a foundry") << "[urw]" << -1;
}

void FontCatalogueTest::rowFoundInAnyCaseAndFromAnotherFoundry()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    const QStringList rows{"Liberation Sans", "C059 [urw]", "DejaVu Serif", "Z003 [urw]",
                           "Z003 [b&h]"};
    QCOMPARE(RowOf(rows, name), row);
}

void FontCatalogueTest::sampleFollowsTheWritingSystem()
{
    // Any has a fixed Latin sample; other systems use Qt's own sample.
    QCOMPARE(SampleText(QFontDatabase::Any), QStringLiteral("AaBbYyZz"));
    QCOMPARE(SampleText(QFontDatabase::Greek),
             QFontDatabase::writingSystemSample(QFontDatabase::Greek));
    // The trailing bracketed foundry is dropped, and a name without one is returned unchanged.
    QCOMPARE(WithoutFoundry(QStringLiteral("C059 [urw]")), QStringLiteral("C059"));
    QCOMPARE(WithoutFoundry(QStringLiteral("Z003")), QStringLiteral("Z003"));
}

// The catalogue keeps what it has read, yet a font installed or removed meanwhile is listed, or
// no longer, by the catalogue and at the dialog's next opening.
void FontCatalogueTest::fontAddedOrRemovedIsListedAtTheNextOpening()
{
    // A font installed on the test machine serves as raw material for a new family.
    QFile file(QStringLiteral("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A family of its own: the name written over in place, as long as the original.
    QByteArray font = file.readAll();
    // Replacing a name with one of the same length keeps the file's size and every byte offset in
    // it unchanged; this pass covers names stored one byte per character.
    font.replace("Nimbus Sans", "Belmira Add");
    // A zero byte before each ASCII character gives the big-endian UTF-16 form in which a font may
    // also store its names.
    QByteArray wide;
    for (const char c : QByteArray("Nimbus Sans")) {
        wide += '\0';
        wide += c;
    }
    QByteArray added;
    for (const char c : QByteArray("Belmira Add")) {
        added += '\0';
        added += c;
    }
    font.replace(wide, added);

    FontDialog dialog;
    // Returns the rows of the dialog's face list, found by its accessible name, after setting a
    // font as a caller would before opening the dialog.
    const auto listed = [&dialog] {
        dialog.setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
        QStringList families;
        const QAbstractItemModel* rows = nullptr;
        for (const QListView* list : dialog.findChildren<QListView*>()) {
            if (list->accessibleName() == u"Font") {
                rows = list->model();
            }
        }
        // Without the list, an empty result is returned, which fails the check that expects the
        // new family.
        if (!rows) {
            return families;
        }
        for (int row = 0; row < rows->rowCount(); ++row) {
            families << rows->index(row, 0).data().toString();
        }
        return families;
    };
    // Absent from both the catalogue and the dialog before the font is added, so its presence
    // later comes from the addition.
    QVERIFY(!ListedFamilies(QFontDatabase::Any).contains(u"Belmira Add"));
    QVERIFY(!listed().contains(u"Belmira Add"));
    // Registers the font from memory; a negative id would mean Qt refused the data.
    const int id = QFontDatabase::addApplicationFontFromData(font);
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id),
             QStringList{QStringLiteral("Belmira Add")});
    QVERIFY(ListedFamilies(QFontDatabase::Any).contains(u"Belmira Add"));
    QVERIFY(ListedFamilies(QFontDatabase::Latin).contains(u"Belmira Add"));
    // A family with a single face, so FaceOf returns its name unchanged.
    QCOMPARE(FaceOf(QStringLiteral("Belmira Add")), QStringLiteral("Belmira Add"));
    QVERIFY(listed().contains(u"Belmira Add"));
    // After removal, the family must vanish from both the catalogue and the dialog, so neither
    // keeps the list it read while the font was there.
    QVERIFY(QFontDatabase::removeApplicationFont(id));
    QVERIFY(!ListedFamilies(QFontDatabase::Any).contains(u"Belmira Add"));
    QVERIFY(!listed().contains(u"Belmira Add"));
}

QTEST_MAIN(FontCatalogueTest)
#include "font_catalogue_test.moc"

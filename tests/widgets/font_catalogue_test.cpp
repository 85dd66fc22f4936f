/*
 * Checks the font catalogue functions against the fonts of the test set-up: which families are
 * listed for a writing system, the order of a family's styles, which style is nearest to a
 * requested one, finding a row by name, and the sample text. SortedStyles feeds NearestStyle, as
 * the program uses them together. RowOf is checked on a fixed row list, so the indices in its data
 * rows refer to that list.
 */
#include "widgets/font_catalogue.h"

#include <QFontDatabase>
#include <QTest>

using namespace belmira::font_catalogue;

// The catalogue on the test set-up's fonts (fonts.conf.in): Liberation, DejaVu and the URW
// base 35, whose faces fontconfig names with their foundry.
class FontCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void textFacesListedSymbolFontsNot();
    void stylesUprightAndLightFirst_data();
    void stylesUprightAndLightFirst();
    void nearestStyle_data();
    void nearestStyle();
    void rowFoundInAnyCaseAndFromAnotherFoundry_data();
    void rowFoundInAnyCaseAndFromAnotherFoundry();
    void sampleFollowsTheWritingSystem();
};

void FontCatalogueTest::textFacesListedSymbolFontsNot()
{
    // With Any, every text family is listed. Families that fontconfig names with a foundry appear
    // as "Name [foundry]".
    const QStringList all = ListedFamilies(QFontDatabase::Any);
    for (const char* face : {"DejaVu Sans", "Liberation Sans", "C059 [urw]"}) {
        QVERIFY2(all.contains(face), face);
    }
    for (const char* symbols : {"Standard Symbols PS [urw]", "D050000L [urw]"}) {
        // The symbol fonts are present in Qt's database, so their absence from the list comes from
        // the filter and not from a missing font.
        QVERIFY2(QFontDatabase::families().contains(symbols), symbols);
        QVERIFY2(!all.contains(symbols), symbols);
    }
    const QStringList greek = ListedFamilies(QFontDatabase::Greek);
    QVERIFY(!greek.isEmpty());
    // The Greek list is not empty, is strictly shorter than the full list, and holds only faces
    // that declare Greek.
    QVERIFY(greek.size() < all.size());
    for (const QString& face : greek) {
        QVERIFY2(QFontDatabase::writingSystems(face).contains(QFontDatabase::Greek),
                 qPrintable(face));
    }
}

void FontCatalogueTest::stylesUprightAndLightFirst_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("styles");
    QTest::newRow("regular, italic, bold, bold italic")
        << "Liberation Sans" << QStringList{"Regular", "Italic", "Bold", "Bold Italic"};
    // DejaVu shows the order: lighter before heavier (ExtraLight first), upright before slanted at
    // each weight, and the condensed cuts only after every normal-width style.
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

void FontCatalogueTest::nearestStyle_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("slanted");
    QTest::addColumn<QString>("nearest");
    // A matching name in any case wins outright, even though the weight and slant arguments point
    // to Regular.
    QTest::newRow("same name, any case")
        << "Liberation Sans"
        << "bold italic" << int(QFont::Normal) << false << "Bold Italic";
    // "Oblique" is not among Liberation's styles. Regular and Italic are equally near in weight,
    // and the requested slant picks Italic.
    QTest::newRow("same slant before nearer weight")
        << "Liberation Sans"
        << "Oblique" << int(QFont::Normal) << true << "Italic";
    // "Semibold" is missing from DejaVu. DemiBold is nearer to Bold than to Book, and the
    // normal-width Bold is chosen over Condensed Bold.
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

void FontCatalogueTest::rowFoundInAnyCaseAndFromAnotherFoundry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::newRow("exact") << "DejaVu Serif" << 2;
    QTest::newRow("other case") << "dejavu serif" << 2;
    // A name without a foundry, or with a different foundry, falls back to the row of the same
    // family.
    QTest::newRow("without the foundry") << "C059" << 1;
    QTest::newRow("another foundry") << "C059 [other]" << 1;
    // When the named foundry has its own row, that row (4) is chosen over the first row of the
    // family (3).
    QTest::newRow("the foundry's own row first") << "Z003 [b&h]" << 4;
    QTest::newRow("the first foundry's row") << "z003" << 3;
    QTest::newRow("missing") << "Tahoma" << -1;
    // A foundry with no family name in front matches no row.
    QTest::newRow("bracket without a foundry") << "[urw]" << -1;
}

void FontCatalogueTest::rowFoundInAnyCaseAndFromAnotherFoundry()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    // The rows are numbered from 0, so "C059 [urw]" is row 1 and the two Z003 rows are 3 and 4.
    const QStringList rows{"Liberation Sans", "C059 [urw]", "DejaVu Serif", "Z003 [urw]",
                           "Z003 [b&h]"};
    QCOMPARE(RowOf(rows, name), row);
}

void FontCatalogueTest::sampleFollowsTheWritingSystem()
{
    // The sample for Any is fixed Latin text. For any other writing system, Qt's own sample for
    // that system is used.
    QCOMPARE(SampleText(QFontDatabase::Any), QStringLiteral("AaBbYyZz"));
    QCOMPARE(SampleText(QFontDatabase::Greek),
             QFontDatabase::writingSystemSample(QFontDatabase::Greek));
    // WithoutFoundry drops the bracketed foundry and its leading blank, and leaves a name without
    // one as it is.
    QCOMPARE(WithoutFoundry(QStringLiteral("C059 [urw]")), QStringLiteral("C059"));
    QCOMPARE(WithoutFoundry(QStringLiteral("Z003")), QStringLiteral("Z003"));
}

QTEST_MAIN(FontCatalogueTest)
#include "font_catalogue_test.moc"

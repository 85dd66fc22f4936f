/*
 * Checks the program's texts under several locales. It covers that the main window, the font
 * dialog, the save dialog and Qt's own buttons show each language's texts, and that the language
 * is the first one in the desktop's list that has texts, while numbers and dates follow their own
 * locale. It also checks that every visible text fits its control, that access keys do not repeat
 * within a window, and that generated numbers stay plain ASCII decimal. Each test installs
 * translations and only then builds its windows, and cleanup restores the C locale's translations
 * for the next test.
 */
#include "dialogs/font_dialog.h"
#include "dialogs/save_list_dialog.h"
#include "generator/random_source.h"
#include "messages/translations.h"
#include "widgets/accessible/factory.h"
#include "widgets/hyperlink_label.h"
#include "widgets/style.h"
#include "window/tquen_number.h"

#include <QAbstractButton>
#include <QDate>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <memory>

using belmira::FontDialog;
using belmira::HyperlinkLabel;
using belmira::SaveListDialog;
using belmira::TQuenNumber;

namespace {

// The locales that every per-locale test runs over; C and en_US both expect English.
const char* const kLocales[] = {"C", "en_US", "de_DE", "fr_FR", "es_ES"};

void AddLocaleRows()
{
    QTest::addColumn<QString>("locale");
    for (const char* locale : kLocales) {
        QTest::newRow(locale) << QString::fromLatin1(locale);
    }
}

// Returns the text that a label, button or group box shows, access-key marks included; any other
// widget gives an empty string, which the helpers below skip.
QString Text(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        return box->title();
    }
    return {};
}

// A text as a label draws it, without its access-key marks.
QString Shown(QString text)
{
    // Each & and the character after it become that character, so "&Size" gives "Size" and "&&"
    // gives a single &.
    static const QRegularExpression mark(QStringLiteral("&(.)"));
    return text.replace(mark, QStringLiteral("\\1"));
}

// Each access key of a window's texts, with the text that claims it already.
QStringList RepeatedAccessKeys(const QWidget* window)
{
    QHash<QString, QString> taken;
    QStringList repeated;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        const QString text = Text(widget);
        // mnemonic yields the Alt+key sequence for the marked character, and lowering its text
        // makes &S and &s the same key. Example: "&Size" and "&Style" both give alt+s and are
        // reported as a repeat.
        const QString key = QKeySequence::mnemonic(text).toString().toLower();
        if (key.isEmpty()) {
            continue;
        }
        if (taken.contains(key)) {
            repeated << QStringLiteral("%1 in \"%2\" and \"%3\"").arg(key, taken[key], text);
        }
        // The latest text to claim a key replaces the earlier one, so a third repeat is reported
        // against the second.
        taken.insert(key, text);
    }
    return repeated;
}

// Texts that do not fit their control at its size: a label's text drawn past its inside, a
// button or radio button narrower than it asks to be.
QStringList CutTexts(const QWidget* window)
{
    QStringList cut;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        const QString text = Text(widget);
        // Hidden controls and empty texts are not checked, and the link label is skipped.
        if (text.isEmpty() || !widget->isVisible() || qobject_cast<const HyperlinkLabel*>(widget)) {
            continue;
        }
        // A label's ink must lie inside it; the advance's trailing bearing may stick out.
        const int needs = qobject_cast<const QLabel*>(widget)
                              ? widget->fontMetrics().tightBoundingRect(Shown(text)).right() + 1
                              : widget->sizeHint().width();
        // Labels compare their ink with the space inside their frame; other controls compare their
        // size hint with their full width. Example: ink whose right edge is at x 251 needs 252
        // pixels and fits a label that is 252 wide inside.
        const int has =
            qobject_cast<const QLabel*>(widget) ? widget->contentsRect().width() : widget->width();
        if (needs > has) {
            cut << QStringLiteral("\"%1\" needs %2 pixels, has %3").arg(text).arg(needs).arg(has);
        }
    }
    return cut;
}

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void textsFollowTheLocale_data();
    void textsFollowTheLocale();
    void languageIsTheFirstWithTexts_data();
    void languageIsTheFirstWithTexts();
    // The three per-locale tests share the single table built by AddLocaleRows.
    void everyTextFitsItsControl_data() { AddLocaleRows(); }
    void everyTextFitsItsControl();
    void accessKeysAreUniquePerWindow_data() { AddLocaleRows(); }
    void accessKeysAreUniquePerWindow();
    void numbersStayAsciiDigits_data() { AddLocaleRows(); }
    void numbersStayAsciiDigits();

private:
    // Always reads 1, so the windows built here draw the same numbers on every run.
    belmira::RandomSource m_source = belmira::RandomSource([] { return std::uint64_t{1}; });
};

void TranslationsTest::initTestCase()
{
    // As the program does at start-up, before any window is made.
    belmira::InstallWidgetAccessibility();
    // The style is applied once for all tests, and a failed apply stops the run before any test.
    QVERIFY(belmira::ApplyStyle(QStringLiteral("Slate Classico")));
}

void TranslationsTest::cleanup()
{
    // Restores the C locale's texts after every row, so a row that fails does not leave another
    // language behind for the next test.
    belmira::InstallTranslations(QLocale::c());
}

void TranslationsTest::textsFollowTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("window");  // Generate, the range mode, the list's count
    QTest::addColumn<QStringList>("dialogs"); // the font dialog's title and size, the file type
    QTest::addColumn<QStringList>("qt");      // Qt's own: the save dialog's title, Cancel
    // C and en_US share these English rows; the size label keeps its access-key mark.
    const QStringList english[] = {{"Generate Random Number", "Specify range:", "entries:"},
                                   {"Select Font", "&Size", "Text Files (*.txt)"},
                                   {"Save As", "Cancel"}};
    QTest::newRow("C") << "C" << english[0] << english[1] << english[2];
    QTest::newRow("en_US") << "en_US" << english[0] << english[1] << english[2];
    QTest::newRow("de_DE") << "de_DE"
                           << QStringList{"Zufallszahl erzeugen", "Bereich angeben:", "Zahlen:"}
                           << QStringList{"Schriftart auswählen", "&Größe", "Textdateien (*.txt)"}
                           << QStringList{"Speichern unter", "Abbrechen"};
    // French puts a no-break space before each colon.
    QTest::newRow("fr_FR") << "fr_FR"
                           << QStringList{"Générer un nombre aléatoire",
                                          QStringLiteral("Indiquer un intervalle\u00a0:"),
                                          QStringLiteral("lignes\u00a0:")}
                           << QStringList{"Choisir une police", "&Taille", "Fichiers texte (*.txt)"}
                           << QStringList{"Enregistrer sous", "Annuler"};
    QTest::newRow("es_ES") << "es_ES"
                           << QStringList{"Generar un número aleatorio",
                                          "Indicar un intervalo:", "líneas:"}
                           << QStringList{"Seleccionar fuente", "&Tamaño",
                                          "Ficheros de texto (*.txt)"}
                           << QStringList{"Guardar como", "Cancelar"};
}

void TranslationsTest::textsFollowTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, window);
    QFETCH(QStringList, dialogs);
    QFETCH(QStringList, qt);
    belmira::InstallTranslations(QLocale(locale));

    TQuenNumber main(m_source);
    const auto text = [&main](const char* name) {
        return Text(main.findChild<QWidget*>(QString::fromLatin1(name)));
    };
    QCOMPARE((QStringList{text("BGenerate"), text("rbRange"), text("Label6")}), window);

    FontDialog font;
    QString sizeLabel;
    // The size label is found by exact match with the expected text, so when no label shows that
    // translation it stays empty and the comparison fails.
    for (const QLabel* label : font.findChildren<QLabel*>()) {
        if (label->text() == dialogs[1]) {
            sizeLabel = label->text();
        }
    }
    SaveListDialog save;
    QCOMPARE((QStringList{font.windowTitle(), sizeLabel, save.nameFilters().value(0)}), dialogs);

    // A button box made here shows Qt's own Cancel text, which comes from Qt's catalogue, not the
    // program's.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE((QStringList{save.windowTitle(), buttons.button(QDialogButtonBox::Cancel)->text()}),
             qt);
}

void TranslationsTest::languageIsTheFirstWithTexts_data()
{
    QTest::addColumn<QStringList>("languages"); // as the desktop lists them, most wanted first
    QTest::addColumn<QString>("formats");       // the desktop's locale for numbers and dates
    QTest::addColumn<QString>("generate");
    QTest::addColumn<QString>("cancel");  // Qt's own text
    QTest::addColumn<QString>("numbers"); // the locale the dialogs write numbers and dates in

    const auto of = [](const char* name) {
        return QLocale(QString::fromLatin1(name)).uiLanguages();
    };
    // Arabic and Hebrew have no program texts, so English is used; Hebrew still keeps Israel's
    // formats as en_IL, while Arabic falls back to en_US.
    QTest::newRow("ar_EG: English") << of("ar_EG") << "ar_EG"
                                    << "Generate Random Number"
                                    << "Cancel"
                                    << "en_US";
    QTest::newRow("he_IL: English, written as in Israel") << of("he_IL") << "he_IL"
                                                          << "Generate Random Number"
                                                          << "Cancel"
                                                          << "en_IL";
    // As under LANG=ar_EG.UTF-8 LANGUAGE=ar:de.
    QTest::newRow("Arabic, then German: German")
        << QStringList{"ar", "ar-Arab-EG", "ar-EG", "de", "de-Latn-DE", "de-DE"} << "ar_EG"
        << "Zufallszahl erzeugen"
        << "Abbrechen"
        << "de_DE";
    // English listed first wins over French, even though French texts exist.
    QTest::newRow("English before French")
        << QStringList{"en-GB", "en-Latn-GB", "fr", "fr-FR"} << "en_GB"
        << "Generate Random Number"
        << "Cancel"
        << "en_GB";
    QTest::newRow("fr_CA, without a bare fr") << of("fr_CA") << "fr_CA"
                                              << "Générer un nombre aléatoire"
                                              << "Annuler"
                                              << "fr_CA";
    // An Austrian desktop gets German texts yet keeps de_AT for its numbers and dates.
    QTest::newRow("de_AT keeps its formats") << of("de_AT") << "de_AT"
                                             << "Zufallszahl erzeugen"
                                             << "Abbrechen"
                                             << "de_AT";
    QTest::newRow("C") << of("C") << "C"
                       << "Generate Random Number"
                       << "Cancel"
                       << "C";
}

void TranslationsTest::languageIsTheFirstWithTexts()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, formats);
    QFETCH(QString, generate);
    QFETCH(QString, cancel);
    QFETCH(QString, numbers);
    // Takes the desktop's language list and its format locale as separate inputs.
    belmira::InstallTranslations(languages, QLocale(formats));

    TQuenNumber main(m_source);
    QCOMPARE(Text(main.findChild<QWidget*>(QStringLiteral("BGenerate"))), generate);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), cancel);
    // The direction is the texts' language's, not Qt's catalogue's for another language.
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(main.layoutDirection(), Qt::LeftToRight);
    // The default locale, checked by name, is the one that numbers and dates are written in.
    QCOMPARE(QLocale().name(), numbers);
    // The dialogs' sizes and dates are written in ASCII digits.
    const QString written = QLocale().toString(1234567890) +
                            QLocale().toString(QDate(2026, 12, 17), QLocale::ShortFormat);
    // Any digit at or above 0x80, such as an Arabic-Indic digit, fails the check and prints the
    // written text.
    QVERIFY2(std::all_of(written.begin(), written.end(),
                         [](QChar c) { return !c.isDigit() || c.unicode() < 0x80; }),
             qPrintable(written));
}

void TranslationsTest::everyTextFitsItsControl()
{
    QFETCH(QString, locale);
    belmira::InstallTranslations(QLocale(locale));

    TQuenNumber main(m_source);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QStringList cut = CutTexts(&main);
    // On failure, every cut text is listed with the width it needs and the width it has.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; ")));

    FontDialog font(&main);
    font.show();
    QVERIFY(QTest::qWaitForWindowExposed(&font));
    const QStringList cutInDialog = CutTexts(&font);
    QVERIFY2(cutInDialog.isEmpty(), qPrintable(cutInDialog.join(u"; ")));
    // The font dialog must also fit on its screen's available area, frame included.
    QVERIFY(font.screen()->availableGeometry().contains(font.frameGeometry()));
}

void TranslationsTest::accessKeysAreUniquePerWindow()
{
    QFETCH(QString, locale);
    belmira::InstallTranslations(QLocale(locale));
    TQuenNumber main(m_source);
    FontDialog font;
    // An empty list means that no key repeats within either window.
    QCOMPARE(RepeatedAccessKeys(&main), QStringList());
    QCOMPARE(RepeatedAccessKeys(&font), QStringList());
    // Every field of the dialog keeps a key in every language.
    int keys = 0;
    for (const QWidget* widget : font.findChildren<QWidget*>()) {
        keys += QKeySequence::mnemonic(Text(widget)).isEmpty() ? 0 : 1;
    }
    // Seven widgets of the dialog carry an access key in every locale; a translation that drops a
    // mark changes this count.
    QCOMPARE(keys, 7);
}

// Numbers are the program's own decimal text in every language: no grouping, ASCII digits.
void TranslationsTest::numbersStayAsciiDigits()
{
    QFETCH(QString, locale);
    belmira::InstallTranslations(QLocale(locale));
    // The default locale is set as well, so any locale-aware formatting of the number in the
    // window would show up in the result.
    QLocale::setDefault(QLocale(locale));
    TQuenNumber main(m_source);
    // The texts are set through the property system, and both bounds are negative, so every number
    // in the range is negative.
    main.findChild<QWidget*>(QStringLiteral("TMax"))->setProperty("text", QStringLiteral("-1"));
    main.findChild<QWidget*>(QStringLiteral("Tmin"))
        ->setProperty("text", QStringLiteral("-2147483647"));
    // Calls the slot directly instead of clicking, so no show or event loop is needed.
    main.BGenerateClick(nullptr);
    const QString shown =
        main.findChild<QWidget*>(QStringLiteral("TNumber"))->property("text").toString();
    // Restored before the checks, because a failing QVERIFY returns at once and would otherwise
    // leave the default locale changed.
    QLocale::setDefault(QLocale::c());
    QVERIFY2(QRegularExpression(QStringLiteral("^-[0-9]+$")).match(shown).hasMatch(),
             qPrintable(shown));
    // A result longer than four characters is long enough that grouping would have put a separator
    // into it.
    QVERIFY(shown.size() > 4);
}

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"

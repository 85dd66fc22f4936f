/*
 * Drives FontDialog as a user would, through its labelled controls, and checks what exec() returns
 * and which font and colour the dialog holds afterwards. init() gives every test a freshly shown
 * parent window and a dialog parented to it; cleanup() deletes the window, which deletes the
 * dialog with it. run() opens the dialog modally and runs the test's steps inside it through
 * ModalWatch. A refusal box and the colour dialog are modals opened from within the font dialog,
 * and confirmAndReadRefusal and pickColor catch them with watches of their own. Sizes are shown in
 * points and returned in pixels at 96 dpi, so 12 pt comes back as 16 px.
 */
#include "dialogs/font_catalogue.h"
#include "dialogs/font_dialog.h"
#include "dialogs/font_sample.h"
#include "font_dialog_parts.h"
#include "modal_watch.h"
#include "widgets/accessible/factory.h"
#include "widgets/font_cell.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace font_dialog_parts;
using belmira::CellHeight;
using belmira::FontDialog;
using belmira::font_catalogue::FaceOf;
using belmira::font_catalogue::WithoutFoundry;

namespace {

// Builds a font in pixels, the unit the dialog returns; the dialog shows such a size in points, so
// 16 px appears as 12.
QFont pixelFont(const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// Filter for ModalWatch, so run()'s steps fire for the font dialog and not for a box or colour
// dialog opened from it.
bool isFontDialog(QWidget* modal)
{
    return qobject_cast<FontDialog*>(modal) != nullptr;
}

// Filter for the refusal watch, so only a message box is read and closed by it.
bool isMessageBox(QWidget* modal)
{
    return qobject_cast<QMessageBox*>(modal) != nullptr;
}

// Clicks OK and, should the dialog refuse with a message, returns that message (the box
// closed); empty when the dialog closed.
QString confirmAndReadRefusal(FontDialog* dialog)
{
    // Stays empty unless a message box opens during the click.
    QString message;
    ModalWatch refusal(
        [&message](QWidget* modal) {
            // The filter admits only a QMessageBox, so the static casts match; accepting the box
            // lets the click return.
            message = static_cast<QMessageBox*>(modal)->text();
            static_cast<QMessageBox*>(modal)->accept();
        },
        2000, isMessageBox);
    // A refusal's box runs, and is closed, within the click.
    QTest::mouseClick(buttonOf(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    // Empty also when the dialog accepted; callers tell the two apart with isVisible().
    return message;
}

// Clicks the colour button and, in the colour dialog it opens, chooses `color`; an invalid
// colour cancels the colour dialog instead.
bool pickColor(FontDialog* dialog, const QColor& color)
{
    ModalWatch colorStep(
        [color](QWidget* modal) {
            auto* colors = static_cast<QColorDialog*>(modal);
            // Red is set before cancelling, so a cancel that kept the colour dialog's choice would
            // show up as a change.
            colors->setCurrentColor(color.isValid() ? color : QColor(Qt::red));
            color.isValid() ? colors->accept() : colors->reject();
        },
        3000, [](QWidget* modal) { return qobject_cast<QColorDialog*>(modal) != nullptr; });
    QTest::mouseClick(qobject_cast<QPushButton*>(buddyOf(dialog, "Color")), Qt::LeftButton);
    // False when no colour dialog opened, which the callers' QVERIFY reports.
    return colorStep.opened();
}

} // namespace

class FontDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithGivenFont_data();
    void opensWithGivenFont();
    void untouchedOkGivesFontBack_data();
    void untouchedOkGivesFontBack();
    void okTakesOverChoices();
    void styleKeptAcrossFaces_data();
    void styleKeptAcrossFaces();
    void changedSizeComesBackInPixels_data();
    void changedSizeComesBackInPixels();
    void typedChoicesFollowTheListsAndMustBeListed_data();
    void typedChoicesFollowTheListsAndMustBeListed();
    void sizeAboveTheTallestCellIsRefused();
    void sizesThatDoNotFitAreRefused_data();
    void sizesThatDoNotFitAreRefused();
    void sizeBoxTakesAsciiDigitsOnly_data();
    void sizeBoxTakesAsciiDigitsOnly();
    void colorReportedOnlyWhenChanged_data();
    void colorReportedOnlyWhenChanged();
    void leavingKeepsNothing_data();
    void leavingKeepsNothing();
    void symbolFontsLeftOut();
    void familiesListedOnceAndTakenByName_data();
    void familiesListedOnceAndTakenByName();
    void bitmapFaceOffersOnlyItsSizes();
    void looksLikeQtsFontDialogAndFitsTheScreen();
    void listsAreNamedByTheirLabels();
    void writingSystemTellsItsChoice();
    void sampleReadsAsItsText();
    void colorIsNamedForTheEar_data();
    void colorIsNamedForTheEar();

private:
    // Opens the dialog, runs `act` in it and returns what exec() returned; -1 if it never opened.
    int run(const std::function<void(FontDialog*)>& act);

    // QPointer members become null once cleanup() deletes the window and, with it, the dialog.
    QPointer<QWidget> m_window;
    QPointer<FontDialog> m_dialog;
};

void FontDialogTest::initTestCase()
{
    // As the program does at start-up, before any window is made.
    belmira::InstallWidgetAccessibility();
    // The test set-up's fonts (tests/widgets/fonts.conf.in) and nothing else.
    for (const char* family :
         {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "C059 [urw]", "Z003 [urw]"}) {
        QVERIFY2(QFontDatabase::families().contains(family), family);
    }
}

void FontDialogTest::init()
{
    // A shown parent, so the dialog is modal over a real window and the parent it reports can be
    // compared.
    m_window = new QWidget;
    m_window->show();
    m_dialog = new FontDialog(m_window);
    // The dialog starts with the palette's text colour, which the colour tests compare against.
    m_dialog->setTextColor(m_window->palette().color(QPalette::Text));
}

void FontDialogTest::cleanup()
{
    delete m_window;
}

int FontDialogTest::run(const std::function<void(FontDialog*)>& act)
{
    // The steps run only for the font dialog, with a time limit of 10000; exec() blocks until the
    // steps close it.
    ModalWatch watch([&act](QWidget* modal) { act(static_cast<FontDialog*>(modal)); }, 10000,
                     isFontDialog);
    const int result = m_dialog->exec();
    // -1 separates a dialog that never opened from any result exec() can give.
    return watch.opened() ? result : -1;
}

void FontDialogTest::opensWithGivenFont_data()
{
    // size is the size box's text in points: 20 px shows as 15, 16 px as 12, 64 px as 48 and 24 px
    // as 18.
    QTest::addColumn<QFont>("given");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("size");

    QFont bold = pixelFont("DejaVu Serif", 20);
    bold.setBold(true);
    bold.setUnderline(true);
    QTest::newRow("installed face, bold, underlined") << bold << "DejaVu Serif"
                                                      << "Bold"
                                                      << "15";

    QFont oblique = pixelFont("dejavu sans", 16);
    oblique.setItalic(true);
    oblique.setStrikeOut(true);
    QTest::newRow("face in other case, slanted, struck out") << oblique << "DejaVu Sans"
                                                             << "Oblique"
                                                             << "12";

    // A face that is not installed opens on the face Qt substitutes for it, in its Book style,
    // with 64 px shown as 48 pt.
    QTest::newRow("face not installed")
        << pixelFont("Trebuchet MS", 64) << QFontInfo(pixelFont("Trebuchet MS", 64)).family()
        << "Book"
        << "48";

    // Given with its foundry, the face is listed and shown without it.
    QFont foundry = pixelFont("C059 [urw]", 24);
    foundry.setBold(true);
    foundry.setItalic(true);
    QTest::newRow("face with its foundry") << foundry << "C059"
                                           << "Bold Italic"
                                           << "18";

    // Several foundries make this family; the name given without a foundry still finds its row.
    QTest::newRow("family of several foundries, without one")
        << pixelFont("Nimbus Roman", 16) << "Nimbus Roman"
        << "Regular"
        << "12";

    // The face has a single style, so that style is shown whatever the given font asks for.
    QTest::newRow("style the face lacks") << pixelFont("Z003 [urw]", 16) << "Z003"
                                          << "Medium Italic"
                                          << "12";

    // Given in points, the size is shown as it was given, with no conversion.
    QFont points("DejaVu Sans");
    points.setPointSize(11);
    QTest::newRow("size in points") << points << "DejaVu Sans"
                                    << "Book"
                                    << "11";
}

void FontDialogTest::opensWithGivenFont()
{
    QFETCH(QFont, given);
    QFETCH(QString, face);
    QFETCH(QString, style);
    QFETCH(QString, size);

    m_dialog->setCurrentFont(given);
    const int result = run([&](FontDialog* dialog) {
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->parentWidget(), m_window.data());
        QCOMPARE(editOf(dialog, "Font")->text(), face);
        QCOMPARE(currentRowOf(listOf(dialog, "Font")), face);
        QCOMPARE(editOf(dialog, "Font style")->text(), style);
        QCOMPARE(currentRowOf(listOf(dialog, "Font style")), style);
        QCOMPARE(editOf(dialog, "Size")->text(), size);
        QCOMPARE(checkBoxOf(dialog, "Underline")->isChecked(), given.underline());
        QCOMPARE(checkBoxOf(dialog, "Strikeout")->isChecked(), given.strikeOut());
        // The face box has the keyboard focus when the dialog opens.
        QVERIFY(editOf(dialog, "Font")->hasFocus());
        dialog->reject();
    });
    QCOMPARE(result, int(QDialog::Rejected));
}

void FontDialogTest::untouchedOkGivesFontBack_data()
{
    QTest::addColumn<QFont>("given");
    QTest::addColumn<QString>("how");

    // 10 and 13 px are 7.5 and 9.75 pt, which the dialog shows as whole points.
    QFont odd = pixelFont("DejaVu Sans", 10);
    odd.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    odd.setCapitalization(QFont::SmallCaps);
    odd.setKerning(false);
    odd.setHintingPreference(QFont::PreferNoHinting);
    odd.setStyleStrategy(QFont::NoAntialias);
    // Spacing, capitals, kerning, hinting and antialiasing have no controls, yet OK must keep
    // them.
    QTest::newRow("attributes the dialog does not offer, OK clicked") << odd << "click";

    QFont boldItalic = pixelFont("DejaVu Serif", 13);
    boldItalic.setBold(true);
    boldItalic.setItalic(true);
    boldItalic.setUnderline(true);
    QTest::newRow("bold italic underlined, Enter at once") << boldItalic << "enter";

    // A face that is not installed comes back as given, not as the face shown in its place.
    QTest::newRow("face not installed, Enter in the style list")
        << pixelFont("Trebuchet MS", 64) << "style list";

    // FaceOf gives the database name with its foundry, as a caller would hold it.
    QFont foundry = pixelFont(FaceOf("C059"), 30);
    foundry.setStrikeOut(true);
    QTest::newRow("the face listed, with its foundry, keypad Enter in the size box")
        << foundry << "size";
}

void FontDialogTest::untouchedOkGivesFontBack()
{
    QFETCH(QFont, given);
    QFETCH(QString, how);

    m_dialog->setCurrentFont(given);
    const int result = run([&](FontDialog* dialog) {
        if (how == "click") {
            QTest::mouseClick(buttonOf(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        } else if (how == "enter") {
            // The dialog's first control gets the focus once the dialog is active.
            QTRY_VERIFY(QApplication::focusWidget() &&
                        dialog->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (how == "style list") {
            listOf(dialog, "Font style")->setFocus();
            QTest::keyClick(listOf(dialog, "Font style"), Qt::Key_Return);
        } else {
            // Alt+S is the Size label's shortcut; the next check confirms that it moved the focus
            // to the size box before the keypad Enter.
            QTest::keyClick(buddyOf(dialog, "Size"), Qt::Key_S, Qt::AltModifier);
            QVERIFY(editOf(dialog, "Size")->hasFocus());
            QTest::keyClick(editOf(dialog, "Size"), Qt::Key_Enter, Qt::KeypadModifier);
        }
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // The font must equal the given one entirely, pixel size included. A size taken back through
    // points would change it: 10 px is 7.5 pt, which rounds to 8 pt and returns as 11 px.
    QCOMPARE(m_dialog->currentFont(), given);
    QCOMPARE(m_dialog->currentFont().pixelSize(), given.pixelSize());
    // OK without touching the colour reports no colour change.
    QVERIFY(!m_dialog->textColorChanged());
}

void FontDialogTest::okTakesOverChoices()
{
    // A face that is not installed, with spacing, capitals and kerning set; these must survive OK
    // while face, style, size and effects all change.
    QFont given = pixelFont("Trebuchet MS", 64);
    given.setLetterSpacing(QFont::PercentageSpacing, 120);
    given.setCapitalization(QFont::AllUppercase);
    given.setKerning(false);
    m_dialog->setCurrentFont(given);

    const int result = run([&](FontDialog* dialog) {
        QVERIFY(clickRow(listOf(dialog, "Font"), "DejaVu Serif"));
        QVERIFY(clickRow(listOf(dialog, "Font style"), "Condensed Bold Italic"));
        // Alt+S goes to the size box, whose text is then replaced by what is typed.
        QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);
        // 30 pt comes back as 40 px.
        QTest::keyClicks(QApplication::focusWidget(), "30");
        QTest::keyClick(checkBoxOf(dialog, "Underline"), Qt::Key_Space);
        QTest::keyClick(checkBoxOf(dialog, "Strikeout"), Qt::Key_Space);
        // Return on the focused control accepts the dialog through its default button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(result, int(QDialog::Accepted));

    const QFont chosen = m_dialog->currentFont();
    QCOMPARE(chosen.family(), "DejaVu Serif");
    QCOMPARE(chosen.pixelSize(), 40);
    // The style is read through QFontInfo, that is, from the face Qt actually matches for the
    // font.
    QCOMPARE(QFontInfo(chosen).styleName(), "Condensed Bold Italic");
    QVERIFY(chosen.bold());
    QVERIFY(chosen.italic());
    QVERIFY(chosen.underline());
    QVERIFY(chosen.strikeOut());
    QCOMPARE(chosen.letterSpacingType(), QFont::PercentageSpacing);
    QCOMPARE(chosen.letterSpacing(), 120.0);
    QCOMPARE(chosen.capitalization(), QFont::AllUppercase);
    QVERIFY(!chosen.kerning());
}

void FontDialogTest::styleKeptAcrossFaces_data()
{
    QTest::addColumn<QString>("style"); // picked in DejaVu Sans
    QTest::addColumn<QStringList>("faces");
    QTest::addColumn<QString>("shown"); // in the last face

    // Each row picks a style in DejaVu Sans, clicks the listed faces in turn and checks the style
    // then shown.
    QTest::newRow("same name") << "Bold" << QStringList{"C059"} << "Bold";
    QTest::newRow("other name, same weight and slant")
        << "Bold Oblique" << QStringList{"Liberation Sans"} << "Bold Italic";
    // No face style has Book's weight, so Light, the nearest weight, is shown.
    QTest::newRow("nearest weight") << "Book" << QStringList{"URW Bookman"} << "Light";
    QTest::newRow("the face's only style") << "Bold" << QStringList{"Z003"} << "Medium Italic";
    // Z003 lacks Bold and shows its only style, yet the next face goes back to the Bold that was
    // picked, not to Z003's style.
    QTest::newRow("the pick outlives a face without it")
        << "Bold" << QStringList{"Z003", "Liberation Serif"} << "Bold";
}

void FontDialogTest::styleKeptAcrossFaces()
{
    QFETCH(QString, style);
    QFETCH(QStringList, faces);
    QFETCH(QString, shown);
    // DejaVu Sans has every style the rows pick.
    m_dialog->setCurrentFont(pixelFont("DejaVu Sans", 16));

    run([&](FontDialog* dialog) {
        QVERIFY(clickRow(listOf(dialog, "Font style"), style));
        for (const QString& face : faces) {
            QVERIFY(clickRow(listOf(dialog, "Font"), face));
        }
        QCOMPARE(currentRowOf(listOf(dialog, "Font style")), shown);
        QCOMPARE(editOf(dialog, "Font style")->text(), shown);
        dialog->reject();
    });
}

void FontDialogTest::changedSizeComesBackInPixels_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<int>("pixels");

    // 9 × 96 / 72 = 12 px exactly.
    QTest::newRow("9 pt") << "9" << 12;
    QTest::newRow("7 pt rounds 9.33 px down") << "7" << 9;
    QTest::newRow("5 pt rounds 6.67 px up") << "5" << 7;
    QTest::newRow("smallest, 1 pt") << "1" << 1;
    // 1000 × 96 / 72 = 1333.33, rounded to 1333; a size past the list can still be typed.
    QTest::newRow("1000 pt, far past the list") << "1000" << 1333;
}

void FontDialogTest::changedSizeComesBackInPixels()
{
    QFETCH(QString, points);
    QFETCH(int, pixels);
    // A bold face that is not installed: only the size changes, and everything else must come back
    // as given.
    QFont given = pixelFont("Trebuchet MS", 64);
    given.setBold(true);
    m_dialog->setCurrentFont(given);

    const int result = run([&](FontDialog* dialog) {
        typeInto(dialog, "Size", points);
        QCOMPARE(editOf(dialog, "Size")->text(), points);
        QTest::mouseClick(buttonOf(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));

    QFont expected = given;
    expected.setPixelSize(pixels);
    QCOMPARE(m_dialog->currentFont(), expected); // the untouched face and style stay as given
}

void FontDialogTest::typedChoicesFollowTheListsAndMustBeListed_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("followed"); // the list's row while the typing is unfinished
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("finished"); // typed then, which OK takes

    // Typing a prefix moves the face list to the first matching row, yet OK refuses the prefix;
    // the full name in another case is accepted and comes back spelt as listed.
    QTest::newRow("face") << "Font"
                          << "lib"
                          << "Liberation Mono"
                          << "There is no font with that name.\nChoose a font from the list of "
                             "fonts."
                          << "liberation serif";
    // The prefix "bold o" selects Bold Oblique in the list, but OK still refuses the unfinished
    // text.
    QTest::newRow("style") << "Font style"
                           << "bold o"
                           << "Bold Oblique"
                           << "This font is not available in that style.\nChoose a style from "
                              "the list of styles."
                           << "Bold Oblique";
    // An empty size is refused with the range message; 20 pt is then accepted and comes back as
    // 26.67 rounded to 27 px.
    QTest::newRow("size") << "Size"
                          << ""
                          << ""
                          << "Size must be between 1 and 12288 points."
                          << "20";
}

void FontDialogTest::typedChoicesFollowTheListsAndMustBeListed()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, followed);
    QFETCH(QString, refusal);
    QFETCH(QString, finished);
    m_dialog->setCurrentFont(pixelFont("DejaVu Sans", 16));

    const int result = run([&](FontDialog* dialog) {
        typeInto(dialog, field, typed);
        QCOMPARE(editOf(dialog, field)->text(), typed);
        // The size check skips the list, since the typed text there is empty.
        if (field != "Size") {
            QCOMPARE(currentRowOf(listOf(dialog, field)), followed);
        }
        QCOMPARE(confirmAndReadRefusal(dialog), refusal);
        QVERIFY(dialog->isVisible());
        // The box whose text was refused is the one that takes the keyboard again.
        QCOMPARE(dialog->focusWidget(), editOf(dialog, field));

        typeInto(dialog, field, finished);
        // An empty refusal here means the dialog closed with OK.
        QCOMPARE(confirmAndReadRefusal(dialog), QString());
    });
    QCOMPARE(result, int(QDialog::Accepted));
    const QFont chosen = m_dialog->currentFont();
    if (field == "Font") {
        QCOMPARE(chosen.family(), "Liberation Serif"); // as the list spells it
    } else if (field == "Font style") {
        QCOMPARE(QFontInfo(chosen).styleName(), "Bold Oblique");
    } else {
        QCOMPARE(chosen.pixelSize(), 27);
    }
}

void FontDialogTest::sizeAboveTheTallestCellIsRefused()
{
    constexpr int tallest = 100;
    const QFont given = pixelFont("DejaVu Sans", 64);
    m_dialog->setCurrentFont(given);
    // Limits sizes by the height in pixels of the cell the font needs.
    m_dialog->setTallestCell(tallest);
    // The largest whole point size whose cell fits.
    int largest = 1;
    // Counts up while the next size's cell, at the pixel size the dialog would use, still fits,
    // and stops at the last size that does; this presumes 1 pt fits a 100-pixel cell.
    while (CellHeight(pixelFont("DejaVu Sans", qRound((largest + 1) * 96 / 72.0))) <= tallest) {
        ++largest;
    }

    const int result = run([&](FontDialog* dialog) {
        // One point past the largest fitting size is refused, and the message names the largest as
        // the limit.
        typeInto(dialog, "Size", QString::number(largest + 1));
        QCOMPARE(confirmAndReadRefusal(dialog),
                 QString("Size must be between 1 and %1 points.").arg(largest));
        typeInto(dialog, "Size", QString::number(largest));
        QCOMPARE(confirmAndReadRefusal(dialog), QString());
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // The font that OK returns must really fit the tallest cell.
    QVERIFY(CellHeight(m_dialog->currentFont()) <= tallest);
}

void FontDialogTest::sizesThatDoNotFitAreRefused_data()
{
    // Each limit runs the same set of rows: the limit itself, sizes above 385, and two over-long
    // entries.
    QTest::addColumn<int>("largest"); // the N of the message; 12288 is the largest of all
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // what the size box holds after the typing
    QTest::addColumn<bool>("accepted");

    // Where the cell may be no taller than that of 385 points (the window's limit on a
    // 1024-pixel screen), and where no window sets a limit.
    for (const int largest : {385, 12288}) {
        // The limit prefixes each row name, so the rows of the two passes stay distinct.
        const QByteArray limit = "up to " + QByteArray::number(largest) + ": ";
        QTest::newRow(limit + "N")
            << largest << QString::number(largest) << QString::number(largest) << true;
        for (const int size : {386, 12289, 15000, 20000, 50000, 99999}) {
            const QString text = QString::number(size);
            // A size is accepted only up to the limit: under 385 each of these is refused, and
            // under 12288 only 386 is accepted.
            QTest::newRow(limit + text.toLatin1()) << largest << text << text << (size <= largest);
        }
        // The box takes five digits at the most, leading zeros too.
        QTest::newRow(limit + "999999") << largest << "999999"
                                        << "99999" << false;
        // Leading zeros count towards the five digits: "00000" is zero, below the range, so it is
        // refused.
        QTest::newRow(limit + "0000015000") << largest << "0000015000"
                                            << "00000" << false;
    }
}

void FontDialogTest::sizesThatDoNotFitAreRefused()
{
    QFETCH(int, largest);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, accepted);
    const QFont given = pixelFont("DejaVu Sans", 64);
    m_dialog->setCurrentFont(given);
    if (largest < 12288) {
        // The limit is the cell height at exactly the largest size, so that size fits and the next
        // does not.
        m_dialog->setTallestCell(CellHeight(pixelFont("DejaVu Sans", qRound(largest * 96 / 72.0))));
    }

    QString refusal;
    const int result = run([&](FontDialog* dialog) {
        typeInto(dialog, "Size", typed);
        QCOMPARE(editOf(dialog, "Size")->text(), shown);
        refusal = confirmAndReadRefusal(dialog);
        // Still visible means OK was refused; rejecting ends exec() so the test can go on.
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    if (accepted) {
        QCOMPARE(refusal, QString());
        QCOMPARE(result, int(QDialog::Accepted));
        // For example, 385 pt is 513.33 px, which rounds to 513.
        QCOMPARE(m_dialog->currentFont().pixelSize(), qRound(typed.toInt() * 96 / 72.0));
    } else {
        QCOMPARE(refusal, QString("Size must be between 1 and %1 points.").arg(largest));
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(m_dialog->currentFont(), given); // reopening shows the font as it was
    }
}

void FontDialogTest::sizeBoxTakesAsciiDigitsOnly_data()
{
    QTest::addColumn<bool>("pasted"); // else typed, a key each, over the selected "12"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // what the size box holds then, which OK takes
    QTest::addColumn<int>("pixels");

    const QString arabicIndic = QStringLiteral("\u0662\u0664");
    const QString fullWidth = QStringLiteral("\uff12\uff14");
    for (const bool pasted : {false, true}) {
        const QByteArray how = pasted ? "pasted: " : "typed: ";
        QTest::newRow(how + "ASCII 24") << pasted << "24"
                                        << "24" << 32;
        // Non-ASCII digits are dropped, so the selected 12 stays and returns as 16 px.
        QTest::newRow(how + "Arabic-Indic 24") << pasted << arabicIndic << "12" << 16;
        QTest::newRow(how + "full-width 24") << pasted << fullWidth << "12" << 16;
        // Typed one key at a time, the 2 replaces the selection and the Arabic-Indic 4 is dropped,
        // so 2 pt gives 2.67 px, rounded to 3. Pasted, the mixed text is rejected as a whole and
        // the 12 stays.
        QTest::newRow(how + "ASCII 2, Arabic-Indic 4")
            << pasted << QString(u'2' + arabicIndic.right(1)) << (pasted ? "12" : "2")
            << (pasted ? 16 : 3);
    }
}

void FontDialogTest::sizeBoxTakesAsciiDigitsOnly()
{
    QFETCH(bool, pasted);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, pixels);
    // A desktop whose own digits are Arabic-Indic.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    delete m_dialog;
    m_dialog = new FontDialog(m_window);
    QLocale::setDefault(QLocale::system());
    m_dialog->setCurrentFont(pixelFont("DejaVu Sans", 16));

    QString refusal;
    const int result = run([&](FontDialog* dialog) {
        QLineEdit* size = editOf(dialog, "Size");
        size->setFocus();
        size->selectAll();
        if (pasted) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(size, Qt::Key_V, Qt::ControlModifier);
        } else {
            for (const QChar c : text) {
                // A key event with no key code and only text, so each character reaches the size
                // box as typed input.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(size, &press);
            }
        }
        QCOMPARE(size->text(), shown);
        refusal = confirmAndReadRefusal(dialog);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    QCOMPARE(refusal, QString());
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(m_dialog->currentFont().pixelSize(), pixels);
}

void FontDialogTest::colorReportedOnlyWhenChanged_data()
{
    QTest::addColumn<bool>("openColorDialog");
    QTest::addColumn<QColor>("pick"); // invalid: the colour dialog is cancelled
    QTest::addColumn<bool>("changed");

    // The palette's text colour, also what the test slot hands the dialog.
    const QColor given = QApplication::palette().color(QPalette::Text);
    QTest::newRow("color left alone") << false << QColor() << false;
    QTest::newRow("color picked") << true << QColor(0x80, 0x00, 0x40) << true;
    // Picking the colour the dialog already had counts as no change.
    QTest::newRow("the given color picked again") << true << given << false;
    // Cancelling the colour dialog also counts as no change.
    QTest::newRow("color dialog cancelled") << true << QColor() << false;
}

void FontDialogTest::colorReportedOnlyWhenChanged()
{
    QFETCH(bool, openColorDialog);
    QFETCH(QColor, pick);
    QFETCH(bool, changed);
    const QColor given = QApplication::palette().color(QPalette::Text);
    m_dialog->setTextColor(given);
    m_dialog->setCurrentFont(pixelFont("DejaVu Sans", 16));

    const int result = run([&](FontDialog* dialog) {
        if (openColorDialog) {
            QVERIFY(pickColor(dialog, pick));
        }
        QTest::mouseClick(buttonOf(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(m_dialog->textColorChanged(), changed);
    // Unchanged, the colour is the given one, even after red was set in a colour dialog that was
    // then cancelled.
    QCOMPARE(m_dialog->textColor(), changed ? pick : given);
}

void FontDialogTest::leavingKeepsNothing_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape in the face list") << "escape";
    QTest::newRow("window closed") << "close";
}

void FontDialogTest::leavingKeepsNothing()
{
    QFETCH(QString, how);
    const QFont given = pixelFont("Trebuchet MS", 64);
    // A colour other than the palette's, so keeping it shows that leaving restores the colour too.
    const QColor givenColor(0x20, 0x40, 0x60);
    m_dialog->setCurrentFont(given);
    m_dialog->setTextColor(givenColor);

    const int left = run([&](FontDialog* dialog) {
        QVERIFY(clickRow(listOf(dialog, "Font"), "DejaVu Serif"));
        QVERIFY(clickRow(listOf(dialog, "Font style"), "Bold"));
        typeInto(dialog, "Size", "20");
        QTest::keyClick(checkBoxOf(dialog, "Underline"), Qt::Key_Space);
        QVERIFY(pickColor(dialog, Qt::red));
        // The change is reported while the dialog is open, and leaving must undo it.
        QVERIFY(dialog->textColorChanged());
        if (how == "cancel") {
            QTest::mouseClick(buttonOf(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        } else if (how == "escape") {
            QTest::keyClick(listOf(dialog, "Font"), Qt::Key_Escape);
        } else {
            dialog->close();
        }
    });
    QCOMPARE(left, int(QDialog::Rejected));
    QCOMPARE(m_dialog->currentFont(), given);
    QCOMPARE(m_dialog->textColor(), givenColor);
    QVERIFY(!m_dialog->textColorChanged());

    // Opened again as it is, it shows the given font, not the abandoned choice.
    const int again = run([&](FontDialog* dialog) {
        // Qt's substitute for the missing face, in Book at 48 pt, exactly as on the first opening.
        QCOMPARE(currentRowOf(listOf(dialog, "Font")), QFontInfo(given).family());
        QCOMPARE(currentRowOf(listOf(dialog, "Font style")), "Book");
        QCOMPARE(editOf(dialog, "Size")->text(), "48");
        QVERIFY(!checkBoxOf(dialog, "Underline")->isChecked());
        QTest::mouseClick(buttonOf(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QCOMPARE(again, int(QDialog::Accepted));
    QCOMPARE(m_dialog->currentFont(), given);
    QVERIFY(!m_dialog->textColorChanged());
}

void FontDialogTest::symbolFontsLeftOut()
{
    const QStringList symbolFonts{"Standard Symbols PS [urw]", "D050000L [urw]"};
    for (const QString& family : symbolFonts) {
        QVERIFY2(QFontDatabase::families().contains(family), qPrintable(family));
    }
    // Given a symbol font, the dialog opens on a text font and OK hands that one back.
    m_dialog->setCurrentFont(pixelFont(symbolFonts.first(), 16));

    const int result = run([&](FontDialog* dialog) {
        QListView* faces = listOf(dialog, "Font");
        QVERIFY(rowsOf(faces).contains("DejaVu Sans"));
        QVERIFY(!currentRowOf(faces).isEmpty());
        auto* systems = qobject_cast<QComboBox*>(buddyOf(dialog, "Writing System"));
        // The writing system starts on Any, and Symbol is not offered at all.
        QCOMPARE(systems->currentText(), QFontDatabase::writingSystemName(QFontDatabase::Any));
        QCOMPARE(systems->findText(QFontDatabase::writingSystemName(QFontDatabase::Symbol)), -1);
        for (const QString& system : {QString("Any"), QString("Latin"), QString("Greek")}) {
            systems->setCurrentIndex(systems->findText(system));
            // setCurrentIndex does not emit activated, the user's signal, so it is emitted by hand
            // as a user's choice would emit it.
            emit systems->activated(systems->currentIndex());
            for (const QString& symbolFont : symbolFonts) {
                QVERIFY2(!rowsOf(faces).contains(WithoutFoundry(symbolFont)),
                         qPrintable(symbolFont));
            }
        }
        // Under Greek, only faces that have it, and the face shown stays where it can.
        for (const QString& family : rowsOf(faces)) {
            QVERIFY2(QFontDatabase::writingSystems(FaceOf(family)).contains(QFontDatabase::Greek),
                     qPrintable(family));
        }
        QTest::mouseClick(buttonOf(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // The font handed back is a text font, not the symbol font given.
    QVERIFY(!symbolFonts.contains(m_dialog->currentFont().family()));
}

void FontDialogTest::familiesListedOnceAndTakenByName_data()
{
    QTest::addColumn<QFont>("given");
    QTest::addColumn<QString>("typed"); // empty: OK as the dialog opened
    QTest::addColumn<QString>("face");  // the font database's face that OK gives and Qt draws

    // Terminus comes from two foundries, in bitmaps: xos4's sizes, PfEd's one; Nimbus Sans from
    // three, of which only urw has all four styles.
    QTest::newRow("Terminus typed") << pixelFont("DejaVu Sans", 16) << "Terminus"
                                    << "Terminus [xos4]";
    QTest::newRow("a family typed in another case") << pixelFont("DejaVu Sans", 16) << "nimbus sans"
                                                    << "Nimbus Sans [urw]";
    // A foundry tag with capitals and a trailing space; since only the urw face has all four
    // styles, OK must hand back that face and keep the italic.
    QFont otherFoundry = pixelFont("Nimbus Sans [URW ]", 16);
    otherFoundry.setItalic(true);
    QTest::newRow("another foundry's face, OK untouched") << otherFoundry << ""
                                                          << "Nimbus Sans [urw]";
}

void FontDialogTest::familiesListedOnceAndTakenByName()
{
    QFETCH(QFont, given);
    QFETCH(QString, typed);
    QFETCH(QString, face);
    // The test fonts must hold these faces from several foundries for the rows to mean anything.
    for (const char* listed : {"Terminus [xos4]", "Terminus [PfEd]", "Nimbus Sans [URW ]"}) {
        QVERIFY2(QFontDatabase::families().contains(listed), listed);
    }
    m_dialog->setCurrentFont(given);

    QString refusal;
    const int result = run([&](FontDialog* dialog) {
        const QStringList rows = rowsOf(listOf(dialog, "Font"));
        // No row appears twice, and no row keeps a bracketed foundry.
        QCOMPARE(QSet<QString>(rows.begin(), rows.end()).size(), rows.size());
        for (const QString& row : rows) {
            QCOMPARE(WithoutFoundry(row), row);
        }
        if (!typed.isEmpty()) {
            typeInto(dialog, "Font", typed);
        }
        refusal = confirmAndReadRefusal(dialog);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    QCOMPARE(refusal, QString());
    QCOMPARE(result, int(QDialog::Accepted));
    const QFont chosen = m_dialog->currentFont();
    QCOMPARE(chosen.family(), face);
    // QFontInfo confirms that the face Qt matches is the one named, and the italic check shows
    // that the given slant survives.
    QCOMPARE(QFontInfo(chosen).family(), face);
    QCOMPARE(QFontInfo(chosen).italic(), given.italic());
}

void FontDialogTest::bitmapFaceOffersOnlyItsSizes()
{
    m_dialog->setCurrentFont(pixelFont("DejaVu Sans", 16));

    const int result = run([&](FontDialog* dialog) {
        QVERIFY(clickRow(listOf(dialog, "Font"), "Terminus"));
        // xos4's sizes from 12 to 32 pixels, in points at 96 dpi.
        QCOMPARE(rowsOf(listOf(dialog, "Size")),
                 (QStringList{"9", "11", "12", "14", "15", "17", "18", "21", "24"}));
        // 300 pt lies within the general range but is not one of the face's sizes, so it gets this
        // refusal instead of the range message.
        typeInto(dialog, "Size", "300");
        QCOMPARE(confirmAndReadRefusal(dialog), "This font is not available in that size.\n"
                                                "Choose a size from the list of sizes.");
        QCOMPARE(dialog->focusWidget(), editOf(dialog, "Size"));
        // 11 points are 14.67 pixels, which the face has as 14.
        typeInto(dialog, "Size", "11");
        QCOMPARE(confirmAndReadRefusal(dialog), QString());
    });
    QCOMPARE(result, int(QDialog::Accepted));
    const QFont chosen = m_dialog->currentFont();
    // The font asks for 14 px, and QFontInfo shows Qt draws 14 px.
    QCOMPARE(chosen.pixelSize(), 14);
    QCOMPARE(QFontInfo(chosen).pixelSize(), 14);
}

// Also run at scale factors 1.5 and 2 (tests/CMakeLists.txt).
void FontDialogTest::looksLikeQtsFontDialogAndFitsTheScreen()
{
    m_dialog->setCurrentFont(pixelFont("Trebuchet MS", 64));
    run([&](FontDialog* dialog) {
        // The texts follow Qt's own font dialog, shortcuts included.
        QCOMPARE(dialog->windowTitle(), "Select Font");
        QStringList labels;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            labels << label->text();
        }
        for (const QString& label :
             {"&Font", "Font st&yle", "&Size", "&Color", "Wr&iting System"}) {
            QVERIFY2(labels.contains(label), qPrintable(label));
        }
        QCOMPARE(checkBoxOf(dialog, "Strikeout")->text(), "Stri&keout");
        QCOMPARE(checkBoxOf(dialog, "Underline")->text(), "&Underline");
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // OK is the default button, which the Return and Enter steps elsewhere rely on.
        QVERIFY(buttonOf(dialog, QDialogButtonBox::Ok)->isDefault());
        // The colour sits with the other effects.
        QCOMPARE(buddyOf(dialog, "Color")->parentWidget(),
                 checkBoxOf(dialog, "Underline")->parentWidget());

        QVERIFY(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
        // Several rows in each list, and every row whole, for every face's styles too.
        for (const QString& field : {"Font", "Font style", "Size"}) {
            QListView* list = listOf(dialog, field);
            const int rowHeight = list->sizeHintForRow(0);
            // Each list shows at least four rows and is wide enough for its widest row.
            QVERIFY2(list->viewport()->height() >= 4 * rowHeight, qPrintable(field));
            QVERIFY2(list->sizeHintForColumn(0) <= list->viewport()->width(), qPrintable(field));
        }
        QListView* styles = listOf(dialog, "Font style");
        // Selecting each face in turn refills the style list, whose widest entry must also fit.
        for (const QString& face : rowsOf(listOf(dialog, "Font"))) {
            listOf(dialog, "Font")
                ->setCurrentIndex(
                    listOf(dialog, "Font")
                        ->model()
                        ->index(int(rowsOf(listOf(dialog, "Font")).indexOf(face)), 0));
            QVERIFY2(styles->sizeHintForColumn(0) <= styles->viewport()->width(), qPrintable(face));
        }
        dialog->reject();
    });
}

QTEST_MAIN(FontDialogTest)
#include "font_dialog_test.moc"

void FontDialogTest::listsAreNamedByTheirLabels()
{
    run([](FontDialog* dialog) {
        // Each list's accessible name is its label's text without the shortcut marker: "Font
        // st&yle" gives "Font style".
        for (const QString label : {"Font", "Font style", "Size"}) {
            QListView* list = font_dialog_parts::listOf(dialog, label);
            QVERIFY2(list, qPrintable(label));
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(list);
            QCOMPARE(read->text(QAccessible::Name), label);
        }
        dialog->reject();
    });
}

void FontDialogTest::writingSystemTellsItsChoice()
{
    auto* systems = qobject_cast<QComboBox*>(buddyOf(m_dialog, "Writing System"));
    QVERIFY(systems);
    QVERIFY(systems->count() > 1);
    // Index 1, so the choice read back is not the first entry.
    systems->setCurrentIndex(1);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(systems);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // From Qt 6.5 on a screen reader finds the chosen item through the list's selection.
    QAccessibleSelectionInterface* chosen = box->child(0)->selectionInterface();
    QVERIFY(chosen);
    QCOMPARE(chosen->selectedItemCount(), 1);
    QCOMPARE(chosen->selectedItem(0)->text(QAccessible::Name), systems->itemText(1));
#else
    // Before Qt 6.5, the combo box's description carries the chosen text.
    QCOMPARE(box->text(QAccessible::Description), systems->itemText(1));
#endif
}

// The sample is read by its text, not as the "Sample" box around it alone.
void FontDialogTest::sampleReadsAsItsText()
{
    auto* sample = m_dialog->findChild<belmira::FontSample*>();
    QVERIFY(sample);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(sample);
    // Read as static text under its own non-empty accessible name, while its parent keeps the name
    // Sample.
    QCOMPARE(read->role(), QAccessible::StaticText);
    QVERIFY(!read->text(QAccessible::Name).isEmpty());
    QCOMPARE(read->text(QAccessible::Name), sample->accessibleName());
    QCOMPARE(read->parent()->text(QAccessible::Name), QString("Sample"));
}

void FontDialogTest::colorIsNamedForTheEar_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("name");
    // colorName gives a plain word for the nearest colour: near white reads as white, and blue
    // with a little red and green reads as blue.
    QTest::newRow("black") << QColor(0, 0, 0) << "black";
    QTest::newRow("near white") << QColor(250, 250, 245) << "white";
    QTest::newRow("dark red") << QColor(140, 10, 10) << "dark red";
    QTest::newRow("light blue-ish") << QColor(30, 40, 230) << "blue";
    QTest::newRow("mid grey") << QColor(120, 125, 130) << "grey";
    QTest::newRow("orange") << QColor(255, 160, 20) << "orange";
}

void FontDialogTest::colorIsNamedForTheEar()
{
    QFETCH(QColor, color);
    QFETCH(QString, name);
    QCOMPARE(FontDialog::colorName(color), name);
    // The colour button tells it as its description; the swatch and its tip stay as they were.
    m_dialog->setTextColor(color);
    QPushButton* button = nullptr;
    for (QPushButton* each : m_dialog->findChildren<QPushButton*>()) {
        // The colour button is found by its accessible name, Color.
        if (each->accessibleName() == "Color")
            button = each;
    }
    QVERIFY(button);
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description), name);
    // The tooltip holds QColor::name(), for example #000000 for black, and not the spoken name.
    QCOMPARE(button->toolTip(), color.name());
}

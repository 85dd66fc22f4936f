/*
 * Drives FontDialog the way a user would, by clicks and keys on controls found through their
 * labels. It checks what the dialog shows on opening and what it hands back after OK, Cancel,
 * Escape or closing. FontDialog holds a QFontDialog, reached with findChild, and adds a colour
 * button. Each test gets a fresh parent window and dialog from init, sets the font and colour, and
 * arms a WhenModal with its steps before calling exec. The steps run inside exec's event loop, and
 * the results are checked once exec returns. Sizes are worked at 96 dpi, where 3 pt equal 4 px.
 */
#include "window/font_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

// Counted from a WhenModal's construction. Past this time a watch whose dialog never opened stops
// polling, and an opened dialog that is still visible is forced shut.
constexpr int kLimitMs = 5000;

// Runs `act` on the first modal dialog of type T once it is open, from inside its event loop.
// Should T not close within the limit (a failed step leaves it open), every modal dialog is
// rejected, so that the test fails instead of hanging.
template <typename T> class WhenModal
{
public:
    // Polls every 10 ms instead of waiting for a signal, because the dialog under test runs its
    // own loop in exec and only a timer gets control back inside it.
    explicit WhenModal(std::function<void(T*)> act) : act_(std::move(act))
    {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { poll(); });
        timer_.start(10);
    }

    bool opened() const { return opened_; }

private:
    void poll()
    {
        // Until a dialog of type T is the active modal widget, each tick just looks again; past
        // the limit the watch gives up quietly, leaving opened() false for the test to report.
        if (!opened_) {
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                opened_ = true;
                // Held in a QPointer, so a dialog deleted while the act runs reads as null instead
                // of dangling.
                dialog_ = dialog;
                act_(dialog); // may run a nested dialog, during which this timer fires again
            } else if (clock_.elapsed() > kLimitMs) {
                timer_.stop();
            }
            return;
        }
        // Polling goes on after the act while the dialog is shown, so a step that returned early
        // without closing it is still caught by the limit.
        if (!dialog_ || !dialog_->isVisible()) {
            timer_.stop();
        } else if (clock_.elapsed() > kLimitMs) {
            // Rejects from the innermost modal dialog outwards, each reject hiding one so the next
            // becomes active; a nested colour dialog is thus shut before the font dialog.
            while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                modal->reject();
            }
            timer_.stop();
        }
    }

    std::function<void(T*)> act_;
    QTimer timer_;
    QElapsedTimer clock_;
    QPointer<T> dialog_;
    // Set once and never reset, so act_ runs at most once per watch.
    bool opened_ = false;
};

// The parts of Qt's dialog inside ours, found the way a user finds them: by their labels.
QFontDialog* fontsOf(FontDialog* dialog)
{
    // Takes the first QFontDialog anywhere below the dialog.
    return dialog->findChild<QFontDialog*>();
}

QWidget* buddyOf(QWidget* dialog, const QString& label)
{
    for (QLabel* each : dialog->findChildren<QLabel*>()) {
        // Mnemonic ampersands are stripped from a copy before an exact comparison, so "Font"
        // matches "&Font" but not "Font style"; the first matching label wins.
        if (QString(each->text()).remove(u'&') == label) {
            return each->buddy();
        }
    }
    // Null when no label matches; buddy() also yields null for a label without a buddy.
    return nullptr;
}

QListView* listOf(FontDialog* dialog, const QString& label)
{
    return qobject_cast<QListView*>(buddyOf(dialog, label));
}

QLineEdit* sizeEditOf(FontDialog* dialog)
{
    return qobject_cast<QLineEdit*>(buddyOf(dialog, "Size"));
}

QCheckBox* checkBoxOf(FontDialog* dialog, const QString& text)
{
    for (QCheckBox* each : dialog->findChildren<QCheckBox*>()) {
        if (QString(each->text()).remove(u'&') == text) {
            return each;
        }
    }
    return nullptr;
}

QPushButton* okButtonOf(FontDialog* dialog)
{
    // Only direct children are searched, so this is FontDialog's own button box rather than any
    // box inside the embedded QFontDialog.
    return dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
        ->button(QDialogButtonBox::Ok);
}

QStringList rowsOf(QListView* list)
{
    QStringList rows;
    // Display text of column 0 of every row, in model order.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        rows << list->model()->index(row, 0).data().toString();
    }
    return rows;
}

QString currentRowOf(QListView* list)
{
    return list->currentIndex().data().toString();
}

// Clicks the row that shows `text`; false when the list has no such row.
bool clickRow(QListView* list, const QString& text)
{
    // One exact, case-sensitive match searched from the first row, so "Bold" does not match "Bold
    // Italic".
    const QModelIndexList found =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1,
                             Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (found.isEmpty()) {
        return false;
    }
    // Scrolling first keeps the row's rectangle inside the viewport; otherwise the click at its
    // centre could miss.
    list->scrollTo(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(found.first()).center());
    // Reading back the current row turns a click that selected nothing into a false result.
    return currentRowOf(list) == text;
}

void typeSize(FontDialog* dialog, const QString& points)
{
    QLineEdit* edit = sizeEditOf(dialog);
    // Select-all and Delete clear the field by keyboard, so the dialog reacts as it would to a
    // user; an empty `points` leaves the field empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, points);
}

// Clicks the colour button and, in the colour dialog it opens, chooses `color`; an invalid
// colour cancels the colour dialog instead.
bool pickColor(FontDialog* dialog, const QColor& color)
{
    // The watch exists before the click because the colour dialog opens from it; opened()
    // afterwards tells whether that dialog appeared.
    WhenModal<QColorDialog> colorStep([color](QColorDialog* colors) {
        if (color.isValid()) {
            colors->setCurrentColor(color);
            colors->accept();
        } else {
            // Red is shown before cancelling, so a cancel that still took the shown colour would
            // surface as a change.
            colors->setCurrentColor(Qt::red);
            colors->reject();
        }
    });
    // This label carries a colon, unlike the font and size labels.
    QTest::mouseClick(qobject_cast<QPushButton*>(buddyOf(dialog, "Color:")), Qt::LeftButton);
    return colorStep.opened();
}

bool isSymbolOnly(const QString& family)
{
    // True only when every writing system of the family is Symbol or Latin and Symbol is among
    // them: Latin plus Symbol counts, while Latin alone or Symbol plus Greek does not.
    for (QFontDatabase::WritingSystem system : QFontDatabase::writingSystems(family)) {
        if (system != QFontDatabase::Symbol && system != QFontDatabase::Latin) {
            return false;
        }
    }
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
}

QFont pixelFont(const QString& family, int pixels)
{
    // Sized in pixels, so pointSize() stays -1 and the dialog has to convert for its point field.
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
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
    void colorReportedOnlyWhenChanged_data();
    void colorReportedOnlyWhenChanged();
    void leavingKeepsNothing_data();
    void leavingKeepsNothing();
    void unlistedFaceStyleOrSizeCannotBeConfirmed();
    void symbolFontsLeftOut();
    void buttonsAndTexts();

private:
    // QPointer members turn null once cleanup deletes the window and, with it, the dialog.
    QPointer<QWidget> window_;
    QPointer<FontDialog> dialog_;
};

void FontDialogTest::initTestCase()
{
    // Both families are used by many rows and steps; a missing one fails the whole run here
    // instead of each test separately.
    for (const char* family : {"DejaVu Sans", "DejaVu Serif"}) {
        QVERIFY2(QFontDatabase::families().contains(family), family);
    }
}

void FontDialogTest::init()
{
    window_ = new QWidget;
    window_->show();
    // Parented to the shown window; opensWithGivenFont checks the dialog keeps that parent while
    // modal.
    dialog_ = new FontDialog(window_);
    // Starting from the window's text colour keeps textColorChanged() false until a colour is
    // picked.
    dialog_->setTextColor(window_->palette().color(QPalette::Text));
}

void FontDialogTest::cleanup()
{
    // Deleting the window deletes its child dialog too, so each test gets a new one from init.
    delete window_;
}

void FontDialogTest::opensWithGivenFont_data()
{
    QTest::addColumn<QFont>("given");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("points");

    // 20 px is 15 pt at 96 dpi, the size the dialog is expected to show.
    QFont bold = pixelFont("DejaVu Serif", 20);
    bold.setBold(true);
    bold.setUnderline(true);
    QTest::newRow("installed face, bold, underlined") << bold << "DejaVu Serif" << 15;

    // A lower-case family name; the face list is expected to select the installed spelling. 16 px
    // shows as 12 pt.
    QFont italic = pixelFont("dejavu sans", 16);
    italic.setItalic(true);
    italic.setStrikeOut(true);
    QTest::newRow("face in other case, italic, struck out") << italic << "DejaVu Sans" << 12;

    const QFont missing = pixelFont("Trebuchet MS", 64);
    // The expected row is the family this font actually resolves to; 64 px shows as 48 pt.
    QTest::newRow("face not installed") << missing << QFontInfo(missing).family() << 48;

    QFont points("DejaVu Sans");
    points.setPointSize(11);
    QTest::newRow("size in points") << points << "DejaVu Sans" << 11;
}

void FontDialogTest::opensWithGivenFont()
{
    QFETCH(QFont, given);
    QFETCH(QString, face);
    QFETCH(int, points);
    if (dialog_->logicalDpiY() != 96) {
        QSKIP("the sizes are given for 96 dpi");
    }

    dialog_->setCurrentFont(given);
    WhenModal<FontDialog> step([&](FontDialog* dialog) {
        // A failed check returns from the lambda before reject, leaving the dialog open for
        // WhenModal's limit to close.
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->parentWidget(), window_.data());
        QCOMPARE(currentRowOf(listOf(dialog, "Font")), face);
        QCOMPARE(sizeEditOf(dialog)->text(), QString::number(points));
        const QFont shown = fontsOf(dialog)->currentFont();
        QCOMPARE(shown.family(), face);
        QCOMPARE(shown.pointSize(), points);
        QCOMPARE(shown.bold(), given.bold());
        QCOMPARE(shown.italic(), given.italic());
        QCOMPARE(checkBoxOf(dialog, "Underline")->isChecked(), given.underline());
        QCOMPARE(checkBoxOf(dialog, "Strikeout")->isChecked(), given.strikeOut());
        QVERIFY(okButtonOf(dialog)->isEnabled());
        dialog->reject();
    });
    dialog_->exec();
    QVERIFY(step.opened());
}

void FontDialogTest::untouchedOkGivesFontBack_data()
{
    QTest::addColumn<QFont>("given");
    QTest::addColumn<bool>("byEnter");

    // 10 and 13 px are 7.5 and 9.75 pt, which the dialog shows as whole points.
    QFont odd = pixelFont("DejaVu Sans", 10);
    // Letter spacing, capitals, kerning, hinting and antialiasing have no control in the dialog
    // and have to come back unchanged.
    odd.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    odd.setCapitalization(QFont::SmallCaps);
    odd.setKerning(false);
    odd.setHintingPreference(QFont::PreferNoHinting);
    odd.setStyleStrategy(QFont::NoAntialias);
    QTest::newRow("10 px with attributes the dialog does not offer") << odd << false;

    QFont boldItalic = pixelFont("DejaVu Serif", 13);
    boldItalic.setBold(true);
    boldItalic.setItalic(true);
    boldItalic.setUnderline(true);
    // Return in the face list is expected to accept the dialog like OK.
    QTest::newRow("13 px bold italic underlined, Enter in the face list") << boldItalic << true;

    QTest::newRow("face not installed") << pixelFont("Trebuchet MS", 64) << false;

    QFont points("DejaVu Sans");
    // 10.5 pt has a half point that the whole-point size field cannot hold.
    points.setPointSizeF(10.5);
    QTest::newRow("size in points") << points << true;
}

void FontDialogTest::untouchedOkGivesFontBack()
{
    QFETCH(QFont, given);
    QFETCH(bool, byEnter);

    dialog_->setCurrentFont(given);
    WhenModal<FontDialog> step([&](FontDialog* dialog) {
        if (byEnter) {
            QTest::keyClick(listOf(dialog, "Font"), Qt::Key_Return);
        } else {
            QTest::mouseClick(okButtonOf(dialog), Qt::LeftButton);
        }
    });
    QCOMPARE(dialog_->exec(), int(QDialog::Accepted));
    QVERIFY(step.opened());
    // Font equality covers every attribute; the separate pixel-size check shows that 10 px did not
    // come back through a rounded point size.
    QCOMPARE(dialog_->currentFont(), given);
    QCOMPARE(dialog_->currentFont().pixelSize(), given.pixelSize());
    // OK without touching the colour reports no colour change.
    QVERIFY(!dialog_->textColorChanged());
}

void FontDialogTest::okTakesOverChoices()
{
    if (dialog_->logicalDpiY() != 96) {
        QSKIP("the sizes are given for 96 dpi");
    }
    // An uninstalled face with extra attributes, to show that picking face, style and size keeps
    // them.
    QFont given = pixelFont("Trebuchet MS", 64);
    given.setLetterSpacing(QFont::PercentageSpacing, 120);
    given.setCapitalization(QFont::AllUppercase);
    given.setKerning(false);
    dialog_->setCurrentFont(given);

    WhenModal<FontDialog> step([&](FontDialog* dialog) {
        QVERIFY(clickRow(listOf(dialog, "Font"), "DejaVu Serif"));
        QVERIFY(clickRow(listOf(dialog, "Font style"), "Bold Italic"));
        // 30 pt at 96 dpi is 40 px, the size expected back.
        typeSize(dialog, "30");
        // Space on the focused checkbox toggles it; the given font has neither effect, so both end
        // up checked.
        QTest::keyClick(checkBoxOf(dialog, "Underline"), Qt::Key_Space);
        QTest::keyClick(checkBoxOf(dialog, "Strikeout"), Qt::Key_Space);
        QTest::mouseClick(okButtonOf(dialog), Qt::LeftButton);
    });
    QCOMPARE(dialog_->exec(), int(QDialog::Accepted));
    QVERIFY(step.opened());

    const QFont chosen = dialog_->currentFont();
    QCOMPARE(chosen.family(), "DejaVu Serif");
    QCOMPARE(chosen.pixelSize(), 40);
    QVERIFY(chosen.bold());
    QVERIFY(chosen.italic());
    QVERIFY(chosen.underline());
    QVERIFY(chosen.strikeOut());
    // The style name resolved from the chosen font shows that the Bold Italic face itself was
    // matched.
    QCOMPARE(QFontInfo(chosen).styleName(), "Bold Italic");
    QCOMPARE(chosen.letterSpacingType(), QFont::PercentageSpacing);
    QCOMPARE(chosen.letterSpacing(), 120.0);
    QCOMPARE(chosen.capitalization(), QFont::AllUppercase);
    QVERIFY(!chosen.kerning());
    QVERIFY(!dialog_->textColorChanged());
}

void FontDialogTest::styleKeptAcrossFaces_data()
{
    QTest::addColumn<QString>("style");

    // An upright regular, a bold and a bold oblique style of the starting face.
    QTest::newRow("Book") << "Book";
    QTest::newRow("Bold") << "Bold";
    QTest::newRow("Bold Oblique") << "Bold Oblique";
}

// Switching faces keeps the weight and slant wherever the new face has a style with both,
// whatever that style is called.
void FontDialogTest::styleKeptAcrossFaces()
{
    QFETCH(QString, style);
    const QString from = "DejaVu Sans";
    dialog_->setCurrentFont(pixelFont(from, 16));

    WhenModal<FontDialog> step([&](FontDialog* dialog) {
        QListView* faces = listOf(dialog, "Font");
        QVERIFY(clickRow(faces, from));
        QVERIFY(clickRow(listOf(dialog, "Font style"), style));
        // italic() counts oblique styles too.
        const QFont picked = QFontDatabase::font(from, style, 12);
        int compared = 0;
        for (const QString& face : rowsOf(faces)) {
            const QStringList styles = QFontDatabase::styles(face);
            // A face is tried only when one of its styles has the same weight and slant as the
            // picked one.
            const bool offered = std::any_of(styles.begin(), styles.end(), [&](const QString& s) {
                const QFont offer = QFontDatabase::font(face, s, 12);
                return offer.weight() == picked.weight() && offer.italic() == picked.italic();
            });
            if (face == from || !offered) {
                continue;
            }
            QVERIFY(clickRow(faces, face));
            const QFont shown = fontsOf(dialog)->currentFont();
            QVERIFY2(shown.weight() == picked.weight() && shown.italic() == picked.italic(),
                     qPrintable(face + ": " + currentRowOf(listOf(dialog, "Font style"))));
            ++compared;
            // Back to the start, so that each face is reached from the same style.
            QVERIFY(clickRow(faces, from));
            QVERIFY(clickRow(listOf(dialog, "Font style"), style));
        }
        // Keeps the test from passing without comparing anything, as when no other listed face had
        // a matching style.
        QVERIFY(compared > 0);
        dialog->reject();
    });
    dialog_->exec();
    QVERIFY(step.opened());
}

void FontDialogTest::changedSizeComesBackInPixels_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<int>("pixels");

    // At 96 dpi a point is 4/3 pixel: 9 pt is exactly 12 px, 7 pt is 9.33 rounded to 9, 5 pt is
    // 6.67 rounded to 7, and 1 pt is 1.33 rounded to 1.
    QTest::newRow("9 pt") << "9" << 12;
    QTest::newRow("7 pt rounds 9.33 px down") << "7" << 9;
    QTest::newRow("5 pt rounds 6.67 px up") << "5" << 7;
    QTest::newRow("smallest, 1 pt") << "1" << 1;
    // 1000 pt gives 1333.33 px, rounded to 1333.
    QTest::newRow("past Qt's 512 pt, 1000 pt") << "1000" << 1333;
}

void FontDialogTest::changedSizeComesBackInPixels()
{
    QFETCH(QString, points);
    QFETCH(int, pixels);
    if (dialog_->logicalDpiY() != 96) {
        QSKIP("the sizes are given for 96 dpi");
    }
    // Bold and not installed: only the size changes, so the expected font is the given one with
    // the new pixel size.
    QFont given = pixelFont("Trebuchet MS", 64);
    given.setBold(true);
    dialog_->setCurrentFont(given);

    WhenModal<FontDialog> step([&](FontDialog* dialog) {
        typeSize(dialog, points);
        // Checking the typed text first makes a field that refused some digits fail here, not at
        // the size comparison.
        QCOMPARE(sizeEditOf(dialog)->text(), points);
        QTest::mouseClick(okButtonOf(dialog), Qt::LeftButton);
    });
    QCOMPARE(dialog_->exec(), int(QDialog::Accepted));
    QVERIFY(step.opened());

    QFont expected = given;
    expected.setPixelSize(pixels);
    QCOMPARE(dialog_->currentFont(), expected); // the untouched face and style stay as given
}

void FontDialogTest::colorReportedOnlyWhenChanged_data()
{
    QTest::addColumn<bool>("openColorDialog");
    QTest::addColumn<QColor>("pick"); // invalid: the colour dialog is cancelled
    QTest::addColumn<bool>("changed");

    // The same application colour the test sets as the given one, so picking it again is no
    // change.
    const QColor given = QApplication::palette().color(QPalette::Text);
    QTest::newRow("colour left alone") << false << QColor() << false;
    QTest::newRow("colour picked") << true << QColor(0x80, 0x00, 0x40) << true;
    // Choosing the colour the dialog already has does not count as a change.
    QTest::newRow("the given colour picked again") << true << given << false;
    // Cancelling is no change, even though the colour dialog showed red when it was cancelled.
    QTest::newRow("colour dialog cancelled") << true << QColor() << false;
}

void FontDialogTest::colorReportedOnlyWhenChanged()
{
    QFETCH(bool, openColorDialog);
    QFETCH(QColor, pick);
    QFETCH(bool, changed);
    const QColor given = QApplication::palette().color(QPalette::Text);
    dialog_->setTextColor(given);
    dialog_->setCurrentFont(pixelFont("DejaVu Sans", 16));

    WhenModal<FontDialog> step([&](FontDialog* dialog) {
        if (openColorDialog) {
            QVERIFY(pickColor(dialog, pick));
        }
        QTest::mouseClick(okButtonOf(dialog), Qt::LeftButton);
    });
    QCOMPARE(dialog_->exec(), int(QDialog::Accepted));
    QVERIFY(step.opened());
    QCOMPARE(dialog_->textColorChanged(), changed);
    // Unchanged means exactly the given colour, not the one the colour dialog last showed.
    QCOMPARE(dialog_->textColor(), changed ? pick : given);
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
    // Font and colour differ from the window's, so a return to the given values can be told apart.
    const QFont given = pixelFont("Trebuchet MS", 64);
    const QColor givenColor(0x20, 0x40, 0x60);
    dialog_->setCurrentFont(given);
    dialog_->setTextColor(givenColor);

    WhenModal<FontDialog> step([&](FontDialog* dialog) {
        QVERIFY(clickRow(listOf(dialog, "Font"), "DejaVu Serif"));
        QVERIFY(clickRow(listOf(dialog, "Font style"), "Bold"));
        typeSize(dialog, "20");
        QTest::keyClick(checkBoxOf(dialog, "Underline"), Qt::Key_Space);
        QVERIFY(pickColor(dialog, Qt::red));
        // The dialog reports the picked colour as changed while still open; leaving has to undo
        // that.
        QVERIFY(dialog->textColorChanged());
        if (how == "cancel") {
            QTest::mouseClick(
                dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
                    ->button(QDialogButtonBox::Cancel),
                Qt::LeftButton);
        } else if (how == "escape") {
            // Escape with focus in the face list rejects the dialog.
            QTest::keyClick(listOf(dialog, "Font"), Qt::Key_Escape);
        } else {
            // close() on a QDialog rejects it, so exec returns Rejected for this case too.
            dialog->close();
        }
    });
    QCOMPARE(dialog_->exec(), int(QDialog::Rejected));
    QVERIFY(step.opened());
    // Each way of leaving restores the font, the colour and the changed flag.
    QCOMPARE(dialog_->currentFont(), given);
    QCOMPARE(dialog_->textColor(), givenColor);
    QVERIFY(!dialog_->textColorChanged());

    // Opened again as it is, it shows the given font, not the abandoned choice.
    WhenModal<FontDialog> again([&](FontDialog* dialog) {
        // The given face is not installed, so the list shows the family it resolves to.
        QCOMPARE(currentRowOf(listOf(dialog, "Font")), QFontInfo(given).family());
        QCOMPARE(fontsOf(dialog)->currentFont().bold(), false);
        QCOMPARE(checkBoxOf(dialog, "Underline")->isChecked(), false);
        QTest::mouseClick(okButtonOf(dialog), Qt::LeftButton);
    });
    QCOMPARE(dialog_->exec(), int(QDialog::Accepted));
    QVERIFY(again.opened());
    QCOMPARE(dialog_->currentFont(), given);
    QVERIFY(!dialog_->textColorChanged());
}

void FontDialogTest::unlistedFaceStyleOrSizeCannotBeConfirmed()
{
    dialog_->setCurrentFont(pixelFont("DejaVu Sans", 16));

    WhenModal<FontDialog> step([&](FontDialog* dialog) {
        // The face and style edits only show the lists' choice: typing into them does nothing.
        QList<QLineEdit*> edits =
            fontsOf(dialog)->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        // Without the size edit, the line edits directly under QFontDialog are the face and style
        // edits.
        edits.removeAll(sizeEditOf(dialog));
        // Two are required, so an added or lost edit fails here instead of quietly skipping
        // checks.
        QCOMPARE(edits.size(), 2);
        for (QLineEdit* edit : edits) {
            const QString before = edit->text();
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, "No Such Face");
            // Text unchanged after End and typing shows these edits ignore keyboard input.
            QCOMPARE(edit->text(), before);
        }
        QCOMPARE(fontsOf(dialog)->currentFont().family(), "DejaVu Sans");

        // No size: OK is off and Enter does not confirm.
        typeSize(dialog, "");
        QVERIFY(!okButtonOf(dialog)->isEnabled());
        QTest::keyClick(sizeEditOf(dialog), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        typeSize(dialog, "12");
        QVERIFY(okButtonOf(dialog)->isEnabled());

        // A writing system without fonts (where one exists) leaves no face to confirm.
        auto* systems = qobject_cast<QComboBox*>(buddyOf(dialog, "Writing System"));
        // Walks down from the last writing system to just above Latin, skipping Symbol, and tests
        // the first one without families; the combobox index doubles as the WritingSystem value.
        for (int system = systems->count() - 1; system > QFontDatabase::Latin; --system) {
            if (system != QFontDatabase::Symbol &&
                QFontDatabase::families(QFontDatabase::WritingSystem(system)).isEmpty()) {
                // Selecting the previous index and pressing Down changes the system by keyboard,
                // as a user would.
                systems->setCurrentIndex(system - 1);
                QTest::keyClick(systems, Qt::Key_Down);
                QCOMPARE(systems->currentIndex(), system);
                QCOMPARE(listOf(dialog, "Font")->model()->rowCount(), 0);
                QVERIFY(!okButtonOf(dialog)->isEnabled());
                // Return in the combobox does not confirm the dialog either.
                QTest::keyClick(systems, Qt::Key_Return);
                QVERIFY(dialog->isVisible());
                // One empty writing system is enough; with none, this part does nothing.
                break;
            }
        }
        dialog->reject();
    });
    QCOMPARE(dialog_->exec(), int(QDialog::Rejected));
    QVERIFY(step.opened());
}

void FontDialogTest::symbolFontsLeftOut()
{
    QStringList symbolFonts;
    for (const QString& family : QFontDatabase::families()) {
        if (isSymbolOnly(family)) {
            symbolFonts << family;
        }
    }
    if (symbolFonts.isEmpty()) {
        QSKIP("no symbol font installed (fonts-urw-base35 has some)");
    }
    // Given a symbol font, the dialog opens on a text font and OK hands that one back.
    dialog_->setCurrentFont(pixelFont(symbolFonts.first(), 16));

    WhenModal<FontDialog> step([&](FontDialog* dialog) {
        QListView* faces = listOf(dialog, "Font");
        const QStringList listed = rowsOf(faces);
        QVERIFY(listed.contains("DejaVu Sans"));
        for (const QString& symbolFont : symbolFonts) {
            QVERIFY2(!listed.contains(symbolFont), qPrintable(symbolFont));
        }
        // Some text face is selected even though the given font's face is not listed.
        QVERIFY(!currentRowOf(faces).isEmpty());
        QVERIFY(!symbolFonts.contains(currentRowOf(faces)));

        // Qt refills the list for another writing system; they stay out.
        auto* systems = qobject_cast<QComboBox*>(buddyOf(dialog, "Writing System"));
        // From the first entry, Down is expected to land on Latin, confirmed by its enum value.
        QTest::keyClick(systems, Qt::Key_Down);
        QCOMPARE(systems->currentIndex(), int(QFontDatabase::Latin));
        for (const QString& family : rowsOf(faces)) {
            QVERIFY2(!symbolFonts.contains(family), qPrintable(family));
        }
        QTest::mouseClick(okButtonOf(dialog), Qt::LeftButton);
    });
    QCOMPARE(dialog_->exec(), int(QDialog::Accepted));
    QVERIFY(step.opened());
    // OK returns the selected text face instead of the symbol font.
    QVERIFY(!symbolFonts.contains(dialog_->currentFont().family()));
}

void FontDialogTest::buttonsAndTexts()
{
    WhenModal<FontDialog> step([&](FontDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), "Select Font");
        QVERIFY(fontsOf(dialog)->isVisible());
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        // Exactly OK and Cancel, with no other standard button.
        QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QWidget* color = buddyOf(dialog, "Color:");
        QVERIFY(color && color->isVisible());
        // The colour sits with the other effects.
        QCOMPARE(color->parentWidget(), checkBoxOf(dialog, "Underline")->parentWidget());
        // The shared parent is a group box.
        QVERIFY(qobject_cast<QGroupBox*>(color->parentWidget()));
        dialog->reject();
    });
    dialog_->exec();
    QVERIFY(step.opened());
}

QTEST_MAIN(FontDialogTest)
#include "font_dialog_test.moc"

/*
 * Checks the main number window against its definition and its behaviour: control classes,
 * parents, scaled places, texts and fonts, fixed size, tab order, the first-show work, centring,
 * number generation, error boxes and bottom anchoring. Each test gets a freshly built window over
 * a counter source that reads 1 unless the test replaces it, so a Generate's result is known in
 * advance and can be worked out by hand from the multiplier given in the generation tests. Tests
 * that expect a dialog arm a ModalWatch first. Its callback inspects the modal and closes it, so
 * the click that opened it can return.
 */
#include "dialogs/error_box.h"
#include "generator/random_source.h"
#include "modal_watch.h"
#include "widgets/accessible/factory.h"
#include "widgets/font_cell.h"
#include "widgets/hyperlink_label.h"
#include "widgets/spin_edit.h"
#include "widgets/text_box.h"
#include "window/tquen_number.h"
#include "window/window_definition.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QUrl>
#include <cmath>
#include <memory>

using belmira::CellHeight;
using belmira::HyperlinkLabel;
using belmira::SpinEdit;
using belmira::TQuenNumber;
using belmira::TextBox;
using belmira::WindowDefinition;

namespace {

// A source whose every reseed reads the same counter value, so a Generate is exactly known.
belmira::RandomSource FixedSource(std::uint64_t reading)
{
    // The lambda captures the reading by value, so the source goes on returning it after this
    // function has returned.
    return belmira::RandomSource([reading] { return reading; });
}

} // namespace

// Qt Test calls init and cleanup around every test function and every data row, so no test sees
// another's window or a source that another test changed.
class TQuenNumberTest : public QObject
{
    Q_OBJECT

private slots:
    // As the program does at start-up, before any window is made.
    void initTestCase() { belmira::InstallWidgetAccessibility(); }
    void init();
    void cleanup();

    void controlsFollowTheDefinition_data();
    void controlsFollowTheDefinition();
    void standInFontsKeepTheDesignedLayout();
    void windowIsFixedSizeWithoutMaximise();
    void tabOrderVisitsTheCheckedModeOnly();
    void formShowSetsTitlesAndCentresTheLink();
    void windowIsCentredOnTheWorkArea_data();
    void windowIsCentredOnTheWorkArea();
    void onlyTheFirstShowRunsFormShow();
    void generateShowsTheSeededNumber_data();
    void generateShowsTheSeededNumber();
    void generateReseedsEveryTime();
    void failedGenerateShowsTheErrorBoxAndKeepsTheNumber();
    void pastedEmojiIsOneDigitText();
    void radioButtonsAreExclusive();
    void bottomAnchoredControlsFollowTheHeight();

private:
    // Finds a descendant of the window by object name and yields null when no child has that name
    // or the one found is not a T.
    template <typename T> T* control(const char* name) const
    {
        return m_window->findChild<T*>(QString::fromLatin1(name));
    }
    // Untyped shorthand for controls that are only checked for geometry, focus or enabled state.
    QWidget* control(const char* name) const { return control<QWidget>(name); }
    void showWindow();

    // The window draws through this source on every Generate; tests that replace it after init
    // still steer the window's next draw, as generateShowsTheSeededNumber relies on.
    belmira::RandomSource m_source = FixedSource(1);
    std::unique_ptr<TQuenNumber> m_window;
};

void TQuenNumberTest::init()
{
    // Reset before the window is built, so a source replaced by the previous test does not carry
    // over.
    m_source = FixedSource(1);
    m_window = std::make_unique<TQuenNumber>(m_source);
}

void TQuenNumberTest::cleanup()
{
    // Destroys the window before the next init builds another, so no two windows compete for focus
    // or for the screen's centre.
    m_window.reset();
}

void TQuenNumberTest::showWindow()
{
    m_window->show();
    m_window->activateWindow();
    // Waiting for activation, not just exposure, is what gives the focus and key-click tests a
    // focus widget to start from.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TQuenNumberTest::controlsFollowTheDefinition_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontPixels");

    // Each row is named after its control's object name, so a failing row names the control at
    // fault.
    const auto row = [](const char* name, const char* cls, const char* parent, QRect place,
                        const char* text, int pixels) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls)
                            << QString::fromLatin1(parent) << place << QString::fromUtf8(text)
                            << pixels;
    };
    row("Label5", "QLabel", "QuenNumber", {49, 144, 90, 19}, "Define Style:", 16);
    row("Label1", "QLabel", "QuenNumber", {49, 358, 252, 19}, "Save a list of random numbers with",
        16);
    row("Label6", "QLabel", "QuenNumber", {375, 358, 53, 19}, "entries:", 16);
    // The table's height for TNumber is not used by the check, which takes the height from the
    // box's font instead; its 64 is the number display's font size in pixels.
    row("TNumber", "belmira::TextBox", "QuenNumber", {49, 242, 448, 89}, "", 64);
    row("BGenerate", "belmira::PushButton", "QuenNumber", {49, 187, 448, 33},
        "Generate Random Number", 16);
    row("Button1", "belmira::PushButton", "QuenNumber", {158, 141, 100, 25}, "Font Style", 11);
    row("BFile", "belmira::PushButton", "QuenNumber", {49, 390, 448, 33}, "Save list as text file",
        16);
    // The status bar's font is not checked because its pixels are 0, and its y is recomputed from
    // the window's bottom rather than taken from the table.
    row("StatusBar1", "QStatusBar", "QuenNumber", {0, 439, 544, 39}, "", 0);
    row("rbRange", "QRadioButton", "QuenNumber", {49, 16, 209, 30}, "Specify range:", 16);
    row("pRange", "QFrame", "QuenNumber", {49, 52, 209, 77}, "", 11);
    row("Label3", "QLabel", "pRange", {41, 11, 31, 19}, "Min:", 16);
    row("Label10", "QLabel", "pRange", {40, 44, 34, 19}, "Max:", 16);
    row("Tmin", "belmira::TextBox", "pRange", {88, 8, 80, 27}, "0", 16);
    row("TMax", "belmira::TextBox", "pRange", {88, 41, 80, 27}, "1000", 16);
    row("rbDigits", "QRadioButton", "QuenNumber", {288, 16, 209, 30},
        "Specify number of digits:", 16);
    row("pDigits", "QFrame", "QuenNumber", {288, 52, 209, 77}, "", 11);
    row("Label7", "QLabel", "pDigits", {16, 11, 125, 19}, "Number of digits:", 16);
    row("seDigits", "belmira::SpinEdit", "pDigits", {149, 8, 41, 29}, "1", 16);
    row("seEntries", "belmira::SpinEdit", "QuenNumber", {307, 355, 62, 29}, "10", 16);
}

// Every control of the definition, as the window is created: class, parent, place, text and
// font. The text boxes' heights follow their fonts, and all places scale with the window font's
// measured height where it differs from the layout's.
void TQuenNumberTest::controlsFollowTheDefinition()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(int, fontPixels);

    QWidget* widget = m_window->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);

    // Worked example: at a scale of 1.25, Label5's {49, 144, 90, 19} becomes {61, 180, 113, 24},
    // because lround takes 61.25 to 61, 112.5 to 113 and 23.75 to 24.
    const double scale = m_window->findChild<WindowDefinition*>()->scale();
    const auto scaled = [scale](int v) {
        return static_cast<int>(std::lround(v * scale));
    };
    QRect expected(scaled(place.x()), scaled(place.y()), scaled(place.width()),
                   scaled(place.height()));
    // Text boxes size their height to their font's cell height plus 8, whatever height the table
    // gives.
    if (className == u"belmira::TextBox") {
        expected.setHeight(CellHeight(widget->font()) + 8);
    }
    // QRect::bottom is the last row inside the rectangle, hence height - 1: the status bar sits
    // flush with the window's bottom edge.
    if (name == u"StatusBar1") {
        expected.moveBottom(m_window->height() - 1);
    }
    QCOMPARE(widget->geometry(), expected);

    // Only the first matching type is checked; controls of none of these types, such as the
    // frames, get no text check.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QCOMPARE(button->text(), text);
    } else if (auto* box = qobject_cast<TextBox*>(widget)) {
        QCOMPARE(box->text(), text);
    } else if (auto* spin = qobject_cast<SpinEdit*>(widget)) {
        QCOMPARE(spin->text(), text);
    }
    // A table value of 0 skips the font check, and the expected pixel size is scaled just as the
    // places are.
    if (fontPixels > 0) {
        QCOMPARE(widget->font().pixelSize(), scaled(fontPixels));
        // The face is compared through faceFor, so the test expects the face the window asks for
        // rather than the literal name; only TNumber uses the other face.
        QCOMPARE(widget->font().family(), WindowDefinition::faceFor(QString::fromLatin1(
                                              name == u"TNumber" ? "Trebuchet MS" : "Tahoma")));
        QVERIFY(!widget->font().bold() && !widget->font().italic());
    }
}

// Where Tahoma is missing its stand-in keeps the layout exactly as designed: no scaling, and
// the text boxes and the link label at the heights the definition was laid out with.
void TQuenNumberTest::standInFontsKeepTheDesignedLayout()
{
    // Passes only where the designed face is absent, as on the test machine; then the scale is
    // exactly 1.0 and the definition's heights of 27 and 23 hold unchanged.
    QCOMPARE(m_window->findChild<WindowDefinition*>()->scale(), 1.0);
    QCOMPARE(control("Tmin")->height(), 27);
    QCOMPARE(control("TMax")->height(), 27);
    QCOMPARE(control("LinkLabel")->height(), 23);
    const QFontMetrics label(control("Label1")->font());
    QVERIFY(label.horizontalAdvance(QStringLiteral("Save a list of random numbers with")) <= 252);
}

void TQuenNumberTest::windowIsFixedSizeWithoutMaximise()
{
    const double scale = m_window->findChild<WindowDefinition*>()->scale();
    // 544 by 478 is the defined size, scaled like every place; a minimum size equal to the maximum
    // is how a fixed size shows in Qt.
    QCOMPARE(m_window->size(), QSize(std::lround(544 * scale), std::lround(478 * scale)));
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Talvoro")); // until the first show
    QVERIFY(!control<QStatusBar>("StatusBar1")->isSizeGripEnabled());
    QVERIFY(control<TextBox>("TNumber")->isReadOnly());
    QVERIFY(control<QRadioButton>("rbRange")->isChecked());
    QVERIFY(control("pRange")->isEnabled());
    // Range mode starts checked, so the digits panel starts disabled.
    QVERIFY(!control("pDigits")->isEnabled());
    // The accessible names come from the labels beside the fields, not from the fields' own text.
    QCOMPARE(control<TextBox>("Tmin")->accessibleName(), QStringLiteral("Min:"));
    QCOMPARE(control<SpinEdit>("seDigits")->accessibleName(), QStringLiteral("Number of digits:"));
}

void TQuenNumberTest::tabOrderVisitsTheCheckedModeOnly()
{
    showWindow();
    // Records the focus chain by pressing Tab up to 12 times and stops once focus returns to where
    // it started, so a chain that never closes yields 12 names instead of looping forever.
    const auto chain = [this] {
        QStringList names;
        control("rbRange")->isVisible(); // keep the window polished
        QWidget* start = QApplication::focusWidget();
        for (int i = 0; i < 12; ++i) {
            QWidget* focused = QApplication::focusWidget();
            while (focused && focused->objectName().isEmpty()) {
                focused = focused->parentWidget(); // a spin box's inner line edit
            }
            names << (focused ? focused->objectName() : QStringLiteral("<none>"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == start) {
                break;
            }
        }
        return names;
    };
    QCOMPARE(QApplication::focusWidget(), control("rbRange"));
    // In range mode the disabled digits panel is skipped, so neither rbDigits nor seDigits
    // appears, and the pair of radio buttons is a single stop at the checked one.
    QCOMPARE(chain(), (QStringList{"rbRange", "Tmin", "TMax", "Button1", "BGenerate", "TNumber",
                                   "seEntries", "BFile"}));

    // Clicking the other mode moves focus to the clicked button and swaps which panel's fields are
    // in the chain.
    QTest::mouseClick(control("rbDigits"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), control("rbDigits"));
    QCOMPARE(chain(), (QStringList{"rbDigits", "seDigits", "Button1", "BGenerate", "TNumber",
                                   "seEntries", "BFile"}));
}

void TQuenNumberTest::formShowSetsTitlesAndCentresTheLink()
{
    showWindow();
    // After the first show the title differs from the one checked before any show, and the
    // application title matches it.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Belmira"));
    QCOMPARE(belmira::ApplicationTitle(), QStringLiteral("Belmira"));
    // Qt's display name stays unset, so that no window title gets the program's name appended.
    QVERIFY(QGuiApplication::applicationDisplayName() != QStringLiteral("Belmira"));

    auto* link = control<HyperlinkLabel>("LinkLabel");
    const QString host = QUrl(TQuenNumber::homepageAddress()).host();
    // The link shows only the host of the homepage address, while its anchor keeps the full
    // address.
    QCOMPARE(link->visibleText(), host);
    QCOMPARE(link->anchors().value(0).href, TQuenNumber::homepageAddress());
    // The label is its text's advance plus 4 pixels wide and is centred with integer division: a
    // 544-wide window and a 100-wide link put it at x 222.
    QCOMPARE(link->width(), QFontMetrics(link->font()).horizontalAdvance(host) + 4);
    QCOMPARE(link->x(), (m_window->width() - link->width()) / 2);
}

// Minimising, restoring or showing the window again runs none of the first show's work.
void TQuenNumberTest::onlyTheFirstShowRunsFormShow()
{
    showWindow();
    auto* link = control<HyperlinkLabel>("LinkLabel");
    // The caption and position are changed after the first show; if the first show's work ran
    // again it would put back the host caption or recentre the window, and the checks below would
    // catch either.
    link->setCaption(QStringLiteral("<a href=\"https://other.example/\">other.example</a>"));
    m_window->move(10, 10);
    const QPoint place = m_window->pos();

    // Minimise, restore, hide and show each bring show events without any of them being the first
    // show.
    m_window->showMinimized();
    m_window->showNormal();
    m_window->hide();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(link->visibleText(), QStringLiteral("other.example"));
    QCOMPARE(m_window->pos(), place);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Belmira"));
}

void TQuenNumberTest::windowIsCentredOnTheWorkArea_data()
{
    QTest::addColumn<QSize>("growth");
    QTest::newRow("as defined") << QSize();
    QTest::newRow("wider than the work area") << QSize(1000, 0);
    QTest::newRow("taller than the work area") << QSize(0, 800);
    QTest::newRow("larger every way") << QSize(1000, 800);
}

// Centred where it fits; where it does not, its left edge and title bar start on the work area.
void TQuenNumberTest::windowIsCentredOnTheWorkArea()
{
    QFETCH(QSize, growth);
    // The growth of 1000 or 800 pixels is meant to exceed the work area; the last two checks
    // confirm that each row really overflows in the intended direction and only there.
    m_window->setFixedSize(m_window->size() + growth);
    showWindow();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect outer = m_window->frameGeometry();
    // std::max clamps the offset at zero, so an oversized window starts at the area's left and top
    // edges. Example: a 1920-wide area and a 1544-wide window give a left offset of 188; a
    // 2544-wide window gives 0.
    QCOMPARE(outer.left(), area.left() + std::max(0, (area.width() - outer.width()) / 2));
    QCOMPARE(outer.top(), area.top() + std::max(0, (area.height() - outer.height()) / 2));
    QCOMPARE(outer.width() > area.width(), growth.width() > 0);
    QCOMPARE(outer.height() > area.height(), growth.height() > 0);
}

// Worked example: the range 0..1000 holds 1001 values, and 1001 * 134775814 = 134910589814, whose
// high 32 bits, that is the quotient by 4294967296, are 31.
void TQuenNumberTest::generateShowsTheSeededNumber_data()
{
    QTest::addColumn<quint64>("reading");
    QTest::addColumn<bool>("digits");
    QTest::addColumn<QString>("expected");
    // A reading of 1 makes the draw's state 134775814; the high 32 bits of its product with the
    // count are the draw.
    QTest::newRow("range 0..1000") << quint64(1) << false << QStringLiteral("31");
    // This reading's low 32 bits are 1, so it must give the same 31 as a reading of 1.
    QTest::newRow("only the counter's low 32 bits count")
        << quint64(0xABCD'0000'0000'0001) << false << QStringLiteral("31");
    // A reading of 0 makes the state 1, and 1001 * 1 has no bits above the low 32, so the draw is
    // 0, the range's minimum.
    QTest::newRow("reading 0 gives the minimum") << quint64(0) << false << QStringLiteral("0");
    // The one-digit draw is 0 as well: any count up to 31 keeps count * 134775814 below 2^32, and
    // 32 is the first count to pass it.
    QTest::newRow("one digit") << quint64(1) << true << QStringLiteral("0");
}

void TQuenNumberTest::generateShowsTheSeededNumber()
{
    QFETCH(quint64, reading);
    QFETCH(bool, digits);
    QFETCH(QString, expected);
    // Replaced after init built the window; the window still draws through it for this Generate.
    m_source = FixedSource(reading);
    showWindow();
    if (digits) {
        QTest::mouseClick(control("rbDigits"), Qt::LeftButton);
    }
    QTest::mouseClick(control("BGenerate"), Qt::LeftButton);
    QCOMPARE(control<TextBox>("TNumber")->text(), expected);
}

void TQuenNumberTest::generateReseedsEveryTime()
{
    int readings = 0;
    m_source =
        belmira::RandomSource([&readings] { return static_cast<std::uint64_t>(++readings); });
    showWindow();
    QTest::mouseClick(control("BGenerate"), Qt::LeftButton);
    QTest::mouseClick(control("BGenerate"), Qt::LeftButton);
    QCOMPARE(readings, 2);
    // The second reseed read 2: its one draw has the state 2 * 134775813 + 1.
    const quint64 state = 2ull * 134775813ull + 1;
    // Worked example: the state is 269551627, and 1001 * 269551627 = 269821178627, whose high 32
    // bits are 62, not the 31 a first draw gives.
    QCOMPARE(control<TextBox>("TNumber")->text(), QString::number((1001 * state) >> 32));
}

void TQuenNumberTest::failedGenerateShowsTheErrorBoxAndKeepsTheNumber()
{
    showWindow();
    QTest::mouseClick(control("BGenerate"), Qt::LeftButton);
    // A successful Generate first puts 31 in the box, so the last check proves that the failing
    // one left it alone.
    QCOMPARE(control<TextBox>("TNumber")->text(), QStringLiteral("31"));

    // Markup in the field checks that the error box shows the user's text literally rather than as
    // rich text.
    control<TextBox>("TMax")->setText(QStringLiteral("<b>12</b>"));
    QString shownText, shownTitle;
    Qt::TextFormat format = Qt::AutoText;
    int buttons = 0;
    // Runs while the error box is modal and closes it so the click below can return; the label
    // showing the message is found by its text, and only visible buttons are counted.
    ModalWatch watch([&](QWidget* modal) {
        if (auto* box = qobject_cast<belmira::ErrorBox*>(modal)) {
            shownText = box->text();
            shownTitle = box->windowTitle();
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text() == shownText) {
                    format = label->textFormat();
                }
            }
            for (const QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
                buttons += button->isVisible() ? 1 : 0;
            }
        }
        modal->close();
    });
    QTest::mouseClick(control("BGenerate"), Qt::LeftButton);
    QVERIFY(watch.opened());
    // The user's text is isolated from the message around it, which is otherwise word for word.
    QCOMPARE(shownText, QStringLiteral("''\u2068<b>12</b>\u2069'' is not a valid integer value."));
    QCOMPARE(shownTitle, QStringLiteral("Belmira"));
    // The plain-text format is what keeps the <b> tags visible instead of rendering them bold.
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(buttons, 1);
    QCOMPARE(control<TextBox>("TNumber")->text(), QStringLiteral("31"));
    // The focus is back on the button that was clicked.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), control("BGenerate"), 2000);
}

// An emoji pasted into the one-character digits box is taken whole, and the message names it.
void TQuenNumberTest::pastedEmojiIsOneDigitText()
{
    showWindow();
    QTest::mouseClick(control("rbDigits"), Qt::LeftButton);
    auto* digits = control<SpinEdit>("seDigits");
    digits->setFocus();
    // Selecting all first makes the paste replace the default 1 instead of inserting beside it.
    digits->lineEdit()->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("\U0001F600"));
    QTest::keyClick(digits->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(digits->text(), QStringLiteral("\U0001F600"));
    // The text holds the emoji while the value stays 1.
    QCOMPARE(digits->value(), 1);

    QString shownText;
    ModalWatch watch([&](QWidget* modal) {
        if (auto* box = qobject_cast<belmira::ErrorBox*>(modal)) {
            shownText = box->text();
        }
        modal->close();
    });
    QTest::mouseClick(control("BGenerate"), Qt::LeftButton);
    QVERIFY(watch.opened());
    // The message quotes the text between the same isolation marks as the integer error, with 1e
    // in front of the emoji.
    QCOMPARE(shownText,
             QStringLiteral("'\u20681e\U0001F600\u2069' is not a valid floating point value."));
}

void TQuenNumberTest::radioButtonsAreExclusive()
{
    showWindow();
    auto* range = control<QRadioButton>("rbRange");
    auto* digits = control<QRadioButton>("rbDigits");
    QTest::mouseClick(digits, Qt::LeftButton);
    QVERIFY(digits->isChecked() && !range->isChecked());
    // Each mode enables its own panel and disables the other's.
    QVERIFY(control("pDigits")->isEnabled() && !control("pRange")->isEnabled());
    QTest::mouseClick(range, Qt::LeftButton);
    QVERIFY(range->isChecked() && !digits->isChecked());
    QVERIFY(control("pRange")->isEnabled() && !control("pDigits")->isEnabled());
}

void TQuenNumberTest::bottomAnchoredControlsFollowTheHeight()
{
    showWindow();
    const QStringList anchored{"Label1", "Label6", "seEntries", "BFile", "LinkLabel"};
    const QStringList fixed{"Label5",  "TNumber", "BGenerate", "Button1",
                            "rbRange", "pRange",  "rbDigits",  "pDigits"};
    QHash<QString, QPoint> before;
    for (const QString& name : anchored + fixed) {
        before[name] = m_window->findChild<QWidget*>(name)->pos();
    }
    // Growing the window by 37 pixels must move the bottom group down by exactly that much and
    // leave the top group where it was.
    m_window->setFixedHeight(m_window->height() + 37);
    for (const QString& name : anchored) {
        QCOMPARE(m_window->findChild<QWidget*>(name)->pos(), before[name] + QPoint(0, 37));
    }
    for (const QString& name : fixed) {
        QCOMPARE(m_window->findChild<QWidget*>(name)->pos(), before[name]);
    }
    // The status bar stays flush with the new bottom edge and spans the window's full width.
    QCOMPARE(control("StatusBar1")->geometry().bottom(), m_window->height() - 1);
    QCOMPARE(control("StatusBar1")->width(), m_window->width());
}

QTEST_MAIN(TQuenNumberTest)
#include "tquen_number_test.moc"

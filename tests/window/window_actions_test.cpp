/*
 * Drives the main number window through Qt Test and checks how it reacts to clicks, keys, the font
 * dialog and its link label. init builds a fresh CountingWindow before each test and cleanup
 * destroys it; tests reach its controls by object name through control(). Modal dialogs are
 * handled by ModalWatch objects made before the action that opens them: their callbacks act inside
 * the dialog and end it, and chooseFont wraps this for the "Font Style" button. CountingWindow
 * counts runs of the mode handler, so a test can tell whether a click or key ran it. OpenedUrls is
 * registered as the desktop's URL handler, so link activations are recorded rather than opened.
 */
#include "dialogs/font_dialog.h"
#include "font_dialog_parts.h"
#include "generator/random_source.h"
#include "modal_watch.h"
#include "widgets/accessible/factory.h"
#include "widgets/hyperlink_label.h"
#include "widgets/spin_edit.h"
#include "widgets/style.h"
#include "widgets/text_box.h"
#include "window/tquen_number.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <memory>

using belmira::FontDialog;
using belmira::HyperlinkLabel;
using belmira::SpinEdit;
using belmira::TQuenNumber;
using belmira::TextBox;

namespace {

// The window with its mode handler's runs counted.
class CountingWindow : public TQuenNumber
{
public:
    using TQuenNumber::TQuenNumber;
    // Counts every call before handing it on to the window's own handler, so the panels still
    // switch as they would without the override.
    void rbDigitsClick(QObject* Sender) override
    {
        ++modeRuns;
        TQuenNumber::rbDigitsClick(Sender);
    }
    // Starts at 0 for each window; tests compare it with a value read earlier, or with an absolute
    // count right after init.
    int modeRuns = 0;
};

// Catches what the program hands the desktop to open.
class OpenedUrls : public QObject
{
    Q_OBJECT
public slots:
    // Its name must match the method name given to QDesktopServices::setUrlHandler, which calls it
    // by name with each URL to open.
    void open(const QUrl& url) { urls << url; }

public:
    // In order of opening; a link followed twice appears twice.
    QList<QUrl> urls;
};

} // namespace

class WindowActionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modeSwitchesThePanelsBothWays();
    void arrowsMoveInTheModeGroup_data();
    void arrowsMoveInTheModeGroup();
    void disabledPanelTakesNoInputButLooksEnabled();
    void fontChangeMovesTheWindowBottomByTheBoxChange_data();
    void fontChangeMovesTheWindowBottomByTheBoxChange();
    void cancelledFontChangesNothing();
    void dialogsKeepNoQtSettings();
    void veryLargeFontKeepsTheWindowOnTheWorkArea();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void nextOpeningShowsTheLastFont();
    void chosenColorShowsInTheBox();
    void numberBoxDrawsInTheDesktopColors();
    void fontDialogSampleAndSwatchShowTheBoxColors();
    void linkOpensTheAddressNotTheHostName();
    void linkWithAnIdHandsOverTheId();

private:
    // Searches all descendants of the window by object name; yields null if no child of that name
    // and type exists.
    template <typename T = QWidget> T* control(const char* name) const
    {
        return m_window->findChild<T*>(QString::fromLatin1(name));
    }
    // Clicks "Font Style" and lets `choose` act in the dialog; returns whether it opened.
    bool chooseFont(const std::function<void(FontDialog*)>& choose);
    static void confirm(FontDialog* dialog)
    {
        font_dialog_parts::buttonOf(dialog, QDialogButtonBox::Ok)->click();
    }
    static void typeSize(FontDialog* dialog, int points)
    {
        font_dialog_parts::typeInto(dialog, QStringLiteral("Size"), QString::number(points));
    }

    // One source for the whole run, lent to every window that init makes.
    belmira::RandomSource m_source;
    // Replaced in each init, so no test sees controls, font or colours left over from another.
    std::unique_ptr<CountingWindow> m_window;
};

void WindowActionsTest::initTestCase()
{
    // As the program does at start-up, before any window is made.
    belmira::InstallWidgetAccessibility();
    // The program's own look, so that colours and sizes are those a person sees.
    QVERIFY(belmira::ApplyStyle(QStringLiteral("Slate Classico")));
}

void WindowActionsTest::init()
{
    // Showing it and waiting for exposure lets grabs, focus and key events act on a window that is
    // really on screen.
    m_window = std::make_unique<CountingWindow>(m_source);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void WindowActionsTest::cleanup()
{
    // Destroys the window so that the next init starts from the window's initial state.
    m_window.reset();
}

bool WindowActionsTest::chooseFont(const std::function<void(FontDialog*)>& choose)
{
    // The watch exists before the click so it is already waiting when the dialog opens; the
    // predicate ignores any other modal widget, and 5000 is its timeout in milliseconds.
    ModalWatch watch([&](QWidget* modal) { choose(static_cast<FontDialog*>(modal)); }, 5000,
                     [](QWidget* modal) { return qobject_cast<FontDialog*>(modal) != nullptr; });
    QTest::mouseClick(control("Button1"), Qt::LeftButton);
    // False if no FontDialog appeared before the timeout, which callers turn into a failed
    // QVERIFY.
    return watch.opened();
}

void WindowActionsTest::modeSwitchesThePanelsBothWays()
{
    auto* range = control<QRadioButton>("rbRange");
    auto* digits = control<QRadioButton>("rbDigits");
    // Values typed into both panels before switching, to check at the end that switching back and
    // forth leaves them as they were.
    control<TextBox>("Tmin")->setText(QStringLiteral("-5"));
    control<SpinEdit>("seDigits")->setText(QStringLiteral("7"));

    QTest::mouseClick(digits, Qt::LeftButton);
    // One click from the starting mode runs the handler once.
    QCOMPARE(m_window->modeRuns, 1);
    QVERIFY(digits->isChecked() && !range->isChecked());
    QVERIFY(control("pDigits")->isEnabled() && !control("pRange")->isEnabled());

    QTest::mouseClick(digits, Qt::LeftButton); // already checked: runs nothing
    QCOMPARE(m_window->modeRuns, 1);
    QVERIFY(control("pDigits")->isEnabled() && !control("pRange")->isEnabled());

    // Left from digits moves the check to range and runs the handler, taking the count from 1 to
    // 2.
    QTest::keyClick(digits, Qt::Key_Left); // the keyboard moves the check within the group
    QCOMPARE(m_window->modeRuns, 2);
    QVERIFY(range->isChecked());
    QVERIFY(control("pRange")->isEnabled() && !control("pDigits")->isEnabled());

    QCOMPARE(control<TextBox>("Tmin")->text(), QStringLiteral("-5"));
    QCOMPARE(control<SpinEdit>("seDigits")->text(), QStringLiteral("7"));
    // Enabling a panel again leaves its children with the enabled state they had, so Tmin is
    // usable again.
    QVERIFY(control("Tmin")->isEnabled()); // the controls keep their own enabled state
}

void WindowActionsTest::arrowsMoveInTheModeGroup_data()
{
    QTest::addColumn<bool>("fromRange");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("rangeAfter");
    QTest::addColumn<int>("runs");
    // Up goes back and Down on, as Left and Right do; past the ends nothing moves.
    QTest::newRow("Down from range") << true << int(Qt::Key_Down) << false << 1;
    QTest::newRow("Right from range") << true << int(Qt::Key_Right) << false << 1;
    QTest::newRow("Up from digits") << false << int(Qt::Key_Up) << true << 1;
    QTest::newRow("Left from digits") << false << int(Qt::Key_Left) << true << 1;
    // Already at the first button, so Up checks the same button again and the count stays at 0.
    QTest::newRow("Up from range") << true << int(Qt::Key_Up) << true << 0;
    QTest::newRow("Down from digits") << false << int(Qt::Key_Down) << false << 0;
}

void WindowActionsTest::arrowsMoveInTheModeGroup()
{
    QFETCH(bool, fromRange);
    QFETCH(int, key);
    QFETCH(bool, rangeAfter);
    QFETCH(int, runs);
    auto* range = control<QRadioButton>("rbRange");
    auto* digits = control<QRadioButton>("rbDigits");
    QRadioButton* from = fromRange ? range : digits;
    // Clicking sets the starting mode; this may run the handler, which is why the count is read
    // only after it.
    from->click();
    from->setFocus();
    // Focus arrives through the window system and may come later than setFocus, so the key waits
    // for it.
    QVERIFY(QTest::qWaitFor([&] { return from->hasFocus(); }));
    const int before = m_window->modeRuns;

    QTest::keyClick(from, Qt::Key(key));
    QCOMPARE(range->isChecked(), rangeAfter);
    QCOMPARE(digits->isChecked(), !rangeAfter);
    QCOMPARE(m_window->modeRuns - before, runs); // the mode handler ran as for a click
    QCOMPARE(control("pRange")->isEnabled(), rangeAfter);
    QCOMPARE(control("pDigits")->isEnabled(), !rangeAfter);
    // The checked button also takes the focus, so further arrows move on from it.
    QVERIFY((rangeAfter ? range : digits)->hasFocus());
}

void WindowActionsTest::disabledPanelTakesNoInputButLooksEnabled()
{
    QWidget* panel = control("pRange");
    // The picture is taken while the panel is enabled, so that after the switch the comparison
    // shows a disabled panel is painted pixel for pixel as before.
    const QImage enabled = panel->grab().toImage();
    QTest::mouseClick(control("rbDigits"), Qt::LeftButton);
    QVERIFY(!panel->isEnabled());
    QCOMPARE(panel->grab().toImage(), enabled);

    auto* min = control<TextBox>("Tmin");
    QTest::mouseClick(min, Qt::LeftButton);
    QTest::keyClicks(min, QStringLiteral("12"));
    // Neither the click nor the typing reaches the box in the disabled panel: it gets no focus and
    // keeps its text "0".
    QVERIFY(!min->hasFocus());
    QCOMPARE(min->text(), QStringLiteral("0"));
}

void WindowActionsTest::fontChangeMovesTheWindowBottomByTheBoxChange_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("larger") << 96;
    QTest::newRow("smaller") << 20;
    QTest::newRow("the same") << 0;
}

void WindowActionsTest::fontChangeMovesTheWindowBottomByTheBoxChange()
{
    QFETCH(int, pixelSize);
    // Controls expected to move down or up by the box's height change, since they sit below the
    // number box.
    const QStringList below{"Label1", "Label6", "seEntries", "BFile", "LinkLabel"};
    // Controls expected to stay where they are whatever the font.
    const QStringList above{"TNumber", "BGenerate", "Button1", "Label5", "rbRange", "pRange"};
    QHash<QString, QPoint> before;
    for (const QString& name : below + above) {
        before[name] = m_window->findChild<QWidget*>(name)->pos();
    }
    const int windowHeight = m_window->height();
    const int boxHeight = control("TNumber")->height();

    QVERIFY(chooseFont([pixelSize](FontDialog* dialog) {
        if (pixelSize > 0) {
            // Pixels become points for the Size field: at 96 dots per inch, 96 pixels are 72
            // points and 20 pixels are 15 points; a pixelSize of 0 keeps the current size.
            typeSize(dialog, pixelSize * 72 / dialog->logicalDpiY());
        }
        confirm(dialog);
    }));

    // How far the box's height changed, the amount everything below it should shift by.
    const int change = control("TNumber")->height() - boxHeight;
    if (pixelSize == 0) {
        QCOMPARE(change, 0);
    } else {
        QCOMPARE(control("TNumber")->font().pixelSize(), pixelSize);
        // The 96-pixel row expects the box to grow and the 20-pixel row expects it to shrink.
        QVERIFY(pixelSize > 64 ? change > 0 : change < 0);
    }
    QCOMPARE(m_window->height(), windowHeight + change);
    for (const QString& name : below) {
        QCOMPARE(m_window->findChild<QWidget*>(name)->pos(), before[name] + QPoint(0, change));
    }
    for (const QString& name : above) {
        QCOMPARE(m_window->findChild<QWidget*>(name)->pos(), before[name]);
    }
    // geometry().bottom() is the last row inside the widget, so a status bar ending at the
    // window's bottom edge gives height minus 1.
    QCOMPARE(control("StatusBar1")->geometry().bottom(), m_window->height() - 1);
}

void WindowActionsTest::cancelledFontChangesNothing()
{
    const QFont font = control("TNumber")->font();
    const int height = m_window->height();
    QVERIFY(chooseFont([](FontDialog* dialog) {
        // A larger size and Underline are set before the cancel, so a cancel that still applied
        // them would show in the font or height.
        typeSize(dialog, 90);
        QTest::mouseClick(font_dialog_parts::checkBoxOf(dialog, QStringLiteral("Underline")),
                          Qt::LeftButton);
        dialog->reject();
    }));
    QCOMPARE(control("TNumber")->font(), font);
    QCOMPARE(m_window->height(), height);
}

void WindowActionsTest::dialogsKeepNoQtSettings()
{
    // Qt's dialogs would keep their history in the user's QtProject.conf.
    QVERIFY(chooseFont([](FontDialog* dialog) { dialog->reject(); }));
    const QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    // The file name is printed on failure, showing where Qt's dialogs would write their history.
    QVERIFY2(settings.fileName().startsWith(u"/dev/null"), qPrintable(settings.fileName()));
}

void WindowActionsTest::veryLargeFontKeepsTheWindowOnTheWorkArea()
{
    const QRect area = m_window->screen()->availableGeometry();
    const int firstHeight = m_window->height();
    QString refusal;
    QVERIFY(chooseFont([&refusal](FontDialog* dialog) {
        typeSize(dialog, 5000);
        // Made inside the font dialog's callback, so it waits for the message box that confirming
        // the oversized value brings up.
        ModalWatch message(
            [&refusal](QWidget* modal) {
                refusal = static_cast<QMessageBox*>(modal)->text();
                modal->close();
            },
            3000, [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; });
        confirm(dialog);
        // The refusal keeps the font dialog open for another value.
        QVERIFY(dialog->isVisible());
        // The largest size it names is taken.
        const QString largest = refusal.section(u' ', 6, 6);
        QVERIFY2(largest.toInt() > 48 && largest.toInt() < 5000, qPrintable(refusal));
        typeSize(dialog, largest.toInt());
        confirm(dialog);
    }));
    QVERIFY(refusal.startsWith(QStringLiteral("Size must be between 1 and ")));
    QVERIFY(m_window->height() > firstHeight);
    // Even at the largest allowed size the whole frame, title bar included, stays inside the
    // screen's available area.
    QVERIFY(area.contains(m_window->frameGeometry()));

    QVERIFY(chooseFont([](FontDialog* dialog) {
        typeSize(dialog, 48);
        confirm(dialog);
    }));
    // Going back to 48 points restores exactly the starting height, so the growth above is undone.
    QCOMPARE(m_window->height(), firstHeight);
    QVERIFY(area.contains(m_window->frameGeometry()));
}

void WindowActionsTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");

    QTest::newRow("Generate, Enter") << "BGenerate" << int(Qt::Key_Return);
    QTest::newRow("Generate, keypad Enter") << "BGenerate" << int(Qt::Key_Enter);
    QTest::newRow("Font Style, Enter") << "Button1" << int(Qt::Key_Return);
    QTest::newRow("Save list, keypad Enter") << "BFile" << int(Qt::Key_Enter);
}

void WindowActionsTest::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    auto* pressed = m_window->findChild<QPushButton*>(button);
    QSignalSpy clicks(pressed, &QPushButton::clicked);
    // The dialog a button opens is left at once.
    ModalWatch dialog([](QWidget* modal) { modal->close(); }, 3000);
    pressed->setFocus();
    // Key_Enter is the keypad's Enter key and is sent with KeypadModifier, as a real keypad press
    // would be.
    const auto modifier = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(pressed, Qt::Key(key), modifier);
    QCOMPARE(clicks.count(), 1);
    // Only Generate opens no dialog; the other buttons open one, which the watch closes at once.
    QCOMPARE(dialog.opened(), button != "BGenerate");
    if (button == "BGenerate") {
        QVERIFY(!control<TextBox>("TNumber")->text().isEmpty());
    }
}

void WindowActionsTest::nextOpeningShowsTheLastFont()
{
    QVERIFY(chooseFont([](FontDialog* dialog) {
        QVERIFY(
            font_dialog_parts::clickRow(font_dialog_parts::listOf(dialog, QStringLiteral("Font")),
                                        QStringLiteral("Liberation Serif")));
        typeSize(dialog, 30);
        confirm(dialog);
    }));
    // 30 points come to 40 pixels at 96 dots per inch (30 × 96 / 72), the rate this check takes.
    QCOMPARE(control("TNumber")->font().pixelSize(), 40);

    QVERIFY(chooseFont([](FontDialog* dialog) {
        QCOMPARE(font_dialog_parts::editOf(dialog, QStringLiteral("Font"))->text(),
                 QStringLiteral("Liberation Serif"));
        QCOMPARE(font_dialog_parts::editOf(dialog, QStringLiteral("Size"))->text(),
                 QStringLiteral("30"));
        dialog->reject();
    }));
}

void WindowActionsTest::chosenColorShowsInTheBox()
{
    // Taken before any font change; confirming with no colour chosen keeps it.
    const QColor systemText = control("TNumber")->palette().color(QPalette::Text);
    QVERIFY(chooseFont([](FontDialog* dialog) { confirm(dialog); }));
    QCOMPARE(control("TNumber")->palette().color(QPalette::Text), systemText);

    const QColor red(200, 30, 40);
    QVERIFY(chooseFont([&red](FontDialog* dialog) {
        ModalWatch colors(
            [&red](QWidget* modal) {
                auto* picker = static_cast<QColorDialog*>(modal);
                picker->setCurrentColor(red);
                picker->accept();
            },
            3000, [](QWidget* modal) { return qobject_cast<QColorDialog*>(modal) != nullptr; });
        // Clicking the colour label's buddy opens the colour dialog that the watch above fills in
        // and accepts.
        QTest::mouseClick(font_dialog_parts::buddyOf(dialog, QStringLiteral("Color")),
                          Qt::LeftButton);
        confirm(dialog);
    }));
    QCOMPARE(control("TNumber")->palette().color(QPalette::Text), red);
}

void WindowActionsTest::numberBoxDrawsInTheDesktopColors()
{
    const QPalette desktop = belmira::DesktopPalette();
    // The style's own colours differ, or this would show nothing.
    QVERIFY(desktop.color(QPalette::Base) != QApplication::palette().color(QPalette::Base));
    QVERIFY(desktop.color(QPalette::Text) != QApplication::palette().color(QPalette::Text));
    auto* box = control<TextBox>("TNumber");
    box->setText(QStringLiteral("8"));
    // Reads every pixel along the box's middle row, which runs through the digit and through its
    // background.
    const auto drawn = [box] {
        const QImage image = box->grab().toImage();
        QSet<QRgb> colors;
        for (int x = 0; x < image.width(); ++x) {
            colors << image.pixel(x, image.height() / 2);
        }
        return colors;
    };
    // Across its middle the box shows its background and, in the digit, its text colour.
    QVERIFY(drawn().contains(desktop.color(QPalette::Base).rgb()));
    QVERIFY(drawn().contains(desktop.color(QPalette::Text).rgb()));

    const QColor chosen(200, 30, 40);
    QVERIFY(chooseFont([&chosen](FontDialog* dialog) {
        ModalWatch colors(
            [&chosen](QWidget* modal) {
                static_cast<QColorDialog*>(modal)->setCurrentColor(chosen);
                static_cast<QColorDialog*>(modal)->accept();
            },
            3000, [](QWidget* modal) { return qobject_cast<QColorDialog*>(modal) != nullptr; });
        QTest::mouseClick(font_dialog_parts::buddyOf(dialog, QStringLiteral("Color")),
                          Qt::LeftButton);
        confirm(dialog);
    }));
    // A change of the desktop's theme brings its colours again, and the chosen one stays.
    QEvent themeChange(QEvent::ThemeChange);
    // sendEvent delivers at once, so the palette can be checked on the next line.
    QApplication::sendEvent(m_window.get(), &themeChange);
    QCOMPARE(box->palette().color(QPalette::Base), desktop.color(QPalette::Base));
    // The base follows the desktop again while the text keeps the colour chosen in the dialog.
    QCOMPARE(box->palette().color(QPalette::Text), chosen);
    QVERIFY(drawn().contains(chosen.rgb()));
}

// The sample reads as the box will: on the desktop's base (not the style's, which the dialog
// itself has), in the box's text colour; the colour button's swatch shows that colour too.
void WindowActionsTest::fontDialogSampleAndSwatchShowTheBoxColors()
{
    const QPalette desktop = belmira::DesktopPalette();
    QVERIFY(desktop.color(QPalette::Base) != QApplication::palette().color(QPalette::Base));
    const auto colorsIn = [](QWidget* widget) {
        const QImage image = widget->grab().toImage();
        QSet<QRgb> colors;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                colors << image.pixel(x, y);
            }
        }
        return colors;
    };
    const auto sampleOf = [](FontDialog* dialog) {
        for (auto* group : dialog->findChildren<QGroupBox*>()) {
            if (group->title() == QStringLiteral("Sample")) {
                // The first QFrame inside the group titled "Sample", or null when that group has
                // no frame.
                return group->findChild<QFrame*>();
            }
        }
        return static_cast<QFrame*>(nullptr);
    };
    const QColor text = control("TNumber")->palette().color(QPalette::Text);
    const QColor chosen(200, 30, 40);
    QVERIFY(chooseFont([&](FontDialog* dialog) {
        QFrame* sample = sampleOf(dialog);
        QVERIFY(sample);
        QVERIFY(colorsIn(sample).contains(desktop.color(QPalette::Base).rgb()));
        QVERIFY(colorsIn(sample).contains(text.rgb()));
        // The style's base must not show anywhere in the sample, not even at its edges.
        QVERIFY(!colorsIn(sample).contains(QApplication::palette().color(QPalette::Base).rgb()));

        ModalWatch colors(
            [&chosen](QWidget* modal) {
                static_cast<QColorDialog*>(modal)->setCurrentColor(chosen);
                static_cast<QColorDialog*>(modal)->accept();
            },
            3000, [](QWidget* modal) { return qobject_cast<QColorDialog*>(modal) != nullptr; });
        QWidget* swatch = font_dialog_parts::buddyOf(dialog, QStringLiteral("Color"));
        // Before any choice the swatch shows the box's current text colour.
        QVERIFY(colorsIn(swatch).contains(text.rgb()));
        QTest::mouseClick(swatch, Qt::LeftButton);
        // After the colour dialog is accepted, the sample and the swatch both change to the new
        // colour while the font dialog is still open.
        QVERIFY(colorsIn(sample).contains(chosen.rgb()));
        QVERIFY(colorsIn(swatch).contains(chosen.rgb()));
        dialog->reject();
    }));
}

void WindowActionsTest::linkOpensTheAddressNotTheHostName()
{
    OpenedUrls opened;
    const QUrl address(TQuenNumber::homepageAddress());
    // Opening any URL of the homepage's scheme now calls opened.open instead of the desktop.
    QDesktopServices::setUrlHandler(address.scheme(), &opened, "open");
    auto* link = control<HyperlinkLabel>("LinkLabel");
    QCOMPARE(link->focusPolicy(), Qt::ClickFocus); // never a Tab stop
    // Clicked at the centre, where the label's text lies.
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());
    QCOMPARE(opened.urls, QList<QUrl>{address});
    // The click left the focus on the label, where Enter follows the link again.
    QVERIFY(link->hasFocus());
    QTest::keyClick(link, Qt::Key_Return);
    // Removed before the comparison, so a failing QCOMPARE, which returns at once, leaves no
    // handler registered for later tests.
    QDesktopServices::unsetUrlHandler(address.scheme());
    QCOMPARE(opened.urls, (QList<QUrl>{address, address}));
}

void WindowActionsTest::linkWithAnIdHandsOverTheId()
{
    OpenedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("belmira-test"), &opened, "open");
    auto* link = control<HyperlinkLabel>("LinkLabel");
    // The anchor's id and href differ; the check below expects the URL in the id to be opened, not
    // the href.
    link->setCaption(
        QStringLiteral("<a id=\"belmira-test:home\" href=\"https://x.example/\">home</a>"));
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());
    // Unset before comparing for the same reason as in the test above.
    QDesktopServices::unsetUrlHandler(QStringLiteral("belmira-test"));
    QCOMPARE(opened.urls, QList<QUrl>{QUrl(QStringLiteral("belmira-test:home"))});
}

QTEST_MAIN(WindowActionsTest)
#include "window_actions_test.moc"

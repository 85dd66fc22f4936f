/*
 * Drives the entries spin box through real key and mouse events. init builds a fresh
 * EntriesSpinWindow for each test function, shows it, and gives the box the focus, and cleanup
 * destroys it, so every test starts at 10 with a range of 1 to 999 and at most 3 characters. The
 * tests cover what typing and pasting let in, how arrows, page keys and the buttons step from any
 * text, when leaving the box clamps, how value() reads text, and how the buttons are laid out.
 */
#include "entries_spin_window.h"
#include "widgets/accessible/factory.h"
#include "widgets/spin_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <memory>

using belmira::SpinEdit;

// A window holding the entries box (1 to 999, at most 3 characters, 10 at start) and a second
// control to move the focus to.
class SpinEditTest : public QObject
{
    Q_OBJECT

private slots:
    // As the program does at start-up, before any window is made.
    void initTestCase() { belmira::InstallWidgetAccessibility(); }
    void init();
    void cleanup();

    void typingFilter_data();
    void typingFilter();
    void maxLengthLimitsTypingAndPasting();
    void pastedCharactersStayWhole_data();
    void pastedCharactersStayWhole();
    void stepsByKeyAndButton_data();
    void stepsByKeyAndButton();
    void pageKeysStepByTen_data();
    void pageKeysStepByTen();
    void leavingClampsOnlyOutOfRange_data();
    void leavingClampsOnlyOutOfRange();
    void valueReadsWithoutChanging_data();
    void valueReadsWithoutChanging();
    void holdingAButtonRepeats();
    void pressingAButtonFocusesTheBox();
    void tabEntrySelectsAll();
    void accessibleNameReachesTheLineEdit();
    void buttonsStackAtTheRightEdge();

private:
    void enterText(const QString& text);

    std::unique_ptr<QWidget> window_;
    SpinEdit* spin_ = nullptr;
    QLineEdit* other_ = nullptr;
};

void SpinEditTest::init()
{
    // The window's unique_ptr is moved out of the helper, so the widgets outlive this temporary.
    // spin_ and other_ are children that live as long as window_.
    EntriesSpinWindow parts;
    window_ = std::move(parts.window);
    spin_ = parts.spin;
    other_ = parts.other;
    window_->show();
    // Keys go to the focused widget, so the window must be active before any test types.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    spin_->setFocus();
}

void SpinEditTest::cleanup()
{
    // Destroying the window also destroys spin_ and other_, and both pointers are left dangling
    // until the next init.
    window_.reset();
}

// Replaces the text as the program would, then puts the cursor at its end.
void SpinEditTest::enterText(const QString& text)
{
    spin_->setText(text);
    // The cursor goes to the end with nothing selected, so the next key typed is appended rather
    // than replacing the text.
    spin_->lineEdit()->end(false);
}

void SpinEditTest::typingFilter_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("expected");

    QTestEventList digitsAndSigns;
    digitsAndSigns.addKeyClicks("+-7");
    // The filter works key by key. "+-7" gets through even though it is no number.
    QTest::newRow("digits, plus, minus") << "" << digitsAndSigns << "+-7";

    QTestEventList separator;
    separator.addKeyClicks("1.5");
    // The decimal separator can be typed, though value() then reads such text as the minimum.
    QTest::newRow("decimal separator") << "" << separator << "1.5";

    QTestEventList refused;
    refused.addKeyClicks("a ,x*");
    QTest::newRow("letters, blank, comma, star dropped") << "" << refused << "";

    QTestEventList enter;
    enter.addKeyClick(Qt::Key_Return);
    enter.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);
    // Return and keypad Enter leave the text as it was.
    QTest::newRow("enter dropped") << "12" << enter << "12";

    QTestEventList editing;
    editing.addKeyClick(Qt::Key_Backspace);
    editing.addKeyClick(Qt::Key_Home);
    editing.addKeyClick(Qt::Key_Delete);
    editing.addKeyClicks("9");
    // Starting from "123": Backspace gives "12", Home moves the cursor to the start, Delete gives
    // "2", and typing "9" gives "92".
    QTest::newRow("backspace, home, delete") << "123" << editing << "92";

    QTestEventList copyPasteUndo;
    copyPasteUndo.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    copyPasteUndo.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    copyPasteUndo.addKeyClicks("5");
    copyPasteUndo.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    copyPasteUndo.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    copyPasteUndo.addKeyClick(Qt::Key_End);
    copyPasteUndo.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    // Starting from "4": select all and cut gives "", typing gives "5", the first undo gives ""
    // and the second brings back "4". End and paste of the cut "4" then give "44".
    QTest::newRow("ctrl shortcuts") << "4" << copyPasteUndo << "44";
}

void SpinEditTest::typingFilter()
{
    QFETCH(QString, initial);
    QFETCH(QTestEventList, events);
    QFETCH(QString, expected);

    enterText(initial);
    events.simulate(spin_->lineEdit());
    QCOMPARE(spin_->text(), expected);
}

void SpinEditTest::maxLengthLimitsTypingAndPasting()
{
    enterText("");
    // The fourth digit is refused once the box holds three.
    QTest::keyClicks(spin_->lineEdit(), "1000");
    QCOMPARE(spin_->text(), QString("100"));

    // Pasting is not filtered, only cut to length.
    enterText("");
    QApplication::clipboard()->setText("ab-cd");
    QTest::keyClick(spin_->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    // The letters are pasted in even though they could never be typed. Only the length is cut, to
    // 3.
    QCOMPARE(spin_->text(), QString("ab-"));

    SpinEdit digits;
    digits.setMaxLength(1);
    QTest::keyClicks(digits.lineEdit(), "23");
    // A box left unconfigured starts with "0", and with a length of 1 it is already full, so both
    // typed digits are refused.
    QCOMPARE(digits.text(), QString("0"));
}

void SpinEditTest::pastedCharactersStayWhole_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    const QString emoji = QStringLiteral("\U0001F600");
    // The emoji is two UTF-16 units, yet it fits a length of 1, because length counts whole
    // characters.
    QTest::newRow("an emoji into an empty box") << 1 << "" << emoji << emoji;
    QTest::newRow("an emoji over a selected digit") << 1 << "1" << emoji << emoji;
    QTest::newRow("an emoji and more") << 1 << "" << emoji + "x" << emoji;
    QTest::newRow("an emoji where it does not fit") << 3 << "123" << emoji << "123";
    QTest::newRow("a letter with its mark")
        << 1 << "" << QStringLiteral("e\u0301x") << QStringLiteral("e\u0301");
    QTest::newRow("a flag") << 1 << "" << QStringLiteral("\U0001F1E9\U0001F1EA")
                            << QStringLiteral("\U0001F1E9\U0001F1EA");
    const QString amongDigits = "1" + emoji + "23";
    // "1", the emoji, "2" and "3" are four characters. Cutting to three drops "3", the last UTF-16
    // unit.
    QTest::newRow("emoji among digits") << 3 << "" << amongDigits << amongDigits.chopped(1);
    // With the cursor between "1" and "9", there is room for only one of the two pasted emoji.
    QTest::newRow("an emoji between digits") << 3 << "19" << emoji + emoji << "1" + emoji + "9";
}

// The box takes a character as the user sees it whole or not at all, never half of it.
void SpinEditTest::pastedCharactersStayWhole()
{
    QFETCH(int, maxLength);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    spin_->setMaxLength(maxLength);
    enterText(before);
    if (maxLength == 1) {
        // With a length of 1, the single character is selected so the paste replaces it. Other
        // rows paste at position 1.
        spin_->lineEdit()->selectAll();
    } else {
        spin_->lineEdit()->setCursorPosition(1);
    }
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(spin_->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QTEST(spin_->text(), "after");
}

void SpinEditTest::stepsByKeyAndButton_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("expected");

    QTest::newRow("up") << "10" << true << "11";
    QTest::newRow("down") << "10" << false << "9";
    // Empty text counts as the minimum, 1, so stepping up gives 2.
    QTest::newRow("up from empty starts at min") << "" << true << "2";
    // Text that cannot be read counts as the minimum, and stepping down from it stays at 1.
    QTest::newRow("down from text starts at min") << "x" << false << "1";
    QTest::newRow("up at max stays") << "999" << true << "999";
    QTest::newRow("down at min stays") << "1" << false << "1";
    // A value below the range steps up to the minimum, not to -49.
    QTest::newRow("below min comes up to min") << "-50" << true << "1";
    QTest::newRow("plus sign dropped") << "+5" << true << "6";
    QTest::newRow("leading zeros dropped") << "007" << false << "6";
    // "$A" is read as hexadecimal 10, and the stepped value is written in decimal.
    QTest::newRow("hexadecimal") << "$A" << true << "11";
}

void SpinEditTest::stepsByKeyAndButton()
{
    QFETCH(QString, initial);
    QFETCH(bool, up);
    QFETCH(QString, expected);

    enterText(initial);
    QTest::keyClick(spin_->lineEdit(), up ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(spin_->text(), expected);

    // The same starting text is entered again, and the button must give the same result as the
    // arrow key.
    enterText(initial);
    QToolButton* button = up ? spin_->upButton() : spin_->downButton();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(spin_->text(), expected);
}

void SpinEditTest::pageKeysStepByTen_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("page up") << "10" << int(Qt::Key_PageUp) << "20";
    QTest::newRow("page down") << "20" << int(Qt::Key_PageDown) << "10";
    // 995 + 10 = 1005 is clamped to 999. The next row gives 5 - 10 = -5, raised to 1.
    QTest::newRow("page up stops at max") << "995" << int(Qt::Key_PageUp) << "999";
    QTest::newRow("page down stops at min") << "5" << int(Qt::Key_PageDown) << "1";
    // Empty text counts as 1, so one page up gives 11.
    QTest::newRow("page up from empty starts at min") << "" << int(Qt::Key_PageUp) << "11";
}

void SpinEditTest::pageKeysStepByTen()
{
    QFETCH(QString, initial);
    QFETCH(int, key);
    QFETCH(QString, expected);

    enterText(initial);
    // The page key is sent to the spin box itself, not to its line edit.
    QTest::keyClick(spin_, Qt::Key(key));
    QCOMPARE(spin_->text(), expected);
    QVERIFY(spin_->lineEdit()->hasSelectedText()); // selected, as after an arrow key
}

void SpinEditTest::leavingClampsOnlyOutOfRange_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("value");

    QTest::newRow("zero comes up to min") << 999 << "0"
                                          << "1" << 1;
    QTest::newRow("negative comes up to min") << 999 << "-7"
                                              << "1" << 1;
    QTest::newRow("above max comes down") << 50 << "500"
                                          << "50" << 50;
    // Text that cannot be read, such as "-" or "", is left as it is on leaving, and value() reads
    // it as the minimum.
    QTest::newRow("minus alone stays") << 999 << "-"
                                       << "-" << 1;
    QTest::newRow("empty stays") << 999 << ""
                                 << "" << 1;
    // In-range text keeps its sign and leading zeros. Only a number out of range is rewritten.
    QTest::newRow("plus sign stays") << 999 << "+5"
                                     << "+5" << 5;
    QTest::newRow("leading zeros stay") << 999 << "007"
                                        << "007" << 7;
    QTest::newRow("max stays") << 999 << "999"
                               << "999" << 999;
}

void SpinEditTest::leavingClampsOnlyOutOfRange()
{
    QFETCH(int, max);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QFETCH(int, value);

    spin_->setMaxValue(max);
    spin_->lineEdit()->selectAll();
    // Clears the starting "10" before typing the row's text.
    QTest::keyClick(spin_->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(spin_->lineEdit(), typed);
    QCOMPARE(spin_->text(), typed);

    // Leaving the box by Tab moves the focus to other_, and that is where the clamping happens.
    QTest::keyClick(spin_->lineEdit(), Qt::Key_Tab);
    QVERIFY(other_->hasFocus());
    QCOMPARE(spin_->text(), left);
    QCOMPARE(spin_->value(), value);
}

void SpinEditTest::valueReadsWithoutChanging_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "10" << 10;
    QTest::newRow("leading blanks") << "  12" << 12;
    QTest::newRow("below min is not clamped") << "-5" << -5;
    QTest::newRow("above max is not clamped") << "5000" << 5000;
    // value() parses the text without clamping, and also takes a 0x prefix.
    QTest::newRow("hexadecimal") << "0x1F" << 31;
    QTest::newRow("empty reads min") << "" << 1;
    QTest::newRow("sign alone reads min") << "+" << 1;
    QTest::newRow("decimal reads min") << "1.5" << 1;
    // Leading blanks are accepted, but a trailing blank makes the text unreadable, so the minimum
    // is returned.
    QTest::newRow("trailing blank reads min") << "12 " << 1;
    // One above the largest 32-bit int cannot be read, so the minimum is returned.
    QTest::newRow("beyond 32 bits reads min") << "2147483648" << 1;
}

void SpinEditTest::valueReadsWithoutChanging()
{
    QFETCH(QString, text);
    QFETCH(int, value);

    SpinEdit spin;
    spin.setMinValue(1);
    spin.setMaxValue(999);
    spin.setText(text);
    QCOMPARE(spin.value(), value);
    // Reading the value leaves the text as typed.
    QCOMPARE(spin.text(), text);
}

void SpinEditTest::holdingAButtonRepeats()
{
    // Steps come at 400, 500 and 600 ms, and one more at the release; a loaded machine may
    // deliver a timer late or the release late, hence one step either way.
    QToolButton* up = spin_->upButton();
    QElapsedTimer held;
    QTest::mousePress(up, Qt::LeftButton);
    held.start();
    QTest::qWait(650);
    QTest::mouseRelease(up, Qt::LeftButton);
    const qint64 heldMs = held.elapsed();

    // The box starts at 10, so the steps are counted from there.
    const int steps = spin_->value() - 10;
    QVERIFY2(steps >= 3 && steps <= 5,
             qPrintable(QString("%1 steps in %2 ms").arg(steps).arg(heldMs)));

    // A quick click is a single step.
    QTest::mouseClick(up, Qt::LeftButton);
    // A quick click after the hold adds exactly one more step.
    QCOMPARE(spin_->value(), 10 + steps + 1);
}

void SpinEditTest::pressingAButtonFocusesTheBox()
{
    other_->setFocus();
    QVERIFY(!spin_->lineEdit()->hasFocus());
    QTest::mousePress(spin_->downButton(), Qt::LeftButton);
    // The line edit has the focus while the button is still held down.
    QVERIFY(spin_->lineEdit()->hasFocus());
    QTest::mouseRelease(spin_->downButton(), Qt::LeftButton);
    // After the release, exactly one step down has been made from 10.
    QCOMPARE(spin_->text(), QString("9"));
}

void SpinEditTest::tabEntrySelectsAll()
{
    other_->setFocus();
    QTest::keyClick(other_, Qt::Key_Tab);
    QVERIFY(spin_->lineEdit()->hasFocus());
    // Entering the box by Tab selects its whole text.
    QCOMPARE(spin_->lineEdit()->selectedText(), QString("10"));
}

void SpinEditTest::accessibleNameReachesTheLineEdit()
{
    spin_->setAccessibleName("Number of digits:");
    QCOMPARE(spin_->lineEdit()->accessibleName(), QString("Number of digits:"));

    // The route a window definition may take.
    spin_->setProperty("accessibleName", QString("entries"));
    QCOMPARE(spin_->lineEdit()->accessibleName(), QString("entries"));
}

void SpinEditTest::buttonsStackAtTheRightEdge()
{
    spin_->resize(41, 29);
    const QRect up = spin_->upButton()->geometry();
    const QRect down = spin_->downButton()->geometry();
    // The line edit fills the whole box, and the buttons lie over its right end.
    QCOMPARE(spin_->lineEdit()->geometry(), QRect(0, 0, 41, 29));
    QVERIFY(up.width() >= 15 && up.width() <= 17);
    QCOMPARE(down.width(), up.width());
    QCOMPARE(down.left(), up.left());
    // The down button sits directly under the up button, with the same left edge and width.
    QCOMPARE(down.top(), up.bottom() + 1);
    QVERIFY(up.right() < 41 && up.right() >= 41 - 4); // inside the frame, at its right edge
    QVERIFY(up.top() >= 0 && down.bottom() < 29);
    QCOMPARE(spin_->upButton()->focusPolicy(), Qt::NoFocus);
    // The buttons never take the focus, so Tab goes from the line edit straight to the next
    // control.
    QCOMPARE(spin_->downButton()->focusPolicy(), Qt::NoFocus);
}

QTEST_MAIN(SpinEditTest)
#include "spin_edit_test.moc"

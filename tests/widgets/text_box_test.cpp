#include "widgets/accessible/factory.h"
#include "widgets/font_cell.h"
#include "widgets/text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

using belmira::CellHeight;
using belmira::TextBox;

class TextBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // As the program does at start-up, before any window is made.
    void initTestCase() { belmira::InstallWidgetAccessibility(); }
    void typingIsFilteredPastingIsNot_data();
    void typingIsFilteredPastingIsNot();
    void otherDigitsAndComposedTextRefused();
    void typingIsFreeWithoutNumbersOnly();
    void heightFollowsFont_data();
    void heightFollowsFont();
    void tabEntrySelectsAll();
    void readOnlyBoxShowsWhatTheProgramWrites();
    void readOnlyBoxShowsTheStartOfAWideText();
};

namespace {

// A text box whose cursor rectangle, in the box's own coordinates, can be read.
class ProbedBox : public TextBox
{
public:
    using TextBox::cursorRect;
};

} // namespace

void TextBoxTest::typingIsFilteredPastingIsNot_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("expected");

    QTestEventList digits;
    digits.addKeyClicks("0123456789");
    QTest::newRow("digits") << ""
                            << "" << digits << "0123456789";

    QTestEventList signs;
    signs.addKeyClicks("-5+ x.,");
    QTest::newRow("minus, plus, blank, letter and separators refused") << ""
                                                                       << "" << signs << "5";

    QTestEventList editing;
    editing.addKeyClick(Qt::Key_Backspace);
    editing.addKeyClick(Qt::Key_Home);
    editing.addKeyClick(Qt::Key_Delete);
    editing.addKeyClick(Qt::Key_Right);
    editing.addKeyClicks("7");
    QTest::newRow("control keys work") << "1234"
                                       << "" << editing << "273";

    QTestEventList selectAndType;
    selectAndType.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    selectAndType.addKeyClicks("a9");
    QTest::newRow("ctrl+a then type") << "1234"
                                      << "" << selectAndType << "9";

    QTestEventList ctrlV;
    ctrlV.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTest::newRow("ctrl+v pastes a negative number") << ""
                                                     << "-5" << ctrlV << "-5";

    QTestEventList shiftInsert;
    shiftInsert.addKeyClick(Qt::Key_Insert, Qt::ShiftModifier);
    QTest::newRow("shift+insert pastes letters") << "1"
                                                 << "abc" << shiftInsert << "1abc";

    QTestEventList cutAndUndo;
    cutAndUndo.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    cutAndUndo.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    cutAndUndo.addKeyClicks("5");
    cutAndUndo.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    cutAndUndo.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    QTest::newRow("cut and undo") << "42"
                                  << "" << cutAndUndo << "42";
}

void TextBoxTest::typingIsFilteredPastingIsNot()
{
    QFETCH(QString, initial);
    QFETCH(QString, clipboard);
    QFETCH(QTestEventList, events);
    QFETCH(QString, expected);

    TextBox box;
    box.setNumbersOnly(true);
    box.setText(initial); // the program's own writes are not filtered
    QApplication::clipboard()->setText(clipboard);

    events.simulate(&box);
    QCOMPARE(box.text(), expected);
}

// QTest types Latin-1 only, so these events are built by hand.
void TextBoxTest::otherDigitsAndComposedTextRefused()
{
    TextBox box;
    box.setNumbersOnly(true);
    const QString arabicThree(QChar(0x0663));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, arabicThree);
    QApplication::sendEvent(&box, &press);
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xe9)));
    QApplication::sendEvent(&box, &accented);
    QCOMPARE(box.text(), QString());

    QInputMethodEvent composed;
    composed.setCommitString("1a" + arabicThree + "-2");
    QApplication::sendEvent(&box, &composed);
    QCOMPARE(box.text(), QString("12"));
}

void TextBoxTest::typingIsFreeWithoutNumbersOnly()
{
    TextBox box;
    QTest::keyClicks(&box, "-a 1");
    QCOMPARE(box.text(), QString("-a 1"));
}

void TextBoxTest::heightFollowsFont_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("larger") << 64;
    QTest::newRow("smaller") << 7;
    QTest::newRow("window's") << 16;
}

void TextBoxTest::heightFollowsFont()
{
    QFETCH(int, pixelSize);

    QWidget window;
    TextBox box(&window);
    QCOMPARE(box.height(), CellHeight(box.font()) + 8);
    box.setGeometry(49, 242, 448, 89);

    QFont font = box.font();
    font.setPixelSize(pixelSize);
    box.setFont(font);
    // Read straight after setFont, as the font action does.
    QCOMPARE(box.height(), CellHeight(font) + 8);
    QCOMPARE(box.geometry().topLeft(), QPoint(49, 242));
    QCOMPARE(box.width(), 448);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(box.height(), CellHeight(font) + 8);
}

void TextBoxTest::tabEntrySelectsAll()
{
    QWidget window;
    TextBox first(&window);
    TextBox second(&window);
    second.setText("1000");
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first.setFocus();
    QVERIFY(!second.hasSelectedText());

    QTest::keyClick(&first, Qt::Key_Tab);
    QVERIFY(second.hasFocus());
    QCOMPARE(second.selectedText(), QString("1000"));
}

void TextBoxTest::readOnlyBoxShowsWhatTheProgramWrites()
{
    TextBox box;
    box.setNumbersOnly(true);
    box.setReadOnly(true);
    box.setText("-1234");

    QTest::keyClicks(&box, "56");
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QString("-1234"));

    QApplication::clipboard()->clear();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("-1234"));
    QVERIFY(box.focusPolicy() & Qt::TabFocus);
}

// A number wider than the box shows its first digits, as before any scrolling, in a box of any
// width; the same box, editable, still follows the cursor to the end of what is typed.
void TextBoxTest::readOnlyBoxShowsTheStartOfAWideText()
{
    ProbedBox box;
    QFont font("DejaVu Sans");
    font.setPixelSize(64);
    box.setFont(font);
    box.setReadOnly(true);
    box.setText("1");
    box.resize(QFontMetrics(font).horizontalAdvance("181") / 2, box.height());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    for (const QString& number : {"181", "-2147483648", "7"}) {
        box.setText(number);
        box.grab(); // a paint scrolls the text as QLineEdit sees fit
        QCOMPARE(box.cursorPosition(), 0);
        QVERIFY2(box.cursorRect().left() < box.width() / 4, qPrintable(number));
    }

    box.setReadOnly(false);
    box.setFocus();
    box.end(false);
    QTest::keyClicks(&box, "81");
    box.grab();
    QCOMPARE(box.cursorPosition(), 3);
    QVERIFY(box.cursorRect().right() > box.width() / 2);
}

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"

#include "widgets/accessible/factory.h"
#include "widgets/font_cell.h"
#include "widgets/text_box.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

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
    void refusedTypingSaysWhy();
    void typingIsFreeWithoutNumbersOnly();
    void heightFollowsFont_data();
    void heightFollowsFont();
    void tabEntrySelectsAll();
    void readOnlyBoxShowsWhatTheProgramWrites();
    void readOnlyBoxShowsTheStartOfAWideText();
    void longTextShowsAsAShortOneWould_data();
    void longTextShowsAsAShortOneWould();
    void longTextIsHitAsAShortOneWould();
    void longTextIsEditedAsQLineEditEditsIt_data();
    void longTextIsEditedAsQLineEditEditsIt();
    void longTextIsReadWholeByScreenReaders();
    void longTextMenuActsOnTheWholeText();
    void longDropIsOneStep();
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

void TextBoxTest::refusedTypingSaysWhy()
{
    QWidget window;
    auto* box = new TextBox(&window);
    auto* shown = new TextBox(&window);
    box->setNumbersOnly(true);
    box->setText("0");
    shown->setNumbersOnly(true);
    shown->setReadOnly(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy refused(box, &TextBox::typingRefused);
    QSignalSpy refusedShown(shown, &TextBox::typingRefused);

    QTest::keyClick(box, Qt::Key_5);
    QCOMPARE(refused.count(), 0);
    QTest::keyClick(box, Qt::Key_Minus, Qt::NoModifier);
    QCOMPARE(box->text(), QString("05"));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(0).toString(), TextBox::refusalText());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), TextBox::refusalText());

    QInputMethodEvent composed;
    composed.setCommitString("7a");
    QApplication::sendEvent(box, &composed);
    QCOMPARE(box->text(), QString("057"));
    QCOMPARE(refused.count(), 2);

    // The read-only number box takes no typing, and says nothing of it.
    QTest::keyClick(shown, Qt::Key_Minus);
    QCOMPARE(refusedShown.count(), 0);
    QToolTip::hideText();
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

namespace {

QString Digits(qsizetype length)
{
    QString digits(length, u'0');
    for (qsizetype i = 0; i < length; ++i) {
        digits[i] = QChar(char16_t(u'0' + i % 10));
    }
    return digits;
}

// A long text's box beside one that holds only the part of it in view, each laid out alike.
struct LongAndShort
{
    TextBox longBox;
    TextBox shortBox;
    qsizetype offset = 0; // where the short box's text starts in the long one's

    LongAndShort(qsizetype length, bool atEnd)
    {
        const QString all = Digits(length);
        constexpr qsizetype kPart = 200;
        offset = atEnd ? length - kPart : 0;
        // A bitmap face, whose advances are whole pixels: a character falls on the same pixels
        // wherever the text laid out begins. PfEd's OpenType bitmaps, not xos4's PCF files, for
        // QLineEdit lays out the whole text at each change, and Qt 6.8 reads every glyph of a
        // PCF face afresh from its compressed file, about 25 s for a million characters.
        QFont bitmap(QStringLiteral("Terminus [PfEd]"));
        bitmap.setPixelSize(16);
        for (TextBox* box : {&longBox, &shortBox}) {
            box->setFont(bitmap);
            box->resize(120, box->heightForFont());
        }
        longBox.setText(all);
        shortBox.setText(all.mid(offset, kPart));
        longBox.setCursorPosition(int(atEnd ? length : 0));
        shortBox.setCursorPosition(atEnd ? int(kPart) : 0);
    }
};

} // namespace

void TextBoxTest::longTextShowsAsAShortOneWould_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<int>("selectFrom");    // from the cursor, in characters; 0 for none
    QTest::addColumn<QString>("composing"); // what an input method is composing at the cursor
    QTest::newRow("just long, end") << int(TextBox::kLongText + 1) << true << 0 << QString();
    QTest::newRow("1 M, end") << 1000000 << true << 0 << QString();
    QTest::newRow("1 M, start") << 1000000 << false << 0 << QString();
    QTest::newRow("1 M, end, selected") << 1000000 << true << -7 << QString();
    QTest::newRow("1 M, start, selected") << 1000000 << false << 5 << QString();
    QTest::newRow("1 M, end, composing") << 1000000 << true << 0 << QString("4x5");
    QTest::newRow("1 M, start, composing") << 1000000 << false << 0 << QString("4x5");
}

// However long its text, the box draws the part in view exactly as QLineEdit draws a text of
// that part alone, selection and composed text included, and lays out no more than a stretch around
// the cursor.
void TextBoxTest::longTextShowsAsAShortOneWould()
{
    QFETCH(int, length);
    QFETCH(bool, atEnd);
    QFETCH(int, selectFrom);
    QFETCH(QString, composing);
    LongAndShort boxes(length, atEnd);
    for (TextBox* box : {&boxes.longBox, &boxes.shortBox}) {
        if (selectFrom != 0) {
            box->setSelection(box->cursorPosition(), selectFrom);
        }
        if (!composing.isEmpty()) {
            QTextCharFormat underlined;
            underlined.setFontUnderline(true);
            QInputMethodEvent event(composing, {{QInputMethodEvent::TextFormat, 0, 2, underlined},
                                                {QInputMethodEvent::Cursor, 1, 1, QVariant()}});
            QApplication::sendEvent(box, &event);
        }
    }
    const QImage drawn = boxes.longBox.grab().toImage();
    QCOMPARE(boxes.longBox.text().size(), qsizetype(length));
    QVERIFY(boxes.longBox.laidOutLength() <= 2 * TextBox::kStretchReach + 2);
    QCOMPARE(drawn, boxes.shortBox.grab().toImage());
}

// A click in a long text puts the cursor where it would be in a text of the part in view.
void TextBoxTest::longTextIsHitAsAShortOneWould()
{
    for (const bool atEnd : {true, false}) {
        LongAndShort boxes(1000000, atEnd);
        boxes.longBox.grab(); // laid out and scrolled as shown
        boxes.shortBox.grab();
        for (const int x : {10, 37, 64, 101}) {
            const QPoint at(x, boxes.longBox.height() / 2);
            QTest::mouseClick(&boxes.shortBox, Qt::LeftButton, {}, at);
            QTest::mouseClick(&boxes.longBox, Qt::LeftButton, {}, at);
            QCOMPARE(boxes.longBox.cursorPosition(),
                     boxes.offset + boxes.shortBox.cursorPosition());
            // Dragged to another place, the mouse selects as it would there.
            QTest::mousePress(&boxes.shortBox, Qt::LeftButton, {}, at);
            QTest::mouseMove(&boxes.shortBox, at + QPoint(9, 0));
            QTest::mouseRelease(&boxes.shortBox, Qt::LeftButton, {}, at + QPoint(9, 0));
            QTest::mousePress(&boxes.longBox, Qt::LeftButton, {}, at);
            QMouseEvent drag(QEvent::MouseMove, at + QPoint(9, 0),
                             boxes.longBox.mapToGlobal(at + QPoint(9, 0)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&boxes.longBox, &drag);
            QTest::mouseRelease(&boxes.longBox, Qt::LeftButton, {}, at + QPoint(9, 0));
            QCOMPARE(boxes.longBox.selectionStart(),
                     boxes.offset + boxes.shortBox.selectionStart());
            QCOMPARE(boxes.longBox.selectedText(), boxes.shortBox.selectedText());
        }
    }
}

namespace {

// Words of digits with blanks and a sign between them, and a character beyond the BMP: what
// the keys move over, by characters and by words.
QString Words(qsizetype length)
{
    QString words;
    for (int i = 0; words.size() < length; ++i) {
        words += QString::number(i * 7919 % 100000) + QStringLiteral(" -").left(i % 5 == 0 ? 2 : 1);
        if (i % 97 == 0) {
            words += QString::fromUcs4(U"\U0001F600");
        }
    }
    words.truncate(length);
    return words;
}

void AddKey(QTestEventList& events, QKeySequence::StandardKey key)
{
    if (key == QKeySequence::Backspace) { // a standard key on macOS alone
        events.addKeyClick(Qt::Key_Backspace);
        return;
    }
    const QKeyCombination combination = QKeySequence::keyBindings(key).constFirst()[0];
    events.addKeyClick(combination.key(), combination.keyboardModifiers());
}

QTestEventList Keys(std::initializer_list<QKeySequence::StandardKey> keys)
{
    QTestEventList events;
    for (const QKeySequence::StandardKey key : keys) {
        AddKey(events, key);
    }
    return events;
}

} // namespace

void TextBoxTest::longTextIsEditedAsQLineEditEditsIt_data()
{
    using Key = QKeySequence;
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QTestEventList>("events");

    const QString words = Words(3 * TextBox::kLongText);
    const int middle = int(words.size() / 2);
    const QString pasted = Words(2 * TextBox::kLongText);

    QTest::newRow("characters and their selection")
        << words << middle << QString()
        << Keys({Key::MoveToPreviousChar, Key::MoveToPreviousChar, Key::SelectPreviousChar,
                 Key::SelectPreviousChar, Key::SelectPreviousChar, Key::SelectNextChar});
    QTest::newRow("over a character beyond the BMP")
        << words << int(words.indexOf(QString::fromUcs4(U"\U0001F600"), middle)) + 2 << QString()
        << Keys({Key::MoveToPreviousChar, Key::SelectPreviousChar, Key::Delete});
    QTest::newRow("words and their selection")
        << words << middle << QString()
        << Keys({Key::MoveToPreviousWord, Key::MoveToPreviousWord, Key::MoveToNextWord,
                 Key::SelectNextWord, Key::SelectNextWord, Key::SelectPreviousWord});
    QTest::newRow("a word longer than the stretch the box lays out")
        << QString(3 * TextBox::kLongText, u'7') + " 12" << 3 * int(TextBox::kLongText) - 5
        << QString() << Keys({Key::MoveToPreviousWord, Key::MoveToNextWord, Key::SelectNextWord});
    QTest::newRow("erasing, and its undo and redo")
        << words << middle << QString()
        << Keys({Key::Delete, Key::DeleteEndOfWord, Key::Backspace, Key::DeleteStartOfWord,
                 Key::Undo, Key::Undo, Key::Redo, Key::Undo});
    QTestEventList typed;
    typed.addKeyClicks("987");
    typed.addKeyClick(Qt::Key_Left);
    typed.addKeyClicks("5");
    AddKey(typed, Key::Undo);
    QTest::newRow("typing undone a run at a time") << words << middle << QString() << typed;
    QTest::newRow("cut, paste, undo and redo")
        << words << middle << QString()
        << Keys({Key::SelectPreviousWord, Key::SelectPreviousWord, Key::Cut, Key::MoveToEndOfLine,
                 Key::Paste, Key::Undo, Key::Undo, Key::Redo, Key::Undo});
    QTest::newRow("everything copied and cut whole")
        << words << middle << QString() << Keys({Key::SelectAll, Key::Copy, Key::Cut, Key::Undo});
    QTestEventList pasteIntoTyped;
    pasteIntoTyped.addKeyClicks("12");
    for (const Key::StandardKey key :
         {Key::Paste, Key::Undo, Key::Undo, Key::Redo, Key::Redo, Key::Undo})
        AddKey(pasteIntoTyped, key);
    QTest::newRow("a long paste after typing, undone and redone a step at a time")
        << QString() << 0 << pasted << pasteIntoTyped;
    QTest::newRow("a long paste over a selection, undone and redone")
        << QString("31415") << 1 << pasted
        << Keys({Key::SelectNextChar, Key::SelectNextChar, Key::Paste, Key::Undo, Key::Redo,
                 Key::Undo});
    QTestEventList cutThenType = Keys({Key::SelectPreviousWord, Key::Cut});
    cutThenType.addKeyClicks("42");
    AddKey(cutThenType, Key::Undo);
    QTest::newRow("typing after a cut undone with it")
        << words << middle << QString() << cutThenType;
    QTest::newRow("a long text made short and long again")
        << words << middle << QString()
        << Keys({Key::SelectAll, Key::Backspace, Key::Undo, Key::SelectStartOfLine, Key::Backspace,
                 Key::Undo});
}

// On a long text, which QLineEdit does not show here, the keys edit, select, copy, undo and
// redo as they would on a QLineEdit that does: text, selection and clipboard alike.
void TextBoxTest::longTextIsEditedAsQLineEditEditsIt()
{
    QFETCH(QString, initial);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);
    QFETCH(QTestEventList, events);

    QLineEdit stock;
    TextBox box;
    QString stockClipboard;
    for (QLineEdit* edit : {&stock, static_cast<QLineEdit*>(&box)}) {
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setText(initial);
        edit->setCursorPosition(cursor);
        QApplication::clipboard()->setText(clipboard);
        events.simulate(edit);
        if (edit == &stock) {
            stockClipboard = QApplication::clipboard()->text();
        }
    }
    QVERIFY(box.text() == stock.text()); // not QCOMPARE: the texts are too long to print
    QCOMPARE(box.cursorPosition(), stock.cursorPosition());
    QCOMPARE(box.selectionStart(), stock.selectionStart());
    QCOMPARE(box.selectedText().size(), stock.selectedText().size());
    QVERIFY(QApplication::clipboard()->text() == stockClipboard);
}

// However long, the text reaches a screen reader whole, as an editable text that is not hidden.
void TextBoxTest::longTextIsReadWholeByScreenReaders()
{
    TextBox box;
    box.setNumbersOnly(true);
    const QString all = Digits(1000000);
    QApplication::clipboard()->setText(all);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(box.text() == all);
    QCOMPARE(box.inputMethodHints(), Qt::ImhDigitsOnly);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(accessible && accessible->textInterface());
    QVERIFY(!accessible->state().passwordEdit);
    QVERIFY(accessible->text(QAccessible::Value) == all);
    QAccessibleTextInterface* text = accessible->textInterface();
    QCOMPARE(text->characterCount(), int(all.size()));
    QVERIFY(text->text(0, text->characterCount()) == all);
    int start = 0;
    int end = 0;
    QCOMPARE(text->textAtOffset(500000, QAccessible::CharBoundary, &start, &end), QString("0"));
    QCOMPARE(start, 500000);
}

// The context menu's entries act on a long text as on a short one: copy and cut take it whole,
// and undo takes back its paste in one step.
void TextBoxTest::longTextMenuActsOnTheWholeText()
{
    TextBox box;
    box.setText("5");
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QString all = Digits(100000);
    const auto choose = [&box](const QString& entry) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                box.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&box, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(entry)) {
                chosen = action;
            }
        }
        QVERIFY2(chosen && chosen->isEnabled(), qPrintable(entry));
        chosen->trigger();
        menu->close();
    };
    QApplication::clipboard()->setText(all);
    choose("&Paste");
    QVERIFY(box.text() == "5" + all);
    box.selectAll();
    QApplication::clipboard()->clear();
    choose("&Copy");
    QVERIFY(QApplication::clipboard()->text() == "5" + all);
    QApplication::clipboard()->clear();
    choose("Cu&t");
    QVERIFY(QApplication::clipboard()->text() == "5" + all);
    QCOMPARE(box.text(), QString());
    choose("&Undo");
    QVERIFY(box.text() == "5" + all);
    choose("&Undo");
    QCOMPARE(box.text(), QString("5"));
    choose("&Redo");
    QVERIFY(box.text() == "5" + all);
}

// Text dropped into the box goes in whole, where it is dropped, and is undone in one step.
void TextBoxTest::longDropIsOneStep()
{
    TextBox box;
    box.setText("12");
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QMimeData data;
    data.setText(Digits(50000));
    const QPointF end(box.width() - 4, box.height() / 2);
    for (const auto type : {QEvent::DragEnter, QEvent::DragMove}) {
        QDragMoveEvent move(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {}, type);
        QApplication::sendEvent(&box, &move);
    }
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&box, &drop);
    QVERIFY(drop.isAccepted());
    QVERIFY(box.text() == "12" + data.text());
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QString("12"));
}

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"

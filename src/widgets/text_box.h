#pragma once

#include "widgets/edit_history.h"

#include <QBasicTimer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextLayout>

class QContextMenuEvent;
class QDragMoveEvent;
class QDropEvent;
class QEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QTimerEvent;

namespace belmira {

// The window's one-line text box: QLineEdit with a digits-only typing filter that leaves pasting
// alone, a height that always follows the font, as the range and number boxes need, and, when
// read-only, the start of its text in view. A key the filter refuses beeps and says why at the
// box, as a tooltip and, through typingRefused(), to screen readers.
//
// A text of any length costs the same to show: QLineEdit lays out and measures its whole text at
// each repaint and each blink of the caret, so the box draws and hit-tests a text longer than
// kLongText itself, from a stretch of it around the cursor. The text itself stays whole.
//
// QLineEdit also lays out its whole text at each change, and records one undo step a character.
// So while the text is long, QLineEdit is kept from showing it (NoEcho), and the box itself does
// what NoEcho would take away: copying and cutting, moving by characters and words, and deleting.
// Its undo and redo are the box's own at any length, one record a change, so that a paste of any
// length is one step, and changes the box makes itself go in whole, through setText(). Keys, the
// context menu, the middle click and drops go through the box; QLineEdit's own slots undo(),
// redo() and paste(), which are not virtual, would not.
class TextBox : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool numbersOnly READ numbersOnly WRITE setNumbersOnly)

public:
    explicit TextBox(QWidget* parent = nullptr);

    bool numbersOnly() const { return m_numbersOnly; }
    // Typing then accepts only "0" to "9"; pasted or dropped text and the program's own
    // setText() still go in as they are.
    void setNumbersOnly(bool on);

    // The font's character cell (ascent plus descent) plus 8 pixels of border.
    int heightForFont() const;

    QSize sizeHint() const override;

    // Texts longer than this are drawn by the box from the stretch around the cursor.
    static constexpr qsizetype kLongText = 4096;
    // The characters laid out on either side of the cursor: far more than any box shows.
    static constexpr qsizetype kStretchReach = 1024;

    // The part of the text that the box has laid out to draw it, when it draws it itself: its
    // start in the text and its length; else the whole text.
    qsizetype laidOutStart() const { return isLong() ? m_stretchStart : 0; }
    qsizetype laidOutLength() const { return isLong() ? m_stretch.text().size() : text().size(); }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // How the box shows its text: QLineEdit's own mode is NoEcho while the box draws it.
    QLineEdit::EchoMode shownEchoMode() const { return m_drawsText ? Normal : echoMode(); }

    // Why typing did nothing, as the box shows it at a refused key.
    static QString refusalText();

signals:
    // A typed or composed text was refused, for the reason given.
    void typingRefused(const QString& why);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void fitHeightToFont();
    void refuseTyping();
    bool isLong() const { return text().size() > kLongText; }
    // Lays out the stretch around the cursor if the cursor has left it, and keeps the cursor in
    // view; returns where the stretch's first character is drawn.
    QPointF placeStretch() const;
    QRect contentsArea() const;
    // The text position under x, in the box's coordinates.
    int positionAt(qreal x) const;
    // Where a text position falls in the stretch, which holds any composed text at the cursor.
    int local(qsizetype at) const;
    int caretIndex() const;
    void startBlinking();

    // Where the selection began, or the cursor when nothing is selected.
    qsizetype anchorPosition() const;
    // The position one character or one word away from `from`, as QLineEdit would move.
    qsizetype step(qsizetype from, int direction, QTextLayout::CursorMode mode) const;
    // Editing keys on a long text, which QLineEdit cannot handle without showing it.
    bool editLongText(QKeyEvent* event);
    // Whether putting `added` in place of the selection makes the text long.
    bool makesLong(const QString& added) const;
    void drawText(bool itself);

    // Replaces from..to with `with` in one change and one record of the history.
    void replaceText(qsizetype from, qsizetype to, const QString& with, EditHistory::Join join);
    void replaceSelection(const QString& with, EditHistory::Join join);
    // Puts a whole text in and selects from anchor to cursor, as one change the box made.
    void applyText(const QString& text, EditHistory::Selection selection);
    void undoOrRedo(bool redo);
    void copySelection(QClipboard::Mode mode) const;
    void offerSelection() const;
    void cutSelection();
    void pasteFrom(QClipboard::Mode mode);
    void deleteSelection();
    // Each change the user makes through QLineEdit is recorded in the history from these two.
    void noteTextChanged();
    void noteTextEdited();

    bool m_numbersOnly = false;
    // Of a long text: the stretch laid out, from m_stretchStart, and how far it is scrolled.
    mutable QTextLayout m_stretch;
    mutable qsizetype m_stretchStart = 0;
    mutable bool m_stretchStale = true;
    mutable qreal m_scroll = 0;
    // Of a long text, what an input method is composing: QLineEdit shows none in NoEcho.
    QString m_preedit;
    int m_preeditCursor = 0;
    bool m_preeditCaret = true;
    QList<QTextLayout::FormatRange> m_preeditFormats; // from the composed text's start
    QObject* m_control = nullptr; // QLineEdit's own editing object, whose blink is stopped
    QBasicTimer m_blink;
    bool m_caretShown = true;
    int m_anchor = 0;            // where a selection by the mouse began
    QElapsedTimer m_tripleClick; // since a double click, after which a click selects all
    bool m_drawsText = false;    // QLineEdit is in NoEcho, and the box shows the text

    EditHistory m_history;
    QString m_shown;         // the text as the history last saw it
    QString m_before;        // the text before a change QLineEdit has yet to call edited
    bool m_pending = false;  // a change was seen that was not yet called edited
    bool m_recorded = false; // the change QLineEdit is about to announce is recorded already
    bool m_applying = false; // the box is making a change itself, recorded already
    // How a change that QLineEdit makes from a key joins the history's steps.
    EditHistory::Join m_join = EditHistory::Join::Alone;
    qsizetype m_lastAnchor = 0; // the selection before a change, which its undo gives back
    qsizetype m_lastCursor = 0;
};

} // namespace belmira

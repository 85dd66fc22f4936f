#include "widgets/text_box.h"

#include "widgets/font_cell.h"
#include "widgets/typed_text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTimerEvent>
#include <QToolTip>
#include <algorithm>
#include <limits>

namespace belmira {
namespace {

bool IsDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// QLineEdit's margin between the contents rectangle and the text.
constexpr int kTextMargin = 2;

// As QLineEdit shows a text: the characters that would break the line as blanks.
QString Shown(QStringView text)
{
    QString shown = text.toString();
    for (QChar& c : shown) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return shown;
}

// A stretch of text around `at`, reaching `reach` characters either side and never splitting
// a surrogate pair: its start and its end.
std::pair<qsizetype, qsizetype> Around(const QString& text, qsizetype at, qsizetype reach)
{
    qsizetype from = std::max<qsizetype>(0, at - reach);
    qsizetype to = std::min(text.size(), at + reach);
    if (from > 0 && text[from].isLowSurrogate()) {
        --from;
    }
    if (to < text.size() && text[to].isLowSurrogate()) {
        ++to;
    }
    return {from, to};
}

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    // The box takes any length; QLineEdit's default would cut texts at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
    fitHeightToFont();
    // Only the program writes into a read-only box. Like a system edit box, it then shows the
    // start of the text, where QLineEdit would scroll to its end: a number wider than the box
    // shows its first digits.
    connect(this, &QLineEdit::textChanged, this, [this] {
        noteTextChanged();
        if (isReadOnly()) {
            setCursorPosition(0);
        }
        drawText(isLong());
        m_stretchStale = true;
        if (isLong() && hasFocus()) {
            startBlinking();
        } else if (!isLong()) {
            m_blink.stop();
        }
    });
    // The caret shows at once where it has moved, as QLineEdit's does.
    const auto moved = [this] {
        if (isLong() && hasFocus()) {
            startBlinking();
        }
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, moved);
    connect(this, &QLineEdit::selectionChanged, this, moved);
    connect(this, &QLineEdit::textEdited, this, [this] { noteTextEdited(); });
    // Emitted after the text-change signals, so at a change these still hold the selection
    // before it.
    const auto selected = [this] {
        m_lastAnchor = anchorPosition();
        m_lastCursor = cursorPosition();
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, selected);
    connect(this, &QLineEdit::selectionChanged, this, selected);
    // QLineEdit blinks its caret from its editing object, which measures the whole text at each
    // blink: for a long text the box blinks a caret of its own.
    for (QObject* child : children()) {
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0) {
            m_control = child;
            m_control->installEventFilter(this);
        }
    }
}

void TextBox::setNumbersOnly(bool on)
{
    m_numbersOnly = on;
    setInputMethodHints(on ? Qt::ImhDigitsOnly : Qt::ImhNone);
}

int TextBox::heightForFont() const
{
    return CellHeight(font()) + 8;
}

QSize TextBox::sizeHint() const
{
    return {QLineEdit::sizeHint().width(), heightForFont()};
}

bool TextBox::event(QEvent* event)
{
    const bool handled = QLineEdit::event(event);
    switch (event->type()) {
    case QEvent::Polish: // polishing may bring the style's font, which the height must follow
        fitHeightToFont();
        break;
    case QEvent::FocusIn:
        if (isLong()) {
            startBlinking();
        }
        break;
    case QEvent::FocusOut:
        m_blink.stop();
        break;
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        m_stretchStale = true;
        break;
    default:
        break;
    }
    return handled;
}

bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    // The editing object's blink, which would measure the whole text, is the box's own here.
    if (watched == m_control && event->type() == QEvent::Timer && isLong()) {
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

void TextBox::startBlinking()
{
    m_caretShown = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (flash >= 2) {
        m_blink.start(flash / 2, this);
    } else {
        m_blink.stop();
    }
    update();
}

void TextBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_blink.timerId()) {
        m_caretShown = !m_caretShown;
        update();
        return;
    }
    QLineEdit::timerEvent(event);
}

QRect TextBox::contentsArea() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins());
}

QPointF TextBox::placeStretch() const
{
    const QString all = text();
    const qsizetype cursor = cursorPosition();
    const qsizetype end = m_stretchStart + m_stretch.text().size() - m_preedit.size();
    const bool roomBefore = m_stretchStart == 0 || cursor - m_stretchStart >= kStretchReach / 2;
    const bool roomAfter = end == all.size() || end - cursor >= kStretchReach / 2;
    const QRect area = contentsArea();
    const qreal width = area.width() - 2 * kTextMargin;
    if (m_stretchStale || cursor < m_stretchStart || cursor > end || !roomBefore || !roomAfter) {
        // Where the caret was drawn stays where it is drawn, as the stretch moves on.
        const qreal shownAt = m_stretchStale || m_stretch.lineCount() == 0
                                  ? width
                                  : m_stretch.lineAt(0).cursorToX(caretIndex()) - m_scroll;
        const auto [from, to] = Around(all, cursor, kStretchReach);
        m_stretch.clearLayout();
        const QStringView whole(all);
        m_stretch.setText(Shown(whole.mid(from, cursor - from)) + m_preedit +
                          Shown(whole.mid(cursor, to - cursor)));
        // Formats of the text itself, as QLineEdit gives them, not drawn over it.
        QList<QTextLayout::FormatRange> composed = m_preeditFormats;
        for (QTextLayout::FormatRange& range : composed) {
            range.start += int(cursor - from);
        }
        m_stretch.setFormats(composed);
        m_stretch.setFont(font());
        m_stretch.setCacheEnabled(true);
        QTextOption option;
        option.setTextDirection(layoutDirection());
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        m_stretch.setTextOption(option);
        m_stretch.beginLayout();
        m_stretch.createLine();
        m_stretch.endLayout();
        m_stretchStart = from;
        m_stretchStale = false;
        // In whole pixels, as QLineEdit scrolls.
        m_scroll = qRound(m_stretch.lineAt(0).cursorToX(caretIndex())) -
                   std::clamp<qreal>(qRound(shownAt), 0, width - 1);
    }
    // Scrolled as QLineEdit scrolls: only as far as keeps the caret in view.
    const QTextLine line = m_stretch.lineAt(0);
    const qreal caret = qRound(line.cursorToX(caretIndex()));
    const qreal used = qRound(line.naturalTextWidth()) + 1;
    const bool atEnd = m_stretchStart + m_stretch.text().size() - m_preedit.size() == all.size();
    if (caret - m_scroll >= width) {
        m_scroll = caret - width + 1;
    } else if (caret - m_scroll < 0) {
        m_scroll = caret;
    } else if (atEnd && used - m_scroll < width) {
        m_scroll = used - width + 1;
    }
    if (m_stretchStart == 0) {
        m_scroll = std::max<qreal>(0, m_scroll);
    }
    const QFontMetrics metrics = fontMetrics();
    const int top = area.y() + (area.height() - metrics.height() + 1) / 2;
    return {area.x() + kTextMargin - m_scroll,
            qreal(top - (qRound(line.ascent()) - metrics.ascent()))};
}

int TextBox::positionAt(qreal x) const
{
    const QPointF origin = placeStretch();
    int at = m_stretch.lineAt(0).xToCursor(x - origin.x());
    const int composed = int(cursorPosition() - m_stretchStart);
    if (at > composed + m_preedit.size()) {
        at -= int(m_preedit.size());
    } else if (at > composed) {
        at = composed; // in the composed text, which is not yet the text's
    }
    return int(m_stretchStart + at);
}

int TextBox::local(qsizetype at) const
{
    qsizetype index = at - m_stretchStart;
    if (at > cursorPosition()) {
        index += m_preedit.size();
    }
    return int(std::clamp<qsizetype>(index, 0, m_stretch.text().size()));
}

int TextBox::caretIndex() const
{
    return local(cursorPosition()) + (m_preedit.isEmpty() ? 0 : m_preeditCursor);
}

void TextBox::paintEvent(QPaintEvent* event)
{
    if (!isLong()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area = contentsArea();
    painter.setClipRect(area);
    const QPointF origin = placeStretch();
    const QPalette colors = palette();
    painter.setPen(colors.color(QPalette::Text));
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const int from = local(selectionStart());
        const int to = local(selectionEnd());
        if (to > from) {
            QTextLayout::FormatRange selected;
            selected.start = int(from);
            selected.length = int(to - from);
            selected.format.setBackground(colors.brush(QPalette::Highlight));
            selected.format.setForeground(colors.brush(QPalette::HighlightedText));
            selections << selected;
        }
    }
    m_stretch.draw(&painter, origin, selections, area);
    if (hasFocus() && !isReadOnly() && m_caretShown && m_preeditCaret) {
        m_stretch.drawCursor(&painter, origin, caretIndex(),
                             style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (isLong() && (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle)) {
        const QPointF origin = placeStretch();
        const QTextLine line = m_stretch.lineAt(0);
        const int at =
            query == Qt::ImCursorRectangle || !hasSelectedText()
                ? cursorPosition()
                : (cursorPosition() == selectionStart() ? selectionEnd() : selectionStart());
        const qreal x =
            origin.x() + line.cursorToX(at == cursorPosition() ? caretIndex() : local(at));
        return QRectF(x, origin.y(), 1, line.height()).toRect();
    }
    return QLineEdit::inputMethodQuery(query);
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    if (!isLong() || event->button() == Qt::RightButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return; // a middle click pastes at its release
    }
    const int at = positionAt(event->position().x());
    if (m_tripleClick.isValid() &&
        m_tripleClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
        m_tripleClick.invalidate();
        selectAll();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        m_anchor = int(anchorPosition());
        setSelection(m_anchor, at - m_anchor);
    } else {
        m_anchor = at;
        deselect();
        setCursorPosition(at);
    }
}

void TextBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!isLong()) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    event->accept();
    if (event->buttons() & Qt::LeftButton) {
        const int at = positionAt(event->position().x());
        setSelection(m_anchor, at - m_anchor);
    }
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && !isReadOnly() && clipboard->supportsSelection() &&
        !isLong()) {
        const QString pasted = clipboard->text(QClipboard::Selection);
        if (makesLong(pasted)) {
            // QLineEdit's press has put the cursor where it pastes.
            event->accept();
            deselect();
            replaceText(cursorPosition(), cursorPosition(), pasted, EditHistory::Join::Alone);
            return;
        }
    }
    if (!isLong()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (!clipboard->supportsSelection()) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        copySelection(QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton && !isReadOnly()) {
        const int at = positionAt(event->position().x());
        deselect();
        replaceText(at, at, clipboard->text(QClipboard::Selection), EditHistory::Join::Alone);
    }
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!isLong()) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The word under the pointer, as QLineEdit selects it.
    const int at = positionAt(event->position().x());
    const int local = int(at - m_stretchStart);
    const int length = int(m_stretch.text().size());
    const int first =
        m_stretch.previousCursorPosition(std::min(local + 1, length), QTextLayout::SkipWords);
    int last = m_stretch.nextCursorPosition(first, QTextLayout::SkipWords);
    while (last > local && m_stretch.text().at(last - 1).isSpace()) {
        --last;
    }
    setSelection(int(m_stretchStart + first), last - first);
    m_anchor = int(m_stretchStart + first);
    m_tripleClick.start();
}

void TextBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // Delivered from inside setFont(), so the caller reads the new height on the next line.
    if (event->type() == QEvent::FontChange)
        fitHeightToFont();
}

QString TextBox::refusalText()
{
    // Typing a minus is what a user tries first; a negative bound can only be pasted.
    return tr("Only digits can be typed here. Paste a negative bound.");
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (m_numbersOnly && TypesText(*event) && !IsDigits(event->text())) {
        event->accept(); // refused, and not passed on to the parent
        // The read-only number box takes no typing at all, which needs no word.
        if (!isReadOnly())
            refuseTyping();
        return;
    }
    if (event == QKeySequence::Undo || event == QKeySequence::Redo) {
        event->accept();
        undoOrRedo(event == QKeySequence::Redo);
        offerSelection();
        return;
    }
    if (event == QKeySequence::Paste && !isReadOnly()) {
        const bool fromSelection = QGuiApplication::clipboard()->supportsSelection() &&
                                   event->key() == Qt::Key_Insert &&
                                   event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        event->accept();
        pasteFrom(fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
        offerSelection();
        return;
    }
    if (event == QKeySequence::Cut) {
        event->accept();
        if (!isReadOnly()) {
            cutSelection();
        }
        return;
    }
    if (isLong() && editLongText(event)) {
        return;
    }
    using Join = EditHistory::Join;
    const bool erasesWord =
        event == QKeySequence::DeleteStartOfWord || event == QKeySequence::DeleteEndOfWord ||
        (event->key() == Qt::Key_Backspace && (event->modifiers() & Qt::ControlModifier));
    const bool typesOrErases =
        TypesText(*event) || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    m_join = erasesWord ? Join::Starts : typesOrErases ? Join::Continues : Join::Alone;
    QLineEdit::keyPressEvent(event);
    m_join = Join::Alone;
}

bool TextBox::editLongText(QKeyEvent* event)
{
    const bool writable = !isReadOnly();
    const qsizetype cursor = cursorPosition();
    // The keys' directions are those of the text on screen, as in QLineEdit.
    const int ahead = layoutDirection() == Qt::LeftToRight ? 1 : -1;
    const auto moveTo = [this](qsizetype to, bool mark) {
        if (mark) {
            const qsizetype anchor = anchorPosition();
            setSelection(int(anchor), int(to - anchor));
        } else {
            setCursorPosition(int(to));
        }
    };
    using Join = EditHistory::Join;
    const auto erase = [&](qsizetype to, Join join) {
        if (!writable) {
            return;
        }
        if (hasSelectedText()) {
            replaceSelection(QString(), Join::Starts);
        } else if (to != cursor && join == Join::Starts) {
            // A word is selected, then erased, which its undo selects again, as in QLineEdit.
            setSelection(int(cursor), int(to - cursor));
            replaceSelection(QString(), join);
        } else if (to != cursor) {
            replaceText(std::min(cursor, to), std::max(cursor, to), QString(), join);
        }
    };
#ifdef Q_OS_WIN
    constexpr bool kArrowsLeaveSelection = false; // the arrow moves on from the cursor
#else
    constexpr bool kArrowsLeaveSelection = true; // the arrow goes to the selection's end
#endif
    using Key = QKeySequence;
    if (event == Key::Copy) {
        copySelection(QClipboard::Clipboard);
    } else if (event == Key::DeleteEndOfLine || event == Key::DeleteCompleteLine) {
        if (writable) {
            const qsizetype from = event == Key::DeleteCompleteLine ? 0 : cursor;
            setSelection(int(from), int(text().size() - from));
            cutSelection();
        }
    } else if ((event == Key::MoveToNextChar || event == Key::MoveToPreviousChar) &&
               hasSelectedText() && kArrowsLeaveSelection) {
        setCursorPosition(event == Key::MoveToNextChar ? selectionEnd() : selectionStart());
    } else if (event == Key::MoveToNextChar || event == Key::SelectNextChar) {
        moveTo(step(cursor, ahead, QTextLayout::SkipCharacters), event == Key::SelectNextChar);
    } else if (event == Key::MoveToPreviousChar || event == Key::SelectPreviousChar) {
        moveTo(step(cursor, -ahead, QTextLayout::SkipCharacters), event == Key::SelectPreviousChar);
    } else if (event == Key::MoveToNextWord || event == Key::SelectNextWord) {
        moveTo(step(cursor, ahead, QTextLayout::SkipWords), event == Key::SelectNextWord);
    } else if (event == Key::MoveToPreviousWord || event == Key::SelectPreviousWord) {
        moveTo(step(cursor, -ahead, QTextLayout::SkipWords), event == Key::SelectPreviousWord);
    } else if (event == Key::Delete) {
        erase(step(cursor, 1, QTextLayout::SkipCharacters), Join::Continues);
    } else if (event == Key::DeleteEndOfWord) {
        erase(step(cursor, 1, QTextLayout::SkipWords), Join::Starts);
    } else if (event == Key::DeleteStartOfWord ||
               (event->key() == Qt::Key_Backspace && (event->modifiers() & Qt::ControlModifier))) {
        erase(step(cursor, -1, QTextLayout::SkipWords), Join::Starts);
    } else if (event->key() == Qt::Key_Backspace) {
        // One character of the text back, a surrogate pair whole, as QLineEdit erases.
        const QString all = text();
        qsizetype from = std::max<qsizetype>(0, cursor - 1);
        if (from > 0 && all[from].isLowSurrogate() && all[from - 1].isHighSurrogate()) {
            --from;
        }
        erase(from, Join::Continues);
    } else if (TypesText(*event)) {
        if (writable) {
            replaceSelection(event->text(), Join::Continues);
        }
    } else {
        return false;
    }
    offerSelection();
    event->accept();
    return true;
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed characters are typing too; keep only their digits.
    const bool refused = m_numbersOnly && !IsDigits(event->commitString());
    if (refused) {
        QString digits = event->commitString();
        digits.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
        event->setCommitString(digits, event->replacementStart(), event->replacementLength());
    }
    QLineEdit::inputMethodEvent(event);
    if (m_drawsText) {
        // As QLineEdit would show it: at the cursor, in the input method's formats.
        m_preedit = event->preeditString();
        m_preeditCursor = int(m_preedit.size());
        m_preeditCaret = true;
        m_preeditFormats.clear();
        for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
            if (attribute.type == QInputMethodEvent::Cursor) {
                m_preeditCursor = attribute.start;
                m_preeditCaret = attribute.length != 0;
            } else if (attribute.type == QInputMethodEvent::TextFormat) {
                const QTextCharFormat format =
                    qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
                if (format.isValid()) {
                    m_preeditFormats.append({attribute.start, attribute.length, format});
                }
            }
        }
        m_stretchStale = true;
        update();
    }
    if (refused && !isReadOnly())
        refuseTyping();
}

// As the system's own edit boxes do for a box that takes numbers only: a beep, and a note at
// the box that sighted users see and screen readers speak.
void TextBox::refuseTyping()
{
    QApplication::beep();
    const QString why = refusalText();
    QToolTip::showText(mapToGlobal(QPoint(0, height())), why, this);
    emit typingRefused(why);
}

qsizetype TextBox::anchorPosition() const
{
    if (!hasSelectedText()) {
        return cursorPosition();
    }
    return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
}

qsizetype TextBox::step(qsizetype from, int direction, QTextLayout::CursorMode mode) const
{
    // Cursor positions come from the text's character and word boundaries, which a layout of
    // the stretch around a position knows without shaping it. A word longer than the stretch
    // goes on in the next one.
    const QString all = text();
    qsizetype at = from;
    for (;;) {
        const auto [start, end] = Around(all, at, kStretchReach);
        QTextLayout stretch(Shown(QStringView(all).mid(start, end - start)), font());
        const int local = int(at - start);
        const int next = direction > 0 ? stretch.nextCursorPosition(local, mode)
                                       : stretch.previousCursorPosition(local, mode);
        at = start + next;
        const bool atEdge =
            direction > 0 ? at == end && end < all.size() : at == start && start > 0;
        if (!atEdge || next == local || mode == QTextLayout::SkipCharacters) {
            return at;
        }
    }
}

bool TextBox::makesLong(const QString& added) const
{
    return text().size() - selectedText().size() + added.size() > kLongText;
}

// NoEcho keeps QLineEdit from laying out the text, which it does at each change; the box
// draws it. NoEcho would also mark the text hidden to input methods, so their hints stay.
void TextBox::drawText(bool itself)
{
    if (itself == m_drawsText) {
        return;
    }
    m_drawsText = itself;
    m_preedit.clear();
    m_preeditFormats.clear();
    m_preeditCaret = true;
    const Qt::InputMethodHints hints = inputMethodHints();
    setEchoMode(itself ? QLineEdit::NoEcho : QLineEdit::Normal);
    setInputMethodHints(hints);
    m_stretchStale = true;
}

void TextBox::replaceText(qsizetype from, qsizetype to, const QString& with, EditHistory::Join join)
{
    QString changed = text();
    EditHistory::Edit edit{from, changed.mid(from, to - from), with, anchorPosition(),
                           cursorPosition()};
    changed.replace(from, to - from, with);
    if (m_pending) {
        m_history.clear(); // the program's own setText() came between, as in QLineEdit
        m_pending = false;
    }
    m_history.record(std::move(edit), join);
    const qsizetype end = from + with.size();
    applyText(changed, {end, end});
}

void TextBox::replaceSelection(const QString& with, EditHistory::Join join)
{
    const qsizetype from = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype to = hasSelectedText() ? selectionEnd() : cursorPosition();
    replaceText(from, to, with, join);
}

void TextBox::applyText(const QString& text, EditHistory::Selection selection)
{
    m_applying = true;
    // Before the change, so that QLineEdit never lays out a long text.
    if (text.size() > kLongText) {
        drawText(true);
    }
    setText(text);
    if (selection.anchor == selection.cursor) {
        setCursorPosition(int(selection.cursor));
    } else {
        setSelection(int(selection.anchor), int(selection.cursor - selection.anchor));
    }
    emit textEdited(this->text());
    m_applying = false;
}

void TextBox::undoOrRedo(bool redo)
{
    if (isReadOnly()) {
        return;
    }
    if (m_pending) {
        m_history.clear();
        m_pending = false;
    }
    if (redo ? !m_history.canRedo() : !m_history.canUndo()) {
        return;
    }
    QString changed = text();
    const EditHistory::Selection selection =
        redo ? m_history.redo(changed) : m_history.undo(changed);
    applyText(changed, selection);
}

void TextBox::noteTextChanged()
{
    if (m_applying) {
        m_shown = text();
        return;
    }
    if (m_recorded) {
        m_recorded = false;
        return;
    }
    if (m_pending) {
        m_history.clear(); // the change before was the program's setText(), as in QLineEdit
    }
    m_before = m_shown;
    m_shown = text();
    m_pending = true;
}

// Qt 6.4 calls a change edited after announcing it changed, later versions before.
void TextBox::noteTextEdited()
{
    if (m_applying) {
        return;
    }
    const QString now = text();
    const bool announcedFirst = m_shown != now;
    if (announcedFirst && m_pending) {
        m_history.clear();
    }
    EditHistory::Edit edit = announcedFirst ? EditHistory::Difference(m_shown, now)
                                            : EditHistory::Difference(m_before, m_shown);
    edit.anchor = m_lastAnchor;
    edit.cursor = m_lastCursor;
    if (!edit.removed.isEmpty() || !edit.inserted.isEmpty()) {
        m_history.record(std::move(edit), m_join);
    }
    if (announcedFirst) {
        m_shown = now;
        m_recorded = true;
    }
    m_before.clear();
    m_pending = false;
}

void TextBox::copySelection(QClipboard::Mode mode) const
{
    if (hasSelectedText()) {
        QGuiApplication::clipboard()->setText(selectedText(), mode);
    }
}

// As QLineEdit does after any key it handles, the selection is offered to middle clicks.
void TextBox::offerSelection() const
{
    if (QGuiApplication::clipboard()->supportsSelection()) {
        copySelection(QClipboard::Selection);
    }
}

void TextBox::cutSelection()
{
    if (!hasSelectedText()) {
        return;
    }
    copySelection(QClipboard::Clipboard);
    if (isLong()) {
        replaceSelection(QString(), EditHistory::Join::Starts);
    } else {
        m_join = EditHistory::Join::Starts;
        del();
        m_join = EditHistory::Join::Alone;
    }
}

void TextBox::pasteFrom(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.isEmpty() && !hasSelectedText()) {
        return;
    }
    if (!isLong() && !makesLong(pasted)) {
        insert(pasted); // as QLineEdit pastes, telling screen readers what came in
        return;
    }
    replaceSelection(pasted, EditHistory::Join::Alone);
}

void TextBox::deleteSelection()
{
    if (!hasSelectedText()) {
        return;
    }
    if (isLong()) {
        replaceSelection(QString(), EditHistory::Join::Alone);
    } else {
        del();
    }
}

// QLineEdit's own menu, its entries acting through the box: the history is the box's, and
// QLineEdit neither copies nor cuts a text that it does not show. Its entries are those of Qt 6.4
// to 6.8, in their order; a menu of other entries is left as Qt made it.
void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QList<QAction*> entries;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && !action->menu()) {
            entries << action;
        }
    }
    const bool selected = hasSelectedText();
    const auto redirect = [this](QAction* entry, bool enabled, auto act) {
        QObject::disconnect(entry, &QAction::triggered, nullptr, nullptr);
        connect(entry, &QAction::triggered, this, act);
        entry->setEnabled(enabled);
    };
    if (!isReadOnly() && entries.size() == 7) {
        redirect(entries[0], m_history.canUndo(), [this] { undoOrRedo(false); });
        redirect(entries[1], m_history.canRedo(), [this] { undoOrRedo(true); });
        redirect(entries[2], selected, [this] { cutSelection(); });
        redirect(entries[3], selected, [this] { copySelection(QClipboard::Clipboard); });
        redirect(entries[4], entries[4]->isEnabled(), [this] { pasteFrom(QClipboard::Clipboard); });
        redirect(entries[5], selected, [this] { deleteSelection(); });
    } else if (isReadOnly() && entries.size() == 2) {
        redirect(entries[0], selected, [this] { copySelection(QClipboard::Clipboard); });
    }
    menu->popup(event->globalPos());
}

void TextBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!isLong()) {
        QLineEdit::dragMoveEvent(event);
        return;
    }
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    setCursorPosition(positionAt(event->position().x()));
    event->acceptProposedAction();
}

void TextBox::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (isReadOnly() || !data->hasText() || event->source() == this ||
        !(isLong() || makesLong(data->text()))) {
        QLineEdit::dropEvent(event);
        return;
    }
    const int at = isLong() ? positionAt(event->position().x())
                            : cursorPositionAt(event->position().toPoint());
    deselect();
    replaceText(at, at, data->text(), EditHistory::Join::Alone);
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

void TextBox::fitHeightToFont()
{
    resize(width(), heightForFont());
}

} // namespace belmira

#include "widgets/text_box.h"

#include "widgets/font_cell.h"
#include "widgets/typed_text.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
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
        if (isReadOnly()) {
            setCursorPosition(0);
        }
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
    const qsizetype end = m_stretchStart + m_stretch.text().size();
    const bool roomBefore = m_stretchStart == 0 || cursor - m_stretchStart >= kStretchReach / 2;
    const bool roomAfter = end == all.size() || end - cursor >= kStretchReach / 2;
    const QRect area = contentsArea();
    const qreal width = area.width() - 2 * kTextMargin;
    if (m_stretchStale || cursor < m_stretchStart || cursor > end || !roomBefore || !roomAfter) {
        // Where the caret was drawn stays where it is drawn, as the stretch moves on.
        const qreal shownAt = m_stretchStale || m_stretch.lineCount() == 0
                                  ? width
                                  : m_stretch.lineAt(0).cursorToX(int(std::clamp<qsizetype>(
                                        cursor - m_stretchStart, 0, m_stretch.text().size()))) -
                                        m_scroll;
        qsizetype from = std::max<qsizetype>(0, cursor - kStretchReach);
        qsizetype to = std::min(all.size(), cursor + kStretchReach);
        if (from > 0 && all[from].isLowSurrogate()) {
            --from;
        }
        if (to < all.size() && all[to].isLowSurrogate()) {
            ++to;
        }
        // As QLineEdit shows them: the characters that would break the line as blanks.
        QString shown = all.mid(from, to - from);
        for (QChar& c : shown) {
            if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator) {
                c = u' ';
            }
        }
        m_stretch.clearLayout();
        m_stretch.setText(shown);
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
        m_scroll = qRound(m_stretch.lineAt(0).cursorToX(int(cursor - from))) -
                   std::clamp<qreal>(qRound(shownAt), 0, width - 1);
    }
    // Scrolled as QLineEdit scrolls: only as far as keeps the caret in view.
    const QTextLine line = m_stretch.lineAt(0);
    const qreal caret = qRound(line.cursorToX(int(cursor - m_stretchStart)));
    const qreal used = qRound(line.naturalTextWidth()) + 1;
    const bool atEnd = m_stretchStart + m_stretch.text().size() == all.size();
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
    return int(m_stretchStart + m_stretch.lineAt(0).xToCursor(x - origin.x()));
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
        const qsizetype length = m_stretch.text().size();
        const qsizetype from = std::clamp<qsizetype>(selectionStart() - m_stretchStart, 0, length);
        const qsizetype to = std::clamp<qsizetype>(selectionEnd() - m_stretchStart, 0, length);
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
    if (hasFocus() && !isReadOnly() && m_caretShown) {
        m_stretch.drawCursor(&painter, origin, int(cursorPosition() - m_stretchStart),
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
        const qreal x = origin.x() + line.cursorToX(int(std::clamp<qsizetype>(
                                         at - m_stretchStart, 0, m_stretch.text().size())));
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
        m_anchor = !hasSelectedText()                     ? cursorPosition()
                   : cursorPosition() == selectionStart() ? selectionEnd()
                                                          : selectionStart();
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
    if (!isLong()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) {
        return;
    }
    if (event->button() == Qt::LeftButton && hasSelectedText()) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton && !isReadOnly()) {
        deselect();
        setCursorPosition(positionAt(event->position().x()));
        insert(clipboard->text(QClipboard::Selection));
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
    QLineEdit::keyPressEvent(event);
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

void TextBox::fitHeightToFont()
{
    resize(width(), heightForFont());
}

} // namespace belmira

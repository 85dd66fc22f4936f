#include "widgets/spin_edit.h"

#include "generator/conversion_error.h"
#include "generator/text_conversion.h"
#include "widgets/typed_text.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QValidator>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace belmira {
namespace {

constexpr int kButtonWidth = 16;
constexpr int kPageStep = 10;
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;

bool IsTypable(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || QLocale().decimalPoint() == c;
}

bool AllTypable(const QString& text)
{
    return std::all_of(text.begin(), text.end(), IsTypable);
}

int Bounded(int value, int min, int max)
{
    return std::max(min, std::min(value, max)); // min wins should the bounds cross
}

// How many characters as the user sees them `text` holds: a surrogate pair, or a letter with its
// combining marks, counts as one.
qsizetype Characters(QStringView text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0) {
        ++count;
    }
    return count;
}

// The length of the first `count` characters of `text`, as the user sees them.
qsizetype LengthOf(QStringView text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype end = 0;
    for (qsizetype i = 0; i < count && end < text.size(); ++i) {
        end = finder.toNextBoundary();
    }
    return end;
}

// The box's length limit, counted in characters as the user sees them. QLineEdit's own limit
// counts UTF-16 units and would keep half of a pasted surrogate pair; this one takes what is
// inserted whole or not at all. It knows the text before each change, so of an insertion that
// does not fit it keeps the box's text and as much of the inserted text as fits.
class LengthLimit : public QValidator
{
public:
    explicit LengthLimit(QObject* parent) : QValidator(parent) {}

    void setLimit(int limit) { m_limit = limit; }

    State validate(QString& input, int& pos) const override
    {
        if (m_limit > 0 && Characters(input) > m_limit) {
            // The text after the cursor is what followed the insertion; before it, what the two
            // texts share, then what was inserted.
            const qsizetype after = std::min<qsizetype>(input.size() - pos, m_accepted.size());
            qsizetype before = 0;
            const qsizetype most = std::min<qsizetype>(pos, m_accepted.size() - after);
            while (before < most && input[before] == m_accepted[before]) {
                ++before;
            }
            const QStringView inserted =
                QStringView(input).mid(before, input.size() - after - before);
            const QString kept = m_accepted.left(before) + m_accepted.right(after);
            const qsizetype room = std::max<qsizetype>(0, m_limit - Characters(kept));
            const qsizetype taken = LengthOf(inserted, room);
            input =
                m_accepted.left(before) + inserted.left(taken).toString() + m_accepted.right(after);
            pos = static_cast<int>(before + taken);
        }
        m_accepted = input;
        return Acceptable;
    }

private:
    int m_limit = 0;
    mutable QString m_accepted;
};

} // namespace

SpinEdit::SpinEdit(QWidget* parent) : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->installEventFilter(this);
    m_lengthLimit = new LengthLimit(m_edit);
    m_edit->setValidator(m_lengthLimit);
    setMaxLength(0);
    setFocusPolicy(m_edit->focusPolicy());
    m_edit->setFocusProxy(this);
    setAttribute(Qt::WA_InputMethodEnabled);
    connect(m_edit, &QLineEdit::textChanged, this, &SpinEdit::textChanged);
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        // A text that holds no number, as in an emptied box, has no new value to speak: the
        // minimum that value() falls back to would be heard as what the box holds.
        if (const std::optional<int> number = typedValue()) {
            QAccessibleValueChangeEvent change(this, *number);
            QAccessible::updateAccessibility(&change);
        }
    });

    const auto makeButton = [this](Qt::ArrowType arrow, void (SpinEdit::*step)()) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(kRepeatDelayMs);
        button->setAutoRepeatInterval(kRepeatIntervalMs);
        // QToolButton emits clicked() at the release over it and at each repeat while held.
        connect(button, &QToolButton::clicked, this, step);
        connect(button, &QToolButton::pressed, m_edit,
                [this] { m_edit->setFocus(Qt::MouseFocusReason); });
        return button;
    };
    m_up = makeButton(Qt::UpArrow, &SpinEdit::stepUp);
    m_down = makeButton(Qt::DownArrow, &SpinEdit::stepDown);

    setValue(0);
    resize(m_edit->sizeHint());
}

int SpinEdit::value() const
{
    return typedValue().value_or(m_minValue);
}

std::optional<int> SpinEdit::typedValue() const
{
    try {
        return ReadInteger(m_edit->text().toStdString());
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

void SpinEdit::setValue(int value)
{
    m_edit->setText(QString::number(value));
}

void SpinEdit::setMaxLength(int length)
{
    m_maxLength = std::max(length, 0);
    static_cast<LengthLimit*>(m_lengthLimit)->setLimit(m_maxLength);
    const QString text = m_edit->text();
    if (m_maxLength > 0 && Characters(text) > m_maxLength) {
        m_edit->setText(text.left(LengthOf(text, m_maxLength)));
    }
}

QString SpinEdit::text() const
{
    return m_edit->text();
}

void SpinEdit::setText(const QString& text)
{
    m_edit->setText(text);
}

void SpinEdit::setAccessibleName(const QString& name)
{
    QWidget::setAccessibleName(name);
    m_edit->setAccessibleName(name);
}

QVariant SpinEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return m_edit->inputMethodQuery(query);
}

bool SpinEdit::event(QEvent* event)
{
    // The edit claims its own shortcuts (Ctrl+A, Ctrl+Z) before the window's.
    if (event->type() == QEvent::ShortcutOverride && m_edit->event(event))
        return true;
    return QWidget::event(event);
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && screenEditEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Events that reach the box as the focus widget go on to the edit by its event() alone: sent
// through the application, an ignored key would come back up to the box.
void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (!screenEditEvent(event))
        m_edit->event(event);
}

void SpinEdit::keyReleaseEvent(QKeyEvent* event)
{
    m_edit->event(event);
}

void SpinEdit::inputMethodEvent(QInputMethodEvent* event)
{
    screenEditEvent(event);
    m_edit->event(event);
}

void SpinEdit::focusInEvent(QFocusEvent* event)
{
    m_edit->event(event);
    QWidget::focusInEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event)
{
    screenEditEvent(event);
    m_edit->event(event);
    QWidget::focusOutEvent(event);
}

void SpinEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key opens the edit's menu; a right click on a button has no menu.
    if (event->reason() == QContextMenuEvent::Keyboard)
        m_edit->event(event);
    else
        event->ignore();
}

bool SpinEdit::screenEditEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // As in QSpinBox: the arrows step by one, PageUp and PageDown by ten.
        switch (key->key()) {
        case Qt::Key_Up:
            stepBy(1);
            return true;
        case Qt::Key_Down:
            stepBy(-1);
            return true;
        case Qt::Key_PageUp:
            stepBy(kPageStep);
            return true;
        case Qt::Key_PageDown:
            stepBy(-kPageStep);
            return true;
        default:
            break;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter || (TypesText(*key) && !AllTypable(key->text()))) {
            QApplication::beep();
            return true;
        }
        break;
    }
    case QEvent::InputMethod: {
        // Composed characters are typing too: drop what a key press could not type.
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (!AllTypable(input->commitString())) {
            QString kept = input->commitString();
            kept.removeIf([](QChar c) { return !IsTypable(c); });
            input->setCommitString(kept, input->replacementStart(), input->replacementLength());
            QApplication::beep();
        }
        break;
    }
    case QEvent::FocusOut: {
        // Switching to another window or opening the box's context menu does not leave it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            clampToBounds();
        break;
    }
    default:
        break;
    }
    return false;
}

void SpinEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutButtons();
}

void SpinEdit::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        layOutButtons();
    // The edit takes the box's font explicitly, whatever a new style's polish gives it.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_edit->setFont(font());
}

void SpinEdit::stepBy(int delta)
{
    // The program's arithmetic wraps at 32 bits rather than overflowing.
    const auto next =
        static_cast<int>(static_cast<std::uint32_t>(value()) + static_cast<std::uint32_t>(delta));
    setValue(Bounded(next, m_minValue, m_maxValue));
    m_edit->selectAll();
}

void SpinEdit::clampToBounds()
{
    const int current = value();
    const int bounded = Bounded(current, m_minValue, m_maxValue);
    if (bounded != current)
        setValue(bounded);
}

// The buttons sit inside the line edit's frame, so the box reads as one control.
void SpinEdit::layOutButtons()
{
    m_edit->setGeometry(rect());
    const int frame = m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_edit);
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    const int buttonWidth = std::min(kButtonWidth, std::max(inner.width() / 2, 0));
    const int upHeight = inner.height() / 2;
    m_up->setGeometry(inner.right() + 1 - buttonWidth, inner.top(), buttonWidth, upHeight);
    m_down->setGeometry(inner.right() + 1 - buttonWidth, inner.top() + upHeight, buttonWidth,
                        inner.height() - upHeight);
    m_up->raise();
    m_down->raise();
    m_edit->setTextMargins(0, 0, buttonWidth, 0);
}

} // namespace belmira

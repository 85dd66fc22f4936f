#include "widgets/text_box.h"

#include "widgets/font_cell.h"
#include "widgets/typed_text.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>
#include <limits>

namespace belmira {
namespace {

bool IsDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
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
        if (isReadOnly()) {
            setCursorPosition(0);
        }
    });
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
    // Polishing may bring the style's font, which the height must follow.
    if (event->type() == QEvent::Polish)
        fitHeightToFont();
    return handled;
}

void TextBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // Delivered from inside setFont(), so the caller reads the new height on the next line.
    if (event->type() == QEvent::FontChange)
        fitHeightToFont();
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (m_numbersOnly && TypesText(*event) && !IsDigits(event->text())) {
        event->accept(); // refused quietly, and not passed on to the parent
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed characters are typing too; keep only their digits.
    if (m_numbersOnly && !IsDigits(event->commitString())) {
        QString digits = event->commitString();
        digits.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
        event->setCommitString(digits, event->replacementStart(), event->replacementLength());
    }
    QLineEdit::inputMethodEvent(event);
}

void TextBox::fitHeightToFont()
{
    resize(width(), heightForFont());
}

} // namespace belmira

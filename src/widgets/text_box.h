#pragma once

#include <QLineEdit>

class QEvent;
class QInputMethodEvent;
class QKeyEvent;

namespace belmira {

// The window's one-line text box: QLineEdit with a digits-only typing filter that leaves pasting
// alone, a height that always follows the font, as the range and number boxes need, and, when
// read-only, the start of its text in view.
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

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void fitHeightToFont();

    bool m_numbersOnly = false;
};

} // namespace belmira

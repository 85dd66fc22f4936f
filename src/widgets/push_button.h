#pragma once

#include <QPushButton>

class QKeyEvent;

namespace belmira {

// The window's push button: Enter and the keypad's Enter press it as Space does, as a focused
// button does on the desktop. Qt leaves Enter to a dialog's default button, and the window has
// none.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace belmira

#pragma once

#include "widgets/spin_edit.h"

#include <QLineEdit>
#include <QWidget>
#include <memory>

using belmira::SpinEdit;

// The window the spin box tests drive: a line edit to take the focus, and beside it a spin box
// set up as the main window's entries box (1 to 999, at most three digits, showing 10).
struct EntriesSpinWindow
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* other = new QLineEdit(window.get());
    SpinEdit* spin = new SpinEdit(window.get());

    EntriesSpinWindow()
    {
        other->setGeometry(0, 0, 80, 27);
        spin->setGeometry(100, 0, 62, 29);
        spin->setMinValue(1);
        spin->setMaxValue(999);
        spin->setMaxLength(3);
        spin->setValue(10);
    }
};

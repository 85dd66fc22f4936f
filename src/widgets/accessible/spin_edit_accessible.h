#pragma once

#include <QAccessible>

namespace belmira {

class SpinEdit;

// The interface of the window's spin box for assistive technology, as QSpinBox presents itself.
QAccessibleInterface* SpinEditInterface(SpinEdit* box);

} // namespace belmira

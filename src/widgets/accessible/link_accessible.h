#pragma once

#include <QAccessible>

namespace belmira {

class HyperlinkLabel;

// The interface of the window's link label for assistive technology: a link that can be followed
// and read.
QAccessibleInterface* LinkInterface(HyperlinkLabel* label);

} // namespace belmira

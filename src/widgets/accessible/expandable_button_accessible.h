#pragma once

#include <QAccessible>

class QPushButton;

namespace belmira {

// A push button that shows and hides more of its window ("Show Details…") carries whether it
// shows it in this dynamic property, set before its text, as the button is made: assistive
// technology then reads it as expandable, expanded or collapsed. Its owner reports a change
// with ReportExpanded().
inline constexpr char kExpandedProperty[] = "accessibleExpanded";

// The interface of a push button that carries the property; null for any other, which keeps
// Qt's own interface.
QAccessibleInterface* ExpandableButtonInterface(QPushButton* button);

// Sets the button's property to `expanded` and tells assistive technology, which also hears
// the new state when `spoken` (the user has just pressed the button).
void ReportExpanded(QPushButton* button, bool expanded, bool spoken);

} // namespace belmira

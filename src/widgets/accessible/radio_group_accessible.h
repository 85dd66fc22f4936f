#pragma once

#include <QAccessible>

class QRadioButton;
class QWidget;

namespace belmira {

// Radio buttons that share a parent and carry the same group name in this dynamic property
// form one group for assistive technology, as they would in a group box, whatever the window
// draws around them: a grouping of that name that holds just them, so that a screen reader
// speaks the group and a button's place in it ("Mode, 1 of 2").
inline constexpr char kAccessibleGroupProperty[] = "accessibleGroup";

// The interface of a radio button, as Qt's own, but whose parent is its group while it names one.
// It serves every radio button: an interface is made once, often before the window definition
// has named the group, and is kept.
QAccessibleInterface* RadioButtonInterface(QRadioButton* button);

// What a container lists in the place of its child `child`: the child itself, its group at the
// group's first button, or null at the group's other buttons.
QAccessibleInterface* InPlaceOfGroupMember(QAccessibleInterface* child);

} // namespace belmira

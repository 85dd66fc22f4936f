#pragma once

#include <QAccessible>

class QWidget;

namespace belmira {

// The interface of a container, with `role`: its accessible children are its own, less the
// widgets that lie over one of its status bars, plus, for a status bar, the widgets that lie over
// it.
QAccessibleInterface* ContainerInterface(QWidget* widget, QAccessible::Role role);

// A widget that lies over a status bar belongs to it.
QAccessibleInterface* ParentOf(const QWidget* widget, QAccessibleInterface* otherwise);

} // namespace belmira

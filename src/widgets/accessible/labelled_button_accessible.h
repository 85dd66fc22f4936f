#pragma once

#include <QAccessible>

class QPushButton;

namespace belmira {

// The interface of a push button, which a label may stand beside as its buddy ("Define Style:"
// by "Font Style"), as the platform's screen readers read both: null where Qt's own interface,
// named by the caption and labelled by the label, serves. Where it is not null, a button with a
// label is named by the label's text, then its caption, and has no label of its own: Orca 48
// keeps only one of a name and a label it finds alike, and drops the caption. The label is
// looked for as the button is read, as the interface may be made before the label has its buddy.
QAccessibleInterface* LabelledButtonInterface(QPushButton* button);

} // namespace belmira

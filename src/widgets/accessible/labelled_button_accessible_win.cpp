#include "widgets/accessible/labelled_button_accessible.h"

namespace belmira {

// UI Automation's readers speak a button's LabeledBy with its name: Qt's interface serves.
QAccessibleInterface* LabelledButtonInterface(QPushButton* /*button*/)
{
    return nullptr;
}

} // namespace belmira

#include "widgets/accessible/expandable_button_accessible.h"

#include "widgets/accessible/announcement.h"
#include "widgets/accessible/button_accessible.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPushButton>

namespace belmira {
namespace {

// A push button as Qt's own interface presents it, with its expanded or collapsed state.
class ExpandableButtonAccessible : public ButtonAccessible
{
public:
    explicit ExpandableButtonAccessible(QPushButton* button)
        : ButtonAccessible(button, QAccessible::PushButton)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        state.expandable = true;
        state.expanded = button()->property(kExpandedProperty).toBool();
        state.collapsed = !state.expanded;
        return state;
    }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

} // namespace

QAccessibleInterface* ExpandableButtonInterface(QPushButton* button)
{
    return button->property(kExpandedProperty).isValid() ? new ExpandableButtonAccessible(button)
                                                         : nullptr;
}

void ReportExpanded(QPushButton* button, bool expanded, bool spoken)
{
    button->setProperty(kExpandedProperty, expanded);
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
    // Qt's bridge to AT-SPI passes on no change of these states, so the new one is also said in
    // words, as a screen reader says a state.
    if (spoken)
        AnnounceToScreenReader(
            button, expanded
                        ? QCoreApplication::translate("belmira::ExpandableButton", "expanded")
                        : QCoreApplication::translate("belmira::ExpandableButton", "collapsed"));
}

} // namespace belmira

#include "widgets/accessible/factory.h"

#include "widgets/accessible/announcement.h"
#include "widgets/accessible/container_accessible.h"
#include "widgets/accessible/expandable_button_accessible.h"
#include "widgets/accessible/labelled_button_accessible.h"
#include "widgets/accessible/line_edit_accessible.h"
#include "widgets/accessible/link_accessible.h"
#include "widgets/accessible/radio_group_accessible.h"
#include "widgets/accessible/spin_edit_accessible.h"
#include "widgets/hyperlink_label.h"
#include "widgets/spin_edit.h"
#include "widgets/text_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace belmira {
namespace {

QAccessibleInterface* WidgetInterface(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // A plain top-level widget is a window, which screen readers take as the frame of what has
    // the focus, and which is active while it has the focus.
    if (className == u"QWidget" && widget->isWindow())
        return ContainerInterface(widget, QAccessible::Window);
    // The font dialog's sample is text to read, named by the sample itself.
    if (className == u"belmira::FontSample")
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    // A plain frame only groups its controls; Qt would call it a border, which AT-SPI maps to
    // the role of a top-level window.
    if (className == u"QFrame")
        return ContainerInterface(widget, QAccessible::Grouping);
    if (className == u"QStatusBar")
        return ContainerInterface(widget, QAccessible::StatusBar);
    // The error box is an alert, which a screen reader speaks whole when it appears.
    if (className == u"belmira::ErrorBox")
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    if (className == u"QLineEdit") {
        auto* edit = qobject_cast<QLineEdit*>(object);
        // The line edit inside a SpinEdit is the box's own part, which speaks for it: its text
        // and selection events come from an object without text, which a screen reader leaves
        // alone, and the box's new value is spoken once, from the box.
        if (edit && qobject_cast<SpinEdit*>(edit->parentWidget()))
            return new QAccessibleWidget(edit, QAccessible::SpinBox);
        if (edit) {
            // A text box's word on a refused key is news for screen readers too.
            if (auto* box = qobject_cast<TextBox*>(edit))
                QObject::connect(box, &TextBox::typingRefused, box,
                                 [box](const QString& why) { AnnounceToScreenReader(box, why); });
            return new LineEditAccessible(edit);
        }
    }
    if (className == u"QPushButton") {
        if (auto* button = qobject_cast<QPushButton*>(object)) {
            if (QAccessibleInterface* expandable = ExpandableButtonInterface(button))
                return expandable;
            return LabelledButtonInterface(button);
        }
    }
    if (className == u"QRadioButton") {
        if (auto* button = qobject_cast<QRadioButton*>(object))
            return RadioButtonInterface(button);
    }
    if (className == u"belmira::SpinEdit") {
        if (auto* box = qobject_cast<SpinEdit*>(object))
            return SpinEditInterface(box);
    } else if (className == u"belmira::HyperlinkLabel") {
        if (auto* label = qobject_cast<HyperlinkLabel*>(object))
            return LinkInterface(label);
    }
    return nullptr;
}

} // namespace

void InstallWidgetAccessibility()
{
    QAccessible::installFactory(&WidgetInterface);
}

} // namespace belmira

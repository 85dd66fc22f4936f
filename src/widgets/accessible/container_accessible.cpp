#include "widgets/accessible/container_accessible.h"

#include "widgets/accessible/radio_group_accessible.h"

#include <QAccessibleWidget>
#include <QStatusBar>

namespace belmira {
namespace {

// The status bar that `widget` lies over: a visible sibling status bar that holds the whole
// widget and lies below it. Such a widget is shown as part of the status bar.
QStatusBar* StatusBarUnder(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent || widget->isWindow() || qobject_cast<const QStatusBar*>(widget))
        return nullptr;
    const QObjectList& siblings = parent->children();
    const qsizetype own = siblings.indexOf(const_cast<QWidget*>(widget));
    for (qsizetype i = 0; i < own; ++i) {
        auto* bar = qobject_cast<QStatusBar*>(siblings[i]);
        if (bar && !bar->isWindow() && bar->isVisibleTo(parent) &&
            bar->geometry().contains(widget->geometry()))
            return bar;
    }
    return nullptr;
}

// A container whose accessible children are its own, less the widgets that lie over one of its
// status bars, plus, for a status bar, the widgets that lie over it; radio buttons of a named
// group are there as their group.
class AdoptingAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> all = children();
        return index >= 0 && index < all.size() ? all[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(children().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    QList<QAccessibleInterface*> children() const
    {
        QList<QAccessibleInterface*> all;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            auto* shown = child ? qobject_cast<QWidget*>(child->object()) : nullptr;
            if (child && !(shown && StatusBarUnder(shown)))
                if (QAccessibleInterface* listed = InPlaceOfGroupMember(child))
                    all.append(listed);
        }
        if (auto* bar = qobject_cast<QStatusBar*>(widget())) {
            const QObjectList& siblings =
                bar->parentWidget() ? bar->parentWidget()->children() : QObjectList();
            for (QObject* sibling : siblings) {
                auto* over = qobject_cast<QWidget*>(sibling);
                if (over && over->isVisibleTo(bar->parentWidget()) && StatusBarUnder(over) == bar)
                    if (QAccessibleInterface* child = QAccessible::queryAccessibleInterface(over))
                        all.append(child);
            }
        }
        return all;
    }
};

} // namespace

QAccessibleInterface* ContainerInterface(QWidget* widget, QAccessible::Role role)
{
    return new AdoptingAccessible(widget, role);
}

QAccessibleInterface* ParentOf(const QWidget* widget, QAccessibleInterface* otherwise)
{
    if (QStatusBar* bar = StatusBarUnder(widget))
        return QAccessible::queryAccessibleInterface(bar);
    return otherwise;
}

} // namespace belmira

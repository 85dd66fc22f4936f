#include "widgets/accessible/radio_group_accessible.h"

#include "widgets/accessible/button_accessible.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QRadioButton>
#include <QWidget>
#include <QWindow>

namespace belmira {
namespace {

QString GroupOf(const QWidget* button)
{
    return button->property(kAccessibleGroupProperty).toString();
}

// The buttons of `button`'s group, in their parent's order; empty when it names no group.
QList<QRadioButton*> MembersOf(const QWidget* button)
{
    QList<QRadioButton*> members;
    const QString group = GroupOf(button);
    if (group.isEmpty() || !button->parentWidget())
        return members;
    for (QObject* sibling : button->parentWidget()->children()) {
        auto* radio = qobject_cast<QRadioButton*>(sibling);
        if (radio && GroupOf(radio) == group)
            members.append(radio);
    }
    return members;
}

// The group as an object of its own, held by its first button. It has no meta-object of its
// own, so it is found by its C++ type.
class RadioGroup : public QObject
{
public:
    explicit RadioGroup(QRadioButton* first) : QObject(first) {}
    QRadioButton* first() const { return static_cast<QRadioButton*>(parent()); }
};

// The grouping: named by the group, lying where its buttons lie, their parent in the tree.
class RadioGroupAccessible : public QAccessibleObject
{
public:
    explicit RadioGroupAccessible(RadioGroup* group) : QAccessibleObject(group) {}

    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? GroupOf(group()->first()) : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !group()->first()->isVisible();
        return state;
    }
    QWindow* window() const override { return group()->first()->window()->windowHandle(); }
    QRect rect() const override
    {
        QRect united;
        for (const QRadioButton* member : MembersOf(group()->first()))
            united |= QRect(member->mapToGlobal(QPoint(0, 0)), member->size());
        return united;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(group()->first()->parentWidget());
    }
    int childCount() const override { return int(MembersOf(group()->first()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QRadioButton*> members = MembersOf(group()->first());
        return index >= 0 && index < members.size()
                   ? QAccessible::queryAccessibleInterface(members[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(MembersOf(group()->first())
                               .indexOf(qobject_cast<QRadioButton*>(child->object())))
                     : -1;
    }

private:
    RadioGroup* group() const { return static_cast<RadioGroup*>(object()); }
};

// The interface of `button`'s group, made with the group's object at first use.
QAccessibleInterface* GroupInterface(QRadioButton* button)
{
    const QList<QRadioButton*> members = MembersOf(button);
    if (members.isEmpty())
        return nullptr;
    QRadioButton* first = members.first();
    RadioGroup* group = nullptr;
    for (QObject* child : first->children()) {
        if (auto* known = dynamic_cast<RadioGroup*>(child))
            group = known;
    }
    if (!group)
        group = new RadioGroup(first);
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(group);
    if (!known) {
        known = new RadioGroupAccessible(group);
        QAccessible::registerAccessibleInterface(known);
    }
    return known;
}

// A radio button as Qt's own interface presents it, but with its group, if any, for its parent.
class GroupedRadioButtonAccessible : public ButtonAccessible
{
public:
    explicit GroupedRadioButtonAccessible(QRadioButton* button)
        : ButtonAccessible(button, QAccessible::RadioButton)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }
    QAccessibleInterface* parent() const override
    {
        QAccessibleInterface* group = GroupInterface(button());
        return group ? group : QAccessibleWidget::parent();
    }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

} // namespace

QAccessibleInterface* RadioButtonInterface(QRadioButton* button)
{
    return new GroupedRadioButtonAccessible(button);
}

QAccessibleInterface* InPlaceOfGroupMember(QAccessibleInterface* child)
{
    auto* button = child ? qobject_cast<QRadioButton*>(child->object()) : nullptr;
    const QList<QRadioButton*> members = button ? MembersOf(button) : QList<QRadioButton*>();
    if (members.isEmpty())
        return child;
    return members.first() == button ? GroupInterface(button) : nullptr;
}

} // namespace belmira

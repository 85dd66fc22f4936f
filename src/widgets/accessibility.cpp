/*
 * Gives the SpinEdit and HyperlinkLabel widgets accessibility interfaces, so that assistive tools
 * meet them as a spin box and a link. Qt consults the factory installed by
 * InstallWidgetAccessibility whenever an object has no interface yet, so the install must come
 * before these widgets are first queried. The factory matches a class name, checks the cast and
 * builds the interface, which Qt then owns and caches. SpinEditAccessible takes its number and
 * bounds from the box and hands every text, selection and editing call to the interface Qt gives
 * the box's line edit. HyperlinkLabelAccessible decides at each query, from the label's anchors,
 * whether it is a link or plain text.
 */
#include "widgets/accessibility.h"

#include "widgets/hyperlink_label.h"
#include "widgets/spin_edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

// The spin box as QSpinBox presents itself: one spin button that carries the value, its bounds
// and the edit's text. The line edit is no child of its own, as the box speaks for it; the
// up and down buttons are.
class SpinEditAccessible : public QAccessibleWidget,
                           public QAccessibleValueInterface,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    // The widget pointer is kept by the base; box() casts it back.
    explicit SpinEditAccessible(SpinEdit* box) : QAccessibleWidget(box, QAccessible::SpinBox) {}

    QString text(QAccessible::Text kind) const override
    {
        // The number itself is offered apart through currentValue, so Value carries the box's
        // text; every other kind comes from the base.
        return kind == QAccessible::Value ? box()->text() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Both flags follow the line edit, not the box, and always disagree; selectable text goes
        // with the text interface handed out below.
        state.editable = !box()->lineEdit()->isReadOnly();
        state.readOnly = box()->lineEdit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // Fixed at two to match buttons(): index 0 is the up button, 1 the down button.
    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = buttons();
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Any interface whose object is neither button, the line edit's included, gets -1.
        return child ? int(buttons().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

    // Without these cases, tools could not reach the value, text and editing interfaces, even
    // though the class implements them.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    // The spin box value: what a handler reads, not clamped.
    QVariant currentValue() const override { return box()->value(); }
    // As typing a number and leaving the box does: pulled into the bounds, written as decimal.
    // A disabled box, the digits box in range mode, takes no input from here either.
    void setCurrentValue(const QVariant& value) override
    {
        // A value that does not convert, or is NaN, changes nothing.
        bool ok = false;
        const double wanted = value.toDouble(&ok);
        if (!ok || std::isnan(wanted) || !box()->isEnabled())
            return;
        const double low = box()->minValue();
        // std::clamp needs low <= high, so an inverted range collapses to low; with bounds 0 to 5,
        // 7.6 clamps to 5, and 2.5 rounds away from zero to 3.
        const double high = std::max(low, double(box()->maxValue()));
        box()->setValue(static_cast<int>(std::lround(std::clamp(wanted, low, high))));
    }
    QVariant maximumValue() const override { return box()->maxValue(); }
    QVariant minimumValue() const override { return box()->minValue(); }
    // The box holds integers, so the smallest step is 1.
    QVariant minimumStepSize() const override { return 1; }

    // The text is the line edit's, read and written through Qt's own interface for it.
    void selection(int index, int* start, int* end) const override
    {
        edit()->selection(index, start, end);
    }
    int selectionCount() const override { return edit()->selectionCount(); }
    void addSelection(int start, int end) override { edit()->addSelection(start, end); }
    void removeSelection(int index) override { edit()->removeSelection(index); }
    void setSelection(int index, int start, int end) override
    {
        edit()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return edit()->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override
    {
        return edit()->textBeforeOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override
    {
        return edit()->textAfterOffset(offset, boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override
    {
        return edit()->textAtOffset(offset, boundary, start, end);
    }
    int characterCount() const override { return edit()->characterCount(); }
    QRect characterRect(int offset) const override { return edit()->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return edit()->offsetAtPoint(point); }
    void scrollToSubstring(int start, int end) override { edit()->scrollToSubstring(start, end); }
    QString attributes(int offset, int* start, int* end) const override
    {
        return edit()->attributes(offset, start, end);
    }
    void deleteText(int start, int end) override { editable()->deleteText(start, end); }
    void insertText(int offset, const QString& text) override
    {
        editable()->insertText(offset, text);
    }
    void replaceText(int start, int end, const QString& text) override
    {
        editable()->replaceText(start, end, text);
    }

private:
    // The factory builds this class only for a SpinEdit, so the static_cast holds.
    SpinEdit* box() const { return static_cast<SpinEdit*>(widget()); }
    QList<QWidget*> buttons() const { return {box()->upButton(), box()->downButton()}; }
    // Queried on each call; Qt hands back its cached interface for the line edit.
    QAccessibleInterface* lineEdit() const
    {
        return QAccessible::queryAccessibleInterface(box()->lineEdit());
    }
    QAccessibleTextInterface* edit() const { return lineEdit()->textInterface(); }
    QAccessibleEditableTextInterface* editable() const
    {
        return lineEdit()->editableTextInterface();
    }
};

// The link label as a link named by its shown text, whose press follows the link as Enter
// does. A caption without a link is plain text.
class HyperlinkLabelAccessible : public QAccessibleWidget
{
public:
    // The role given here is overridden by role(), which checks for a link.
    explicit HyperlinkLabelAccessible(HyperlinkLabel* label)
        : QAccessibleWidget(label, QAccessible::Link)
    {}

    // Decided at each query, so a caption that gains or loses its anchors changes role.
    QAccessible::Role role() const override
    {
        return hasLink() ? QAccessible::Link : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override
    {
        // An accessible name set on the label wins; without one, the shown text names it.
        if (kind == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->visibleText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = hasLink();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Prepended, so press comes first, as the default action tools use.
        if (hasLink())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override
    {
        // A press on a label without a link, and every other action, goes to the base.
        if (name == pressAction() && hasLink())
            label()->activateLink();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    HyperlinkLabel* label() const { return static_cast<HyperlinkLabel*>(widget()); }
    // The label counts as a link while anchors() is not empty.
    bool hasLink() const { return !label()->anchors().isEmpty(); }
};

// Qt calls this with each class name up the object's meta-object chain, so a subclass without a
// factory of its own also lands here; nullptr leaves the object to other factories and Qt's
// defaults.
QAccessibleInterface* WidgetInterface(const QString& className, QObject* object)
{
    if (className == u"SpinEdit") {
        if (auto* box = qobject_cast<SpinEdit*>(object))
            return new SpinEditAccessible(box);
    } else if (className == u"HyperlinkLabel") {
        if (auto* label = qobject_cast<HyperlinkLabel*>(object))
            return new HyperlinkLabelAccessible(label);
    }
    return nullptr;
}

} // namespace

void InstallWidgetAccessibility()
{
    QAccessible::installFactory(&WidgetInterface);
}

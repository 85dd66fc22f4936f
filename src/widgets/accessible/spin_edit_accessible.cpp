#include "widgets/accessible/spin_edit_accessible.h"

#include "widgets/accessible/line_edit_accessible.h"
#include "widgets/spin_edit.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <memory>

namespace belmira {
namespace {

// The spin box as QSpinBox presents itself: one spin button that carries the value, its bounds
// and the edit's text. Neither the line edit nor the up and down buttons are children of their
// own, as the box speaks for them.
class SpinEditAccessible : public QAccessibleWidget,
                           public QAccessibleValueInterface,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit SpinEditAccessible(SpinEdit* box) : QAccessibleWidget(box, QAccessible::SpinBox) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? box()->text() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !box()->lineEdit()->isReadOnly();
        state.readOnly = box()->lineEdit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The arrows are the box's own, as QSpinBox's are: screen readers read one control.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }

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
        bool ok = false;
        const double wanted = value.toDouble(&ok);
        if (!ok || std::isnan(wanted) || !box()->isEnabled())
            return;
        const double low = box()->minValue();
        const double high = std::max(low, double(box()->maxValue()));
        box()->setValue(static_cast<int>(std::lround(std::clamp(wanted, low, high))));
    }
    QVariant maximumValue() const override { return box()->maxValue(); }
    QVariant minimumValue() const override { return box()->minValue(); }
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
    SpinEdit* box() const { return static_cast<SpinEdit*>(widget()); }
    // The line edit's text as a line edit's interface reads it; that interface is the box's own,
    // not the one assistive technology gets for the line edit.
    LineEditAccessible* lineEdit() const
    {
        if (!m_lineEdit)
            m_lineEdit = std::make_unique<LineEditAccessible>(box()->lineEdit());
        return m_lineEdit.get();
    }
    QAccessibleTextInterface* edit() const { return lineEdit(); }
    QAccessibleEditableTextInterface* editable() const { return lineEdit(); }

    mutable std::unique_ptr<LineEditAccessible> m_lineEdit;
};

} // namespace

QAccessibleInterface* SpinEditInterface(SpinEdit* box)
{
    return new SpinEditAccessible(box);
}

} // namespace belmira

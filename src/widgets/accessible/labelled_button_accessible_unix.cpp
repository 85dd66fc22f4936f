#include "widgets/accessible/button_accessible.h"
#include "widgets/accessible/labelled_button_accessible.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

namespace belmira {
namespace {

// The label whose buddy the button is, among its siblings, where Qt looks for it too.
QLabel* LabelOf(QPushButton* button)
{
    if (QWidget* parent = button->parentWidget()) {
        const QList<QLabel*> labels = parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        for (QLabel* label : labels) {
            if (label->buddy() == button)
                return label;
        }
    }
    return nullptr;
}

// AT-SPI's readers judge a label against the name: Orca 48 speaks only the longer of two it
// finds alike, so the label's words are part of the name, and there is no label beside it. A
// button without a label reads as with Qt's own interface.
class LabelledButtonAccessible : public ButtonAccessible
{
public:
    explicit LabelledButtonAccessible(QPushButton* button)
        : ButtonAccessible(button, QAccessible::PushButton)
    {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !button()->accessibleName().isEmpty())
            return ButtonAccessible::text(kind);
        // Named by its caption, as Qt's own button interface has it, not by the label alone as
        // Qt's plain widget interface would.
        const QString text = caption();
        QLabel* beside = LabelOf(push());
        QAccessibleInterface* label =
            beside ? QAccessible::queryAccessibleInterface(beside) : nullptr;
        const QString labelText = label ? label->text(QAccessible::Name) : QString();
        if (labelText.isEmpty() || text.isEmpty())
            return text.isEmpty() ? labelText : text;
        return labelText + u' ' + text;
    }

    QAccessible::State state() const override
    {
        // As Qt's own interface has it.
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = push()->isDown();
        state.defaultButton = push()->isDefault();
        return state;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        related.erase(std::remove_if(related.begin(), related.end(),
                                     [](const auto& relation) {
                                         return relation.second & QAccessible::Label;
                                     }),
                      related.end());
        return related;
    }

private:
    QPushButton* push() const { return static_cast<QPushButton*>(widget()); }
};

} // namespace

QAccessibleInterface* LabelledButtonInterface(QPushButton* button)
{
    // A toggle or a menu button keeps Qt's interface, which gives it a role of its own.
    if (button->isCheckable() || button->menu())
        return nullptr;
    return new LabelledButtonAccessible(button);
}

} // namespace belmira

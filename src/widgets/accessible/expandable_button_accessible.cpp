#include "widgets/accessible/expandable_button_accessible.h"

#include "widgets/accessible/announcement.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeySequence>
#include <QPushButton>

namespace belmira {
namespace {

// A push button as Qt's own interface presents it, with its expanded or collapsed state.
class ExpandableButtonAccessible : public QAccessibleWidget
{
public:
    explicit ExpandableButtonAccessible(QPushButton* button)
        : QAccessibleWidget(button, QAccessible::PushButton)
    {}

    QString text(QAccessible::Text kind) const override
    {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty()) {
            // The caption without its mnemonic marks: "&&" is a shown "&".
            text = button()->text();
            text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
            text.remove(u'&');
            text.replace(u'\x01', u'&');
        }
        return text;
    }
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

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && button()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        const QKeySequence mnemonic = QKeySequence::mnemonic(button()->text());
        if (name == pressAction() && !mnemonic.isEmpty())
            return {mnemonic.toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(name);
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

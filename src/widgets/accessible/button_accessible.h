#pragma once

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QString>
#include <QStringList>

namespace belmira {

// A button as Qt's own (private) button interface presents it: named by its caption without the
// mnemonic marks, pressed through the press action, which names the mnemonic as its key. The
// interfaces that add a state or a group to a button build on it.
class ButtonAccessible : public QAccessibleWidget
{
public:
    ButtonAccessible(QAbstractButton* button, QAccessible::Role role)
        : QAccessibleWidget(button, role)
    {}

    QString text(QAccessible::Text kind) const override
    {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty())
            text = caption();
        return text;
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

protected:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    // The caption without its mnemonic marks: "&&" is a shown "&".
    QString caption() const
    {
        QString text = button()->text();
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(u'&');
        text.replace(u'\x01', u'&');
        return text;
    }
};

} // namespace belmira

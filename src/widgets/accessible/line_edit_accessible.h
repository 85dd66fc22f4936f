/*
 * An accessible interface for a line edit that answers Qt's text and editable-text queries from
 * the QLineEdit itself, masking whatever its echo mode hides. text(Value), ranged text and
 * characterRect all pass the raw text through shown(), so a password box reports stars or nothing,
 * and the boundary queries return nothing while the text is hidden. Every edit from assistive
 * technology goes through replaceText into setText, which refuses read-only boxes and text the
 * validator does not accept. interface_cast is what hands out the two text interfaces.
 */
#pragma once

#include "widgets/accessible/text_attributes.h"
#include "widgets/text_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QValidator>

namespace belmira {

// A line edit as Qt's own interface presents it, but with its text as one run of attributes:
// Qt reports an empty run at each offset, and Orca, splitting the text by runs, then speaks it
// one character short ("100" for "1000").
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {}

    // Value is the shown text. An empty one falls back to the widget's own text of that kind, and
    // an empty description falls back to the placeholder, so an empty box still says what it
    // expects.
    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Value)
            text = shown(edit()->text());
        if (text.isEmpty())
            text = QAccessibleWidget::text(kind);
        if (text.isEmpty() && kind == QAccessible::Description)
            text = edit()->placeholderText();
        return text;
    }
    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        if (edit()->isReadOnly())
            return; // the number box is written by the program alone
        // The validator may change its arguments, so it checks a copy. Only Acceptable text is
        // set, so text the validator finds merely Intermediate, such as a half-typed number, is
        // refused whole.
        QString wanted = text;
        int position = 0;
        if (const QValidator* validator = edit()->validator();
            validator && validator->validate(wanted, position) != QValidator::Acceptable)
            return;
        edit()->setText(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit()->isReadOnly();
        state.editable = !edit()->isReadOnly();
        state.selectableText = true;
        // Any echo but Normal counts as a password edit, NoEcho included, judged by echo() rather
        // than QLineEdit's own mode.
        state.passwordEdit = echo() != QLineEdit::Normal;
        state.hasPopup = edit()->completer() != nullptr;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // QLineEdit takes a start and a length: start 2, end 5 selects three characters. A line
        // edit has one selection, so only index 0 acts.
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        // Both outputs are zeroed first, so no selection, or any other index, reads as the empty
        // range 0..0.
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        // Ranges are cut from the shown text: with password echo, 1 to 3 of "secret" gives "**".
        return start < 0 || end < start ? QString() : shown(edit()->text()).mid(start, end - start);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override
    {
        // While the echo hides the text, no word or line boundaries are searched; both offsets
        // come back as -1.
        if (hidden()) {
            *start = *end = -1;
            return QString();
        }
        return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override
    {
        if (hidden()) {
            *start = *end = -1;
            return QString();
        }
        return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override
    {
        if (hidden()) {
            *start = *end = -1;
            return QString();
        }
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }
    // From the cursor's rectangle, the one place a line edit tells, by the advance of the text.
    QRect characterRect(int offset) const override
    {
        const QString text = shown(edit()->text());
        if (offset < 0 || offset >= text.size())
            return QRect();
        const QFontMetrics metrics = edit()->fontMetrics();
        const QRect cursor = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The cursor's x less the advance of the text before the cursor is where the text starts,
        // and adding the advance up to `offset` gives the character's left. For example, a cursor
        // at 40 after "ab" 14 wide puts the start at 26; offset 1 with "a" 7 wide gives 33.
        const int left = cursor.x() - metrics.horizontalAdvance(text.left(cursorPosition())) +
                         metrics.horizontalAdvance(text.left(offset));
        const QRect local(left, cursor.y(), metrics.horizontalAdvance(text.at(offset)),
                          cursor.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int /*end*/) override { edit()->setCursorPosition(start); }
    // A line edit has one font and one colour: its whole text is one run, with their attributes.
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        // An offset equal to the count, the end of the text, still gets the run; beyond either
        // end, both bounds are -1.
        if (offset < 0 || offset > *end) {
            *start = *end = -1;
            return QString();
        }
        return TextAttributes(edit());
    }

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // The whole new text is built and handed to setText, so the validator judges the result, not
    // the piece: inserting "5" at 1 in "10" tests "150".
    void replaceText(int start, int end, const QString& text) override
    {
        if (edit()->isReadOnly() || start < 0 || end < start)
            return;
        QString changed = edit()->text();
        changed.replace(start, end - start, text);
        setText(QAccessible::Value, changed);
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    // A text box draws a long text itself, with QLineEdit's own echo off.
    QLineEdit::EchoMode echo() const
    {
        // A TextBox answers with the echo it draws by, since its QLineEdit echo is off.
        const auto* box = qobject_cast<const TextBox*>(edit());
        return box ? box->shownEchoMode() : edit()->echoMode();
    }
    bool hidden() const { return echo() != QLineEdit::Normal; }
    QString shown(const QString& text) const
    {
        switch (echo()) {
        case QLineEdit::Normal:
            return text;
        case QLineEdit::NoEcho:
            return QString();
        default:
            // Password and PasswordEchoOnEdit show one star per character.
            return QString(text.size(), u'*');
        }
    }
};

} // namespace belmira

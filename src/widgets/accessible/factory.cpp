#include "widgets/accessibility.h"

#include "widgets/error_box.h"
#include "widgets/hyperlink_label.h"
#include "widgets/spin_edit.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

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
        state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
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
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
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
        return start < 0 || end < start ? QString() : shown(edit()->text()).mid(start, end - start);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override
    {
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
    // A line edit has one font and one colour: its whole text is one run, without attributes.
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        if (offset < 0 || offset > *end)
            *start = *end = -1;
        return QString();
    }

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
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
    bool hidden() const { return edit()->echoMode() != QLineEdit::Normal; }
    QString shown(const QString& text) const
    {
        switch (edit()->echoMode()) {
        case QLineEdit::Normal:
            return text;
        case QLineEdit::NoEcho:
            return QString();
        default:
            return QString(text.size(), u'*');
        }
    }
};

// The spin box as QSpinBox presents itself: one spin button that carries the value, its bounds
// and the edit's text. The line edit is no child of its own, as the box speaks for it; the
// up and down buttons are.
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
        return child ? int(buttons().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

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
    QList<QWidget*> buttons() const { return {box()->upButton(), box()->downButton()}; }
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
// status bars, plus, for a status bar, the widgets that lie over it.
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
                all.append(child);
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

// A widget that lies over a status bar belongs to it.
QAccessibleInterface* ParentOf(const QWidget* widget, QAccessibleInterface* otherwise)
{
    if (QStatusBar* bar = StatusBarUnder(widget))
        return QAccessible::queryAccessibleInterface(bar);
    return otherwise;
}

// The link label as a link named by its shown text, whose press follows the link as Enter
// does. A caption without a link is plain text. Its text is there to read as well: Orca 48 reads
// a status bar by the text of its one child, not by the name of a link.
class HyperlinkLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit HyperlinkLabelAccessible(HyperlinkLabel* label)
        : QAccessibleWidget(label, QAccessible::Link)
    {}

    QAccessible::Role role() const override
    {
        return hasLink() ? QAccessible::Link : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->visibleText();
        return QAccessibleWidget::text(kind);
    }

    QAccessibleInterface* parent() const override
    {
        return ParentOf(label(), QAccessibleWidget::parent());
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
        if (hasLink())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && hasLink())
            label()->activateLink();
        else
            QAccessibleWidget::doAction(name);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Read only: nothing is selected and there is no cursor.
    void selection(int /*index*/, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int /*start*/, int /*end*/) override {}
    void removeSelection(int /*index*/) override {}
    void setSelection(int /*index*/, int /*start*/, int /*end*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    QString text(int start, int end) const override
    {
        return start < 0 || end < start ? QString() : shown().mid(start, end - start);
    }
    int characterCount() const override { return int(shown().size()); }
    // The label is as wide as its text and draws it centred on one line, so a character lies
    // where the advance of the text before it ends; flat review places the text by these.
    QRect characterRect(int offset) const override
    {
        const QString text = shown();
        if (offset < 0 || offset >= text.size())
            return QRect();
        const QFontMetrics metrics(label()->font());
        const QRect inside = label()->contentsRect();
        // Advances of the text so far, not of each character, which kerning would not add up to.
        const int start = inside.x() + (inside.width() - metrics.horizontalAdvance(text)) / 2;
        const int left = start + metrics.horizontalAdvance(text.left(offset));
        const int right = start + metrics.horizontalAdvance(text.left(offset + 1));
        const int top = inside.y() + (inside.height() - metrics.height()) / 2;
        const QRect local(left, top, right - left, metrics.height());
        return QRect(label()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }
    void scrollToSubstring(int /*start*/, int /*end*/) override {}
    // One font and one colour: one run without attributes, as for a line edit.
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        if (offset < 0 || offset > *end)
            *start = *end = -1;
        return QString();
    }

private:
    HyperlinkLabel* label() const { return static_cast<HyperlinkLabel*>(widget()); }
    bool hasLink() const { return !label()->anchors().isEmpty(); }
    QString shown() const { return label()->visibleText(); }
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The news a widget announces, held as an object of its own for the notification. It has no
// meta-object of its own, so it is found by its C++ type.
class NewsObject : public QObject
{
public:
    explicit NewsObject(QWidget* source) : QObject(source) {}
    QAccessibleInterface* accessible();
    QString text;
};

// A notification that carries the news as its name: not a widget, never drawn.
class NewsAccessible : public QAccessibleObject
{
public:
    explicit NewsAccessible(NewsObject* news) : QAccessibleObject(news) {}
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? news()->text : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(news()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

private:
    NewsObject* news() const { return static_cast<NewsObject*>(object()); }
};

QAccessibleInterface* NewsObject::accessible()
{
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(this);
    if (!known) {
        known = new NewsAccessible(this);
        QAccessible::registerAccessibleInterface(known);
    }
    return known;
}
#endif

QAccessibleInterface* WidgetInterface(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // A plain top-level widget is a window, which screen readers take as the frame of what has
    // the focus, and which is active while it has the focus.
    if (className == u"QWidget" && widget->isWindow())
        return new AdoptingAccessible(widget, QAccessible::Window);
    // A plain frame only groups its controls; Qt would call it a border, which AT-SPI maps to
    // the role of a top-level window.
    if (className == u"QFrame")
        return new AdoptingAccessible(widget, QAccessible::Grouping);
    if (className == u"QStatusBar")
        return new AdoptingAccessible(widget, QAccessible::StatusBar);
    // The error box is an alert, which a screen reader speaks whole when it appears.
    if (qobject_cast<belmira::ErrorBox*>(object))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    if (className == u"QLineEdit") {
        auto* edit = qobject_cast<QLineEdit*>(object);
        // The line edit inside a SpinEdit is the box's own part, which speaks for it: its text
        // and selection events come from an object without text, which a screen reader leaves
        // alone, and the box's new value is spoken once, from the box.
        if (edit && qobject_cast<SpinEdit*>(edit->parentWidget()))
            return new QAccessibleWidget(edit, QAccessible::SpinBox);
        if (edit)
            return new LineEditAccessible(edit);
    }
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

void AnnounceToScreenReader(QWidget* source, const QString& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(source, text);
    QAccessible::updateAccessibility(&event);
#else
    // Qt has no announcements before 6.8: a notification that shows is what screen readers
    // speak at once, wherever the focus is. It lives in the accessibility tree alone.
    NewsObject* news = nullptr;
    for (QObject* child : source->children()) {
        if (auto* known = dynamic_cast<NewsObject*>(child))
            news = known;
    }
    if (!news)
        news = new NewsObject(source);
    news->text = text;
    QAccessibleEvent shown(news->accessible(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

#include "widgets/accessible/link_accessible.h"

#include "widgets/accessible/container_accessible.h"
#include "widgets/hyperlink_label.h"

#include <QAccessibleWidget>

namespace belmira {
namespace {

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

} // namespace

QAccessibleInterface* LinkInterface(HyperlinkLabel* label)
{
    return new HyperlinkLabelAccessible(label);
}

} // namespace belmira

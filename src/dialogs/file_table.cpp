#include "dialogs/file_table.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>

namespace belmira {

FileTable::FileTable(QWidget* parent) : QTableView(parent)
{
    setShowGrid(false);
    setWordWrap(false);
    // Tab leaves the list, as it leaves any list.
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    fitRowHeight();
}

QModelIndex FileTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (!model() || !current.isValid())
        return QTableView::moveCursor(action, modifiers);
    const int rows = model()->rowCount(rootIndex());
    switch (action) {
    // The row is chosen whole: there is no column to move to.
    case MoveLeft:
    case MoveRight:
        return current;
    case MoveHome:
        return rows > 0 ? model()->index(0, current.column(), rootIndex()) : current;
    case MoveEnd:
        return rows > 0 ? model()->index(rows - 1, current.column(), rootIndex()) : current;
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}

void FileTable::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitRowHeight();
}

// One line of text or a small icon, whichever is taller, with the room a list row has around it.
void FileTable::fitRowHeight()
{
    const int content =
        std::max(fontMetrics().height(), iconSize().isValid()
                                             ? iconSize().height()
                                             : style()->pixelMetric(QStyle::PM_SmallIconSize));
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this);
    verticalHeader()->setDefaultSectionSize(content + 2 * margin + 2);
}

} // namespace belmira

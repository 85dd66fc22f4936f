#pragma once

#include <QTableView>

namespace belmira {

// The save dialog's list of a folder's entries: a table of whole rows, one chosen at a time,
// that moves as a list does (Up and Down by row, Home and End to the first and last, Left and
// Right nowhere) and looks like one, without a grid or row numbers. A table, not a tree:
// screen readers name a table as they enter one of its rows (Orca 48 says nothing of a tree
// there), and GTK's file chooser is a table too.
class FileTable : public QTableView
{
    Q_OBJECT

public:
    explicit FileTable(QWidget* parent = nullptr);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void changeEvent(QEvent* event) override;

private:
    void fitRowHeight();
};

} // namespace belmira

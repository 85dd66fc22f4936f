#pragma once

#include "dialogs/font_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

// The font dialog's parts, found the way a user finds them: by their labels, and each list under
// its edit box.
namespace font_dialog_parts {

inline QWidget* buddyOf(QWidget* dialog, const QString& label)
{
    for (QLabel* each : dialog->findChildren<QLabel*>()) {
        if (QString(each->text()).remove(u'&') == label) {
            return each->buddy();
        }
    }
    return nullptr;
}

inline QLineEdit* editOf(QWidget* dialog, const QString& label)
{
    return qobject_cast<QLineEdit*>(buddyOf(dialog, label));
}

inline QListView* listOf(QWidget* dialog, const QString& label)
{
    const QLineEdit* edit = editOf(dialog, label);
    for (QListView* list : dialog->findChildren<QListView*>()) {
        if (edit && list->isVisible() && list->x() == edit->x() && list->y() > edit->y()) {
            return list;
        }
    }
    return nullptr;
}

inline QCheckBox* checkBoxOf(QWidget* dialog, const QString& text)
{
    for (QCheckBox* each : dialog->findChildren<QCheckBox*>()) {
        if (QString(each->text()).remove(u'&') == text) {
            return each;
        }
    }
    return nullptr;
}

inline QPushButton* buttonOf(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(which) : nullptr;
}

inline QStringList rowsOf(const QListView* list)
{
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        rows << list->model()->index(row, 0).data().toString();
    }
    return rows;
}

inline QString currentRowOf(const QListView* list)
{
    return list->currentIndex().data().toString();
}

// Clicks the row that shows `text`; false when the list has no such row.
inline bool clickRow(QListView* list, const QString& text)
{
    const int row = int(rowsOf(list).indexOf(text));
    if (row < 0) {
        return false;
    }
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    return currentRowOf(list) == text;
}

// Replaces the text of the edit box labelled `label` by typing, as a person would.
inline void typeInto(QWidget* dialog, const QString& label, const QString& text)
{
    QLineEdit* edit = editOf(dialog, label);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace font_dialog_parts

#pragma once

#include <QFileDialog>

// The save dialog of the list export: Qt's own file dialog (the same on every desktop, so its
// checks below always hold), asking before it replaces a file and refusing a name in a folder
// that does not exist, which QFileDialog alone would accept.
class SaveListDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit SaveListDialog(QWidget* parent = nullptr);

public slots:
    void accept() override;
};

#pragma once

#include <QFileDialog>

// The save dialog of the list export: Qt's own file dialog (the same on every desktop, so its
// checks below always hold), asking before it replaces a file and refusing a name in a folder
// that does not exist, which QFileDialog alone would accept. It remembers the last accepted
// full path, and every run starts from it whatever an earlier cancelled run showed.
class SaveListDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit SaveListDialog(QWidget* parent = nullptr);

    // The last accepted full path, or the name the dialog starts with.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& name) { m_fileName = name; }

    // Runs the dialog modally from fileName(); on acceptance fileName() is the chosen path.
    bool execute();

public slots:
    void accept() override;

private:
    QString m_fileName;
};

#pragma once

#include <QFileDialog>

// The save dialog of the list export, asking before it replaces a file and refusing a name in a
// folder that does not exist. On Windows it is the system's own dialog, which does both itself.
// Elsewhere it is Qt's own file dialog (the same on every desktop, so its checks always hold),
// with the folder check that QFileDialog alone would not make. It remembers the last accepted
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

#pragma once

#include <QtGlobal>

// The save dialog of the list export, asking before it replaces a file and refusing a name in a
// folder that does not exist. It remembers the last accepted full path, and every run starts from
// it whatever an earlier cancelled run showed.
#if defined(Q_OS_WIN)

#include <QFileDialog>

// On Windows it is the system's own dialog, which does both checks itself.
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

#else

#include <QByteArray>
#include <QDialog>

class FolderListing;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QModelIndex;
class QToolButton;
class QTreeView;

// Elsewhere it is a dialog of its own, laid out as Qt's file dialog, because that one turns a
// typed name into other names: it splits a name at its quotes (its syntax for several files) and
// cannot list a name that is not UTF-8. Here the name typed is the name saved, byte for byte: a
// name with a folder path names a file in that folder, ~/ stands for the home folder, and any
// other name is in the folder shown. A name chosen from the list keeps its own bytes.
class SaveListDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SaveListDialog(QWidget* parent = nullptr);

    // The last accepted full path, or the name the dialog starts with, as shown to a person.
    QString fileName() const;
    void setFileName(const QString& name);
    // The same path as the file system's bytes.
    QByteArray filePath() const { return m_path; }

    // The one file type, "caption (pattern)"; the pattern filters the list.
    QStringList nameFilters() const { return {m_nameFilter}; }

    // The folder shown, as the file system's bytes.
    QByteArray directory() const { return m_folder; }
    void setDirectory(const QByteArray& folder);

    // Runs the dialog modally from fileName(); on acceptance filePath() is the chosen path.
    bool execute();

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The file system's bytes of what the name field holds: the bytes of the name chosen from
    // the list while the field still shows it, else the typed text's.
    QByteArray typedBytes() const;
    void showName(const QByteArray& name);
    void chooseEntry(const QModelIndex& index);
    void openEntry(const QModelIndex& index);
    void openParent();
    // Asks for a name, makes the folder in the folder shown and opens it.
    void createFolder();

    QString m_nameFilter;
    QByteArray m_path;
    QByteArray m_folder;
    QByteArray m_chosenName; // the bytes of the name last put into the field
    QString m_chosenText;    // and how the field showed them
    FolderListing* m_listing = nullptr;
    QLineEdit* m_lookIn = nullptr;
    QToolButton* m_parent = nullptr;
    QToolButton* m_newFolder = nullptr;
    QTreeView* m_view = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_type = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

#endif

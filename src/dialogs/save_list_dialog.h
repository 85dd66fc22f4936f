#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

namespace belmira {

// The save dialog of the list export, asking before it replaces a file and refusing a name in a
// folder that does not exist. It remembers the last accepted full path, and every run starts from
// it whatever an earlier cancelled run showed.
//
// On Windows it runs the system's own dialog, which does both checks itself. Elsewhere it is a
// dialog of its own, laid out as Qt's file dialog, because that one turns a typed name into other
// names: it splits a name at its quotes (its syntax for several files) and cannot list a name
// that is not UTF-8. There the name typed is the name saved, byte for byte (ReadTypedName), and a
// name chosen from the list keeps its own bytes.
class SaveListDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SaveListDialog(QWidget* parent = nullptr);
    ~SaveListDialog() override;

    // The last accepted full path, or the name the dialog starts with, as shown to a person.
    QString fileName() const;
    void setFileName(const QString& name);
    // The same path as the core's file calls take it: on Windows UTF-8 with the system's
    // separators, as its wide calls take any name and its messages show backslashes; elsewhere
    // the file system's own bytes, exactly as the dialog took them, which need not be UTF-8.
    std::string systemPath() const;

    // The one file type, "caption (pattern)"; the pattern filters the list.
    QStringList nameFilters() const;

    // The folder shown.
    QString directory() const;
    void setDirectory(const QString& folder);

    // Runs the dialog modally from fileName(); on acceptance fileName() and systemPath() are the
    // chosen path.
    bool execute();

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Parts; // each platform's own
    std::unique_ptr<Parts> d;
};

} // namespace belmira

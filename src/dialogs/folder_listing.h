#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QDateTime>
#include <QIcon>
#include <QList>

namespace belmira {

// One folder's entries as a table of name, size, type and date, read straight from the file
// system: each name is kept as its own bytes, so that a name which is not UTF-8 (and which Qt's
// file system model drops) is listed and can be chosen. Folders come first, then the files
// whose names end in the suffix given; hidden names are left out. Unix only.
class FolderListing : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Name, Size, Type, DateModified, ColumnCount };

    explicit FolderListing(QObject* parent = nullptr);

    // Reads `folder` afresh; a folder that cannot be read lists nothing.
    void list(const QByteArray& folder, const QByteArray& fileSuffix);

    QByteArray name(const QModelIndex& index) const;
    bool isFolder(const QModelIndex& index) const;

    // How a name of the file system's bytes is shown.
    static QString shown(const QByteArray& name);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Entry
    {
        QByteArray name;
        QString shown;
        bool folder = false;
        qint64 size = 0;
        QDateTime modified;
        QString type;
    };

    QList<Entry> m_entries;
    QIcon m_folderIcon;
    QIcon m_fileIcon;
};

} // namespace belmira

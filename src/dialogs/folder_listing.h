#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QIcon>
#include <QList>
#include <functional>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace belmira {

// One folder's entries as a table of name, size, type and date, read straight from the file
// system: each name is kept as its own bytes, so that a name which is not UTF-8 (and which Qt's
// file system model drops) is listed and can be chosen. Folders come first, then the files
// whose names end in the suffix given; hidden names are left out unless shown. The folder is
// read off the GUI thread, as a stalled network or FUSE mount can block reading for as long as
// it likes, and it is watched: what other programs make or remove there appears or vanishes.
// Unix only.
class FolderListing : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Name, Size, Type, DateModified, ColumnCount };

    // What reading a folder finds of one entry. `known` is false where the entry's status cannot
    // be read (a folder with read but no search permission): its name is listed, without size
    // or date.
    struct Item
    {
        QByteArray name;
        bool folder = false;
        bool known = false;
        qint64 size = 0;
        qint64 modified = 0; // seconds since the epoch
    };
    // Reads a folder's entries, or nothing where it cannot be read. Runs on a thread of its own.
    using Reader = std::function<std::optional<std::vector<Item>>(const QByteArray& folder)>;

    explicit FolderListing(QObject* parent = nullptr);
    ~FolderListing() override;

    // The file system's own reading, which a test may replace (with one that blocks, say).
    static std::optional<std::vector<Item>> readFolder(const QByteArray& folder);
    void setReader(Reader reader) { m_reader = std::move(reader); }

    // Lists `folder` afresh: empty at once, its entries once read (then listed() is emitted). A
    // folder that cannot be read lists nothing.
    void list(const QByteArray& folder, const QByteArray& fileSuffix);
    // Whether a reading of the folder shown is still under way.
    bool isListing() const { return m_listing; }

    // Names starting with "." are hidden unless shown.
    bool showsHidden() const { return m_showHidden; }
    void setShowHidden(bool show);

    QByteArray name(const QModelIndex& index) const;
    bool isFolder(const QModelIndex& index) const;
    // The row of the entry named `name`, if it is listed.
    QModelIndex indexOf(const QByteArray& name) const;

    // How a name of the file system's bytes is shown.
    static QString shown(const QByteArray& name);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Folders stay first, whatever the column and order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // The folder's entries have been read and are listed.
    void listed();
    // The folder shown has been removed or renamed.
    void folderGone();

private:
    struct Entry
    {
        Item item;
        QString shown;
        QString type;
    };

    // Reads the folder on a thread of its own; `keepWatch` for a folder read again.
    void read(bool keepWatch);
    void take(quint64 generation, const std::optional<std::vector<Item>>& items, bool keepWatch);
    void arrange();
    void watchEvents();

    Reader m_reader;
    QByteArray m_folder;
    QByteArray m_suffix;
    quint64 m_generation = 0;
    bool m_listing = false;
    bool m_readAgain = false; // the folder changed while it was being read
    bool m_showHidden = false;
    int m_sortColumn = Name;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::vector<Item> m_items; // all that the folder holds
    QList<Entry> m_entries;    // what is listed, in order
    QIcon m_folderIcon;
    QIcon m_fileIcon;
    int m_inotify = -1;
    int m_watch = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace belmira

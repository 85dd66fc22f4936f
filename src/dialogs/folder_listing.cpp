/*
 * Lists one folder as a four-column table model for the save dialog. list() resets the model from
 * the folder's entries: the subfolders, and the files whose names end in the suffix. It stores
 * each entry's raw name bytes, its shown name, size, modification time and type text, then sorts
 * the rows. data() and headerData() turn the rows into localized cells and Qt's column titles, and
 * name() and isFolder() hand each row's bytes and kind to the caller. The model is empty until
 * list() is called.
 */
#include "dialogs/folder_listing.h"

#include <QCollator>
#include <QCoreApplication>
#include <QFileIconProvider>
#include <QLocale>
#include <QMimeDatabase>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace belmira {
namespace {

// Qt's own texts for these, in Qt's translations: a context that is not a literal keeps them
// out of the program's catalogues.
constexpr char kModelContext[] = "QFileSystemModel";
// The context of the "Folder" type text.
constexpr char kIconContext[] = "QAbstractFileIconProvider";

bool EndsWithIgnoringCase(const QByteArray& name, const QByteArray& suffix)
{
    // The name must be longer than the suffix. "notes.TXT" matches ".txt", compared without ASCII
    // case. An empty suffix matches every name.
    return name.size() > suffix.size() &&
           qstricmp(name.right(suffix.size()).constData(), suffix.constData()) == 0;
}

} // namespace

FolderListing::FolderListing(QObject* parent) : QAbstractTableModel(parent)
{
    // The icons are fetched once here and shared by every row.
    const QFileIconProvider icons;
    m_folderIcon = icons.icon(QAbstractFileIconProvider::Folder);
    m_fileIcon = icons.icon(QAbstractFileIconProvider::File);
}

QString FolderListing::shown(const QByteArray& name)
{
    return QString::fromUtf8(name); // a byte that is not UTF-8 shows as U+FFFD
}

void FolderListing::list(const QByteArray& folder, const QByteArray& fileSuffix)
{
    beginResetModel();
    m_entries.clear();
    // closedir runs on every way out. A folder that cannot be opened still ends in a reset, with
    // no rows.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), &::closedir);
    if (dir) {
        const QMimeDatabase mimeTypes;
        const QString folderType = QCoreApplication::translate(kIconContext, "Folder");
        while (const dirent* item = ::readdir(dir.get())) {
            const QByteArray name(item->d_name);
            // This skips hidden names, "." and ".." among them.
            if (name.startsWith('.')) {
                continue;
            }
            struct stat status = {};
            // A link is listed as what it points to; a dangling one as a file.
            if (::fstatat(::dirfd(dir.get()), item->d_name, &status, 0) != 0 &&
                ::fstatat(::dirfd(dir.get()), item->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                continue;
            }
            Entry entry;
            entry.name = name;
            entry.shown = shown(name);
            entry.folder = S_ISDIR(status.st_mode);
            if (!entry.folder && !EndsWithIgnoringCase(name, fileSuffix)) {
                continue;
            }
            entry.size = status.st_size;
            // Only whole seconds are kept.
            entry.modified = QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec);
            // The file type comes from the name's extension alone; the file's content is not read.
            entry.type = entry.folder
                             ? folderType
                             : mimeTypes.mimeTypeForFile(entry.shown, QMimeDatabase::MatchExtension)
                                   .comment();
            m_entries.append(entry);
        }
    }
    QCollator collator;
    collator.setNumericMode(true);
    // Folders come before files. Numeric mode puts "file2" before "file10". Names that collate
    // equal, such as two undecodable ones that both show as U+FFFD, fall back to byte order, so
    // the order is always total.
    std::sort(m_entries.begin(), m_entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.folder != b.folder) {
            return a.folder;
        }
        const int order = collator.compare(a.shown, b.shown);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    endResetModel();
}

QByteArray FolderListing::name(const QModelIndex& index) const
{
    // An invalid index gives an empty name; a valid one is expected to be within the rows.
    return index.isValid() ? m_entries.at(index.row()).name : QByteArray();
}

bool FolderListing::isFolder(const QModelIndex& index) const
{
    return index.isValid() && m_entries.at(index.row()).folder;
}

int FolderListing::rowCount(const QModelIndex& parent) const
{
    // The model has only top-level rows: a valid parent has none.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int FolderListing::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FolderListing::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    const Entry& entry = m_entries.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Name:
            return entry.shown;
        case Size:
            return entry.folder ? QVariant() : QLocale().formattedDataSize(entry.size);
        case Type:
            return entry.type;
        case DateModified:
            return QLocale().toString(entry.modified, QLocale::ShortFormat);
        default:
            return {};
        }
    }
    if (role == Qt::DecorationRole && index.column() == Name) {
        return entry.folder ? m_folderIcon : m_fileIcon;
    }
    if (role == Qt::TextAlignmentRole && index.column() == Size) {
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant FolderListing::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case Name:
        return QCoreApplication::translate(kModelContext, "Name");
    case Size:
        return QCoreApplication::translate(kModelContext, "Size");
    case Type:
        return QCoreApplication::translate(kModelContext, "Type");
    case DateModified:
        return QCoreApplication::translate(kModelContext, "Date Modified");
    default:
        return {};
    }
}

} // namespace belmira

#include "dialogs/folder_listing.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileIconProvider>
#include <QLocale>
#include <QMimeDatabase>
#include <QPointer>
#include <QSocketNotifier>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace belmira {
namespace {

// Qt's own texts for these, in Qt's translations: a context that is not a literal keeps them
// out of the program's catalogues.
constexpr char kModelContext[] = "QFileSystemModel";
constexpr char kIconContext[] = "QAbstractFileIconProvider";

// What changes a folder's listing, and what ends the folder itself.
constexpr uint32_t kEntryEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_CLOSE_WRITE;
constexpr uint32_t kGoneEvents = IN_DELETE_SELF | IN_MOVE_SELF;

bool EndsWithIgnoringCase(const QByteArray& name, const QByteArray& suffix)
{
    return name.size() > suffix.size() &&
           qstricmp(name.right(suffix.size()).constData(), suffix.constData()) == 0;
}

} // namespace

FolderListing::FolderListing(QObject* parent)
    : QAbstractTableModel(parent), m_reader(&FolderListing::readFolder)
{
    const QFileIconProvider icons;
    m_folderIcon = icons.icon(QAbstractFileIconProvider::Folder);
    m_fileIcon = icons.icon(QAbstractFileIconProvider::File);
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify >= 0) {
        m_notifier = new QSocketNotifier(m_inotify, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &FolderListing::watchEvents);
    }
}

FolderListing::~FolderListing()
{
    if (m_inotify >= 0) {
        ::close(m_inotify);
    }
}

QString FolderListing::shown(const QByteArray& name)
{
    return QString::fromUtf8(name); // a byte that is not UTF-8 shows as U+FFFD
}

std::optional<std::vector<FolderListing::Item>> FolderListing::readFolder(const QByteArray& folder)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), &::closedir);
    if (!dir) {
        return std::nullopt;
    }
    std::vector<Item> items;
    while (const dirent* entry = ::readdir(dir.get())) {
        Item item;
        item.name = QByteArray(entry->d_name);
        if (item.name == "." || item.name == "..") {
            continue;
        }
        struct stat status = {};
        // A link is listed as what it points to; a dangling one as a file. Where no status can
        // be had (no search permission), the folder's own record of the entry's kind is used.
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &status, 0) == 0 ||
            ::fstatat(::dirfd(dir.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
            item.known = true;
            item.folder = S_ISDIR(status.st_mode);
            item.size = status.st_size;
            item.modified = status.st_mtim.tv_sec;
        } else {
            item.folder = entry->d_type == DT_DIR;
        }
        items.push_back(item);
    }
    return items;
}

void FolderListing::list(const QByteArray& folder, const QByteArray& fileSuffix)
{
    if (m_watch >= 0) {
        ::inotify_rm_watch(m_inotify, m_watch);
        m_watch = -1;
    }
    m_folder = folder;
    m_suffix = fileSuffix;
    m_readAgain = false;
    beginResetModel();
    m_items.clear();
    m_entries.clear();
    endResetModel();
    read(false);
}

void FolderListing::read(bool keepWatch)
{
    const quint64 generation = ++m_generation;
    m_listing = true;
    // The thread may outlive the listing, blocked in a stalled mount: it holds nothing of it, and
    // its answer goes through the application's event loop to a listing still there, and only
    // if it is still the answer wanted.
    const QPointer<FolderListing> self(this);
    std::thread([self, reader = m_reader, folder = m_folder, generation, keepWatch] {
        std::optional<std::vector<Item>> items = reader(folder);
        if (QCoreApplication* application = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                application,
                [self, generation, keepWatch, items = std::move(items)] {
                    if (self) {
                        self->take(generation, items, keepWatch);
                    }
                },
                Qt::QueuedConnection);
        }
    }).detach();
}

void FolderListing::take(quint64 generation, const std::optional<std::vector<Item>>& items,
                         bool keepWatch)
{
    if (generation != m_generation) {
        return;
    }
    m_listing = false;
    // Watched once read: a folder that could be read is not stalled.
    if (!keepWatch && m_inotify >= 0 && items) {
        m_watch = ::inotify_add_watch(m_inotify, m_folder.constData(),
                                      kEntryEvents | kGoneEvents | IN_ONLYDIR);
    }
    m_items = items.value_or(std::vector<Item>());
    beginResetModel();
    arrange();
    endResetModel();
    emit listed();
    if (m_readAgain) {
        m_readAgain = false;
        read(true);
    }
}

void FolderListing::arrange()
{
    m_entries.clear();
    const QMimeDatabase mimeTypes;
    const QString folderType = QCoreApplication::translate(kIconContext, "Folder");
    for (const Item& item : m_items) {
        if ((!m_showHidden && item.name.startsWith('.')) ||
            (!item.folder && !EndsWithIgnoringCase(item.name, m_suffix))) {
            continue;
        }
        Entry entry;
        entry.item = item;
        entry.shown = shown(item.name);
        entry.type =
            item.folder
                ? folderType
                : mimeTypes.mimeTypeForFile(entry.shown, QMimeDatabase::MatchExtension).comment();
        m_entries.append(entry);
    }
    QCollator collator;
    collator.setNumericMode(true);
    const auto byName = [&](const Entry& a, const Entry& b) {
        const int order = collator.compare(a.shown, b.shown);
        return order != 0 ? order < 0 : a.item.name < b.item.name;
    };
    const auto before = [&](const Entry& a, const Entry& b) {
        switch (m_sortColumn) {
        case Size:
            if (a.item.size != b.item.size) {
                return a.item.size < b.item.size;
            }
            break;
        case Type:
            if (const int order = collator.compare(a.type, b.type)) {
                return order < 0;
            }
            break;
        case DateModified:
            if (a.item.modified != b.item.modified) {
                return a.item.modified < b.item.modified;
            }
            break;
        default:
            break;
        }
        return byName(a, b);
    };
    std::sort(m_entries.begin(), m_entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.item.folder != b.item.folder) {
            return a.item.folder;
        }
        return m_sortOrder == Qt::AscendingOrder ? before(a, b) : before(b, a);
    });
}

void FolderListing::setShowHidden(bool show)
{
    if (show == m_showHidden) {
        return;
    }
    m_showHidden = show;
    beginResetModel();
    arrange();
    endResetModel();
}

void FolderListing::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    // The rows move, and the one chosen stays chosen.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistent = persistentIndexList();
    QByteArrayList names;
    for (const QModelIndex& index : persistent) {
        names << name(index);
    }
    arrange();
    QModelIndexList moved;
    for (qsizetype i = 0; i < persistent.size(); ++i) {
        const QModelIndex row = indexOf(names.at(i));
        moved << (row.isValid() ? index(row.row(), persistent.at(i).column()) : QModelIndex());
    }
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FolderListing::watchEvents()
{
    alignas(inotify_event) char buffer[8192];
    bool changed = false;
    bool gone = false;
    for (ssize_t got; (got = ::read(m_inotify, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->wd == m_watch) {
                gone = gone || (event->mask & (kGoneEvents | IN_IGNORED | IN_UNMOUNT)) != 0;
                changed = changed || (event->mask & kEntryEvents) != 0;
            }
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if (gone) {
        ::inotify_rm_watch(m_inotify, m_watch);
        m_watch = -1;
        emit folderGone();
    } else if (changed && m_listing) {
        m_readAgain = true; // once the reading under way is in, rather than beside it
    } else if (changed) {
        read(true);
    }
}

QByteArray FolderListing::name(const QModelIndex& index) const
{
    return index.isValid() ? m_entries.at(index.row()).item.name : QByteArray();
}

bool FolderListing::isFolder(const QModelIndex& index) const
{
    return index.isValid() && m_entries.at(index.row()).item.folder;
}

QModelIndex FolderListing::indexOf(const QByteArray& name) const
{
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        if (m_entries.at(row).item.name == name) {
            return index(int(row), Name);
        }
    }
    return {};
}

int FolderListing::rowCount(const QModelIndex& parent) const
{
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
            return entry.item.folder || !entry.item.known
                       ? QVariant()
                       : QLocale().formattedDataSize(entry.item.size);
        case Type:
            return entry.type;
        case DateModified:
            return entry.item.known
                       ? QLocale().toString(QDateTime::fromSecsSinceEpoch(entry.item.modified),
                                            QLocale::ShortFormat)
                       : QVariant();
        default:
            return {};
        }
    }
    if (role == Qt::DecorationRole && index.column() == Name) {
        return entry.item.folder ? m_folderIcon : m_fileIcon;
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

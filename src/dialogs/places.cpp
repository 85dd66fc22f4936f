/*
 * Builds the save dialog's places in a fixed order: the home folder, then the user folders, then
 * the GTK bookmarks in file order. The local add lambda keeps only paths that are existing folders
 * and drops any path already listed, so the first name given to a path wins.
 */
#include "dialogs/places.h"

#include <QFile>
#include <QStandardPaths>
#include <QUrl>
#include <sys/stat.h>

namespace belmira {
namespace {

bool IsFolder(const QByteArray& path)
{
    struct stat status = {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

QString LastStep(const QByteArray& path)
{
    // With no slash, lastIndexOf gives -1 and the whole path is the name.
    return QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1));
}

} // namespace

QList<Place> DesktopPlaces(const QByteArray& home, const QString& homeName)
{
    QList<Place> places;
    const auto add = [&](const QString& name, const QByteArray& path) {
        for (const Place& place : places) {
            // Paths are compared byte for byte, so "/a" and "/a/" are two places.
            if (place.path == path) {
                return;
            }
        }
        if (IsFolder(path)) {
            places.append({name, path});
        }
    };
    if (!home.isEmpty()) {
        add(homeName, home);
    }
    // The user folders as user-dirs.dirs names them; one that is not set is the home folder.
    for (const auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
                                QStandardPaths::DownloadLocation, QStandardPaths::MusicLocation,
                                QStandardPaths::PicturesLocation, QStandardPaths::MoviesLocation}) {
        const QByteArray path = QFile::encodeName(QStandardPaths::writableLocation(location));
        if (!path.isEmpty() && path != home) {
            add(LastStep(path), path);
        }
    }
    // GTK's bookmarks: a URI a line, then its label if it has one.
    QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // An unset or relative XDG_CONFIG_HOME falls back to home/.config.
    if (!config.startsWith('/')) {
        config = home + "/.config";
    }
    QFile bookmarks(QFile::decodeName(config + "/gtk-3.0/bookmarks"));
    if (bookmarks.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : bookmarks.readAll().split('\n')) {
            // With no space, indexOf gives -1 and left(-1) keeps the whole line as the URI.
            const qsizetype space = line.indexOf(' ');
            const QByteArray uri = line.left(space);
            if (!uri.startsWith("file:///")) {
                continue;
            }
            // The URI keeps the path's bytes percent-encoded.
            const QByteArray path = QByteArray::fromPercentEncoding(uri.mid(7));
            const QString label =
                space < 0 ? LastStep(path) : QString::fromUtf8(line.mid(space + 1)).trimmed();
            // A label that trims to nothing falls back to the folder's own name.
            add(label.isEmpty() ? LastStep(path) : label, path);
        }
    }
    return places;
}

} // namespace belmira

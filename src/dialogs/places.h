#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace belmira {

// A folder the save dialog offers beside its list, as GTK's does.
struct Place
{
    QString name;
    QByteArray path; // the file system's bytes
};

// The places of this desktop: the home folder (named `homeName`), the XDG user folders that exist
// (Desktop, Documents, Downloads, Music, Pictures, Videos), then the folders of the GTK bookmarks
// file that exist, under their labels. No home folder, no home place.
QList<Place> DesktopPlaces(const QByteArray& home, const QString& homeName);

} // namespace belmira

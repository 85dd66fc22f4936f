#pragma once

#include <QByteArray>
#include <QString>

class QUrl;
class QWidget;

namespace belmira {

// What a chooser's answer names: the path as the file system's bytes, or, where it cannot be
// used, the reason, shown to the user. Exactly one of the two is set.
struct ChosenPath
{
    QByteArray path;
    QString refusal;
};

// The path that the URL of a chosen file names, byte for byte. A local file's URL carries the
// name's bytes percent-encoded, so a name that is not UTF-8 comes through whole where the portal
// hands over its URI. A chooser that decoded the name as UTF-8 first (Qt's GTK 3 theme does) has
// put U+FFFD where the bytes were: that path names another file than the one chosen, and is
// refused, as is anything that is not a local file.
ChosenPath PathOfChosenUrl(const QUrl& url);

// The save dialog of the desktop, where the platform theme offers one (GTK's through Qt's GTK 3
// theme, the desktop portal's, KDE's): it lists what the desktop lists and takes a typed name
// literally. It starts in the folder of the last path with its name, offers the one file type,
// asks before it replaces a file and adds ".txt" to a name without a dot, asking again if a file
// of that name exists, as the chooser could not.
class DesktopSaveChooser
{
public:
    enum class Outcome { NotOffered, Chosen, Cancelled };

    // Runs the desktop's chooser modally over `parent`, starting from `path`. On Chosen, `path`
    // holds the chosen one; NotOffered, at once, where the platform theme has no chooser.
    static Outcome run(QWidget* parent, QByteArray& path);
};

} // namespace belmira

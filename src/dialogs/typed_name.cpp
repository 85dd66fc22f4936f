#include "dialogs/typed_name.h"

#include <QList>

namespace belmira {

bool HoldsControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            return true;
        }
    }
    return false;
}

QByteArray CleanedPath(const QByteArray& path)
{
    QList<QByteArray> steps;
    for (const QByteArray& step : path.split('/')) {
        if (step == "..") {
            if (!steps.isEmpty()) {
                steps.removeLast();
            }
        } else if (!step.isEmpty() && step != ".") {
            steps.append(step);
        }
    }
    QByteArray cleaned;
    for (const QByteArray& step : steps) {
        cleaned += '/' + step;
    }
    return cleaned.isEmpty() ? QByteArrayLiteral("/") : cleaned;
}

TypedName ReadTypedName(const QByteArray& typed, const NameSurroundings& around, bool listed)
{
    TypedName read;
    if (typed.isEmpty()) {
        return read;
    }
    // As the dialog shows the name: a byte that is not UTF-8 as U+FFFD.
    if (!listed && HoldsControlCharacter(QString::fromUtf8(typed))) {
        read.outcome = TypedName::Outcome::ControlCharacter;
        return read;
    }

    // A path names its own folder, ~/ the home folder and ~name/ that user's; any other name is
    // in the folder shown. A user that does not exist leaves the name as it is, as the shell
    // does.
    QByteArray path = around.folder + '/' + typed;
    if (listed) {
        // as it stands
    } else if (typed.startsWith('~')) {
        const qsizetype slash = typed.indexOf('/');
        const QByteArray user = typed.mid(1, slash < 0 ? -1 : slash - 1);
        const QByteArray home =
            user.isEmpty() ? around.home : (around.homeOf ? around.homeOf(user) : QByteArray());
        if (!home.isEmpty()) {
            path = home + (slash < 0 ? QByteArray() : typed.mid(slash));
        } else if (user.isEmpty()) {
            read.outcome = TypedName::Outcome::NoHome;
            return read;
        }
    } else if (typed.startsWith('/')) {
        path = typed;
    }
    path = CleanedPath(path);
    if (around.isFolder(path)) {
        read.outcome = TypedName::Outcome::OpenFolder;
        read.path = path;
        return read;
    }
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
    QByteArray name = path.mid(slash + 1);
    // A typed "new/" names a folder that is not there (the cleaned path has lost its slash).
    if (!listed && (typed.endsWith('/') || typed.endsWith("/.") || typed.endsWith("/.."))) {
        read.outcome = TypedName::Outcome::MissingFolder;
        read.path = path;
        return read;
    }
    if (name.isEmpty() || !around.isFolder(folder)) {
        read.outcome = TypedName::Outcome::MissingFolder;
        read.path = folder;
        return read;
    }
    if (!name.contains('.')) {
        name += ".txt";
        path += ".txt";
    }
    // The limit is the file system's, in bytes, and so differs from folder to folder.
    const qsizetype longest = around.longestName(folder);
    if (name.size() > longest) {
        read.outcome = TypedName::Outcome::TooLong;
        read.length = name.size();
        read.longest = longest;
        return read;
    }
    read.outcome = TypedName::Outcome::Save;
    read.path = path;
    return read;
}

} // namespace belmira

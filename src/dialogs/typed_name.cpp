#include "dialogs/typed_name.h"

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

TypedName ReadTypedName(const QByteArray& typed, const NameSurroundings& around)
{
    TypedName read;
    if (typed.isEmpty()) {
        return read;
    }
    // As the dialog shows the name: a byte that is not UTF-8 as U+FFFD.
    if (HoldsControlCharacter(QString::fromUtf8(typed))) {
        read.outcome = TypedName::Outcome::ControlCharacter;
        return read;
    }

    // A path names its own folder, ~/ the home folder; any other name is in the folder shown.
    QByteArray path;
    if (typed == "~" || typed.startsWith("~/")) {
        path = around.home + typed.mid(1);
    } else if (typed.startsWith('/')) {
        path = typed;
    } else {
        path = around.folder + '/' + typed;
    }
    if (around.isFolder(path)) {
        read.outcome = TypedName::Outcome::OpenFolder;
        read.path = path;
        return read;
    }
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
    QByteArray name = path.mid(slash + 1);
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

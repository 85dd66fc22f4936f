#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace belmira {

// What the save dialog needs to know of the file system to read a typed name.
struct NameSurroundings
{
    QByteArray folder; // the folder the dialog shows
    QByteArray home;   // the home folder, for "~/"; empty where there is none
    // The home folder of the user named, for "~name/"; empty for no such user.
    std::function<QByteArray(const QByteArray& user)> homeOf;
    std::function<bool(const QByteArray& path)> isFolder;
    // The longest name, in bytes, that the folder's file system takes.
    std::function<qsizetype(const QByteArray& folder)> longestName;
};

// What a name typed into the save dialog comes to.
struct TypedName
{
    enum class Outcome {
        Nothing,          // no name
        OpenFolder,       // `path` is a folder, which the dialog opens
        Save,             // `path` is the file to save
        ControlCharacter, // the name holds a control character, which no one can see
        MissingFolder,    // `path` is a folder that does not exist
        TooLong,          // the name is `length` bytes, the folder takes `longest`
        NoHome,           // the name starts with "~", and the user has no home folder
    };
    Outcome outcome = Outcome::Nothing;
    QByteArray path;
    qsizetype length = 0;
    qsizetype longest = 0;
};

// The name typed is the name saved, byte for byte: a name with a folder path names a file in that
// folder, "~/" stands for the home folder and "~name/" for that user's, and any other name is in
// the folder shown. A name that names a folder opens it; a name without a "." gets ".txt". The
// file system's bytes throughout, which need not be UTF-8.
//
// The path is one path from the folder shown on: its "." and ".." steps and doubled slashes are
// taken out as text, as the folder shown had them taken out (CleanedPath), before anything else
// is asked of it, so that the folder it opens, the file the replace question names, the file
// written and the folder the next dialog shows are the same. (Left to the kernel, ".." after a
// symbolic link would lead to the link's target's parent, a folder the dialog never showed.)
//
// A name `listed` (chosen from the list, not typed) is a name in the folder shown as it stands:
// neither "~" nor a control character in it means anything else.
TypedName ReadTypedName(const QByteArray& typed, const NameSurroundings& around,
                        bool listed = false);

// `path`, absolute, with its "." and ".." steps and doubled slashes taken out, as a shell's cd
// does: the folders the user went through, not those the links lead to.
QByteArray CleanedPath(const QByteArray& path);

// A line break, a tab and the other control characters, which a person cannot see in a name.
bool HoldsControlCharacter(const QString& text);

} // namespace belmira

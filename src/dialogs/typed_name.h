#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace belmira {

// What the save dialog needs to know of the file system to read a typed name.
struct NameSurroundings
{
    QByteArray folder; // the folder the dialog shows
    QByteArray home;   // the home folder, for "~/"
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
    };
    Outcome outcome = Outcome::Nothing;
    QByteArray path;
    qsizetype length = 0;
    qsizetype longest = 0;
};

// The name typed is the name saved, byte for byte: a name with a folder path names a file in that
// folder, "~/" stands for the home folder, and any other name is in the folder shown. A name that
// names a folder opens it; a name without a "." gets ".txt". The file system's bytes throughout,
// which need not be UTF-8.
TypedName ReadTypedName(const QByteArray& typed, const NameSurroundings& around);

// A line break, a tab and the other control characters, which a person cannot see in a name.
bool HoldsControlCharacter(const QString& text);

} // namespace belmira

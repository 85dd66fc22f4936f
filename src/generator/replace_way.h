#pragma once

namespace belmira {

// What keeps a new file from taking the place of the file being replaced, as each platform's
// ReplaceFileContent finds it.
enum class Obstacle {
    None,
    NotAFile,      // a device or pipe: written to, never replaced by a file
    OtherNames,    // other hard links, which would keep the old list
    Traits,        // an owner, group, mode or attribute that a new file cannot be given
    FolderRefuses, // this user may not make a file in the folder, or rename over the target
    Failure,       // anything else: its reason is the answer
};

enum class ReplaceWay {
    Replace,      // a new file takes the target's place whole
    WriteInPlace, // the target itself is written
    Refuse,       // nothing is written; the failure is reported
};

// The one rule for how a list is saved: a new file takes the target's place where nothing stands
// in the way; an existing file that only a new file's place stands in the way of is written
// where it is; any other failure, and any obstacle to a file that does not exist yet, is
// reported.
ReplaceWay ChooseWay(bool targetExists, Obstacle obstacle);

} // namespace belmira

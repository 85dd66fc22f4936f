#pragma once

namespace belmira {

// What keeps a new file from taking the place of the file being replaced, or a copy of the file
// from being made beside it before it is written where it is, as each platform finds it.
enum class Obstacle {
    None,
    NotAFile,      // a device or pipe: written to, never replaced by a file
    OtherNames,    // other hard links, which would keep the old list
    Traits,        // an owner, group, mode or attribute that a new file cannot be given
    FolderRefuses, // this user may not make a file in the folder, or rename over the target
    MountPoint,    // the target is a mount point (a file bound into place) or on another mount
    NoRoomForCopy, // the copy of the earlier content found no room beside the file
    CopyRefused,   // the folder lets no copy be made beside the file
    Failure,       // anything else: its reason is the answer
};

enum class ReplaceWay {
    Replace,      // a new file takes the target's place whole
    WriteInPlace, // the target itself is written, with a copy of its earlier content beside it
                  // until the new content has reached the disk
    WriteInPlaceWithoutCopy, // the target itself is written, with no copy
    Refuse,                  // nothing is written; the failure is reported
};

// The one rule for how a list is saved (docs/design.md, "Saving a list"):
// - a new file takes the target's place where nothing stands in the way;
// - an existing file that only a new file's place stands in the way of is written where it is,
//   after a copy of its earlier content has been made beside it;
// - where the folder allows no copy, the file is written where it is all the same, since the
//   user could not save there at all otherwise;
// - where the copy finds no room, the save is refused, which loses nothing: the old list stays
//   whole and the user can make room and save again;
// - any other failure, and any obstacle to a file that does not exist yet, is reported.
ReplaceWay ChooseWay(bool targetExists, Obstacle obstacle);

} // namespace belmira

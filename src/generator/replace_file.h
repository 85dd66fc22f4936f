#pragma once

#include "generator/list_file_error.h"

#include <string>

namespace belmira {

// Puts `content` in the place of the file at `path` (UTF-8 on Windows, the file system's bytes
// elsewhere). The content goes into a new file beside the target (unnamed until it is whole where
// the file system allows), reaches the disk and then takes the target's place, so a failure
// leaves the target as it was. An existing target is held against other programs first (flock
// and fcntl locks on POSIX systems, an open without sharing on Windows), and one that another
// program holds or that may not be written is refused. On POSIX systems a symbolic link stays and
// the file it names is replaced, with its mode, its owner where permitted, its extended
// attributes and ACLs; on Windows the replaced file's attributes carry over. A writable target
// that no new file can stand in for (ChooseWay) is written where it is, with a copy of its
// earlier content beside it until the new content has reached the disk, so that the file or the
// copy holds a whole list at every moment. Works relative to the target's folder, so a path as
// long as the system takes is saved. A termination signal waits for the save (SaveUnderWay).
// Throws ListFileError.
void ReplaceFileContent(const std::string& path, const std::string& content);

} // namespace belmira

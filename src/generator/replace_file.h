#pragma once

#include "generator/list_file_error.h"

#include <string>

namespace belmira {

// Puts `content` in the place of the file at `path` (UTF-8 on Windows, the file system's bytes
// elsewhere). The content goes into a new file beside the target, reaches the disk and then takes
// the target's place, so a failure leaves the target as it was. An existing target is held
// against other programs first (flock and fcntl locks on POSIX systems, an open without sharing
// on Windows), and one that another program holds or that may not be written is refused. On
// POSIX systems a symbolic link stays and the file it names is replaced, with its mode, its owner
// where permitted, its extended attributes and ACLs; on Windows the replaced file's attributes
// carry over. A writable target that no new file can stand in for (ChooseWay) is written where
// it is, once room for the content is reserved. Throws ListFileError.
void ReplaceFileContent(const std::string& path, const std::string& content);

} // namespace belmira

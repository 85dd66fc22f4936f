#pragma once

#include "generator/list_file_error.h"

#include <string>
#include <vector>

namespace belmira {

// Writes each number followed by CR LF, preceded by the UTF-8 mark EF BB BF exactly when the
// system's text encoding is UTF-8 (SystemEncodingIsUtf8), in place of the file at `path`
// (ReplaceFileContent). Throws ListFileError "Cannot create file "<path>". <reason>" or "Stream
// write error".
void SaveNumberList(const std::string& path, const std::vector<std::string>& numbers);

} // namespace belmira

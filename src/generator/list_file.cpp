#include "generator/list_file.h"

#include <utility>

namespace belmira {

ListFileError ListFileError::Creating(const std::string& path, std::string reason)
{
    const auto end = reason.find_last_not_of(" \t\r\n.");
    reason.erase(end == std::string::npos ? 0 : end + 1);
    return {Kind::CannotCreate, path, std::move(reason)};
}

void SaveNumberList(const std::string& path, const std::vector<std::string>& numbers)
{
    // The whole content is ready before any file is touched, so nothing after that can fail for
    // want of memory half-way.
    std::string content;
    if (SystemEncodingIsUtf8()) {
        content.append("\xEF\xBB\xBF");
    }
    for (const std::string& number : numbers) {
        content.append(number).append("\r\n");
    }
    ReplaceFileContent(path, content);
}

} // namespace belmira

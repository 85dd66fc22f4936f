#include "generator/list_file.h"

#include "generator/replace_file.h"
#include "generator/system_encoding.h"

namespace belmira {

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

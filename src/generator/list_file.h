#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace belmira {

// Raised when a list file cannot be created or written; what() is the message the error box shows.
class ListFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes each number followed by CR LF, preceded by the UTF-8 mark EF BB BF exactly when the
// locale's code set is UTF-8. The file is created or emptied only once this program holds an
// exclusive lock on it. Throws ListFileError "Cannot create file "<path>". <reason>" or
// "Stream write error".
void SaveNumberList(const std::string& path, const std::vector<std::string>& numbers);

} // namespace belmira

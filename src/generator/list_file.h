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
// locale's code set is UTF-8. The list goes into a new file beside the target, reaches the disk
// and then takes the target's place (where a symbolic link points; mode and owner kept), so a
// failure leaves the target as it was; an existing file is locked against other programs first,
// and one without write permission is refused. Where no file can be made beside it, a writable
// target is emptied and written where it is. Throws ListFileError
// "Cannot create file "<path>". <reason>" or "Stream write error".
void SaveNumberList(const std::string& path, const std::vector<std::string>& numbers);

} // namespace belmira

#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace belmira {

// Raised when a list file cannot be created or written. It carries what its message is made of,
// so that the window can word it in the user's language; what() is the English wording.
class ListFileError : public std::runtime_error
{
public:
    enum class Kind {
        CannotCreate, // "Cannot create file "<path>". <reason>"
        WriteError,   // "Stream write error"
    };

    // `reason` is the system's description of the failure, as the C library words it.
    ListFileError(Kind kind, std::string path, std::string reason)
        : std::runtime_error(kind == Kind::CannotCreate
                                 ? "Cannot create file \"" + path + "\". " + reason
                                 : std::string("Stream write error")),
          m_kind(kind), m_path(std::move(path)), m_reason(std::move(reason))
    {}

    Kind kind() const noexcept { return m_kind; }
    const std::string& path() const noexcept { return m_path; }
    const std::string& reason() const noexcept { return m_reason; }

private:
    Kind m_kind;
    std::string m_path;
    std::string m_reason;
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

#pragma once

#include <stdexcept>
#include <string>
#include <utility>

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

    // `reason` is the system's description of the failure, as the C library words it, or on
    // Windows the system's message table, in UTF-8.
    ListFileError(Kind kind, std::string path, std::string reason)
        : std::runtime_error(kind == Kind::CannotCreate
                                 ? "Cannot create file \"" + path + "\". " + reason
                                 : std::string("Stream write error")),
          m_kind(kind), m_path(std::move(path)), m_reason(std::move(reason))
    {}

    // A create failure. The system's description loses its trailing blanks, line breaks and full
    // stops, which the error box would otherwise double.
    static ListFileError Creating(const std::string& path, std::string reason)
    {
        const auto end = reason.find_last_not_of(" \t\r\n.");
        reason.erase(end == std::string::npos ? 0 : end + 1);
        return {Kind::CannotCreate, path, std::move(reason)};
    }
    static ListFileError Writing() { return {Kind::WriteError, {}, {}}; }

    Kind kind() const noexcept { return m_kind; }
    const std::string& path() const noexcept { return m_path; }
    const std::string& reason() const noexcept { return m_reason; }

private:
    Kind m_kind;
    std::string m_path;
    std::string m_reason;
};

} // namespace belmira

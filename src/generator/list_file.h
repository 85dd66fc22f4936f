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
    static ListFileError Creating(const std::string& path, std::string reason);
    static ListFileError Writing() { return {Kind::WriteError, {}, {}}; }

    Kind kind() const noexcept { return m_kind; }
    const std::string& path() const noexcept { return m_path; }
    const std::string& reason() const noexcept { return m_reason; }

private:
    Kind m_kind;
    std::string m_path;
    std::string m_reason;
};

// Writes each number followed by CR LF, preceded by the UTF-8 mark EF BB BF exactly when the
// system's text encoding is UTF-8, in place of the file at `path` (ReplaceFileContent). Throws
// ListFileError "Cannot create file "<path>". <reason>" or "Stream write error".
void SaveNumberList(const std::string& path, const std::vector<std::string>& numbers);

// Whether the system's text encoding is UTF-8, read at each call: the locale's code set on POSIX
// systems, the ANSI code page (GetACP) on Windows.
bool SystemEncodingIsUtf8();

// Puts `content` in the place of the file at `path` (UTF-8 on Windows, the file system's bytes
// elsewhere). The content goes into a new file beside the target, reaches the disk and then takes
// the target's place, so a failure leaves the target as it was. An existing target is held
// against other programs first (flock and fcntl locks on POSIX systems, an open without sharing
// on Windows), and one that another program holds or that may not be written is refused. On
// POSIX systems a symbolic link stays and the file it names is replaced, with its mode, its owner
// where permitted, its extended attributes and ACLs; on Windows the replaced file's attributes
// carry over. A writable target that no new file can stand in for (no file can be made beside
// it, it has other hard links, or its attributes cannot be carried over) is written where it is,
// once room for the content is reserved. Throws ListFileError.
void ReplaceFileContent(const std::string& path, const std::string& content);

} // namespace belmira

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
        // "Cannot create file "<path>". <reason>": nothing was written.
        CannotCreate,
        // "Cannot create file "<path>". The process cannot access the file because it is being
        // used by another process": another program holds the file locked; nothing was written.
        InUse,
        // "Stream write error": a write failed and the file is as it was, or absent.
        WriteError,
        // "Stream write error. The file's earlier content is kept in "<copy>"": a write into the
        // file itself failed and its earlier content could not be put back; the copy holds it.
        EarlierContentKept,
        // "The list was written to "<path>", but the system could not confirm that it reached the
        // disk. <reason>": the file holds the new list, as far as the program can read it.
        Unconfirmed,
    };

    // `reason` is the system's description of the failure, as the C library words it, or on
    // Windows the system's message table, in UTF-8. `copy` is the path of the copy that keeps the
    // file's earlier content (EarlierContentKept only).
    ListFileError(Kind kind, std::string path, std::string reason, std::string copy = {})
        : std::runtime_error(EnglishMessage(kind, path, reason, copy)), m_kind(kind),
          m_path(std::move(path)), m_reason(std::move(reason)), m_copy(std::move(copy))
    {}

    // A create failure. The system's description loses its trailing blanks, line breaks and full
    // stops, which the error box would otherwise double.
    static ListFileError Creating(const std::string& path, std::string reason)
    {
        return {Kind::CannotCreate, path, Trimmed(std::move(reason))};
    }
    static ListFileError Writing() { return {Kind::WriteError, {}, {}}; }
    static ListFileError InUse(const std::string& path) { return {Kind::InUse, path, {}}; }
    static ListFileError KeptIn(const std::string& path, const std::string& copy)
    {
        return {Kind::EarlierContentKept, path, {}, copy};
    }
    static ListFileError Unconfirmed(const std::string& path, std::string reason)
    {
        return {Kind::Unconfirmed, path, Trimmed(std::move(reason))};
    }

    Kind kind() const noexcept { return m_kind; }
    const std::string& path() const noexcept { return m_path; }
    const std::string& reason() const noexcept { return m_reason; }
    const std::string& copy() const noexcept { return m_copy; }

private:
    static std::string Trimmed(std::string reason)
    {
        const auto end = reason.find_last_not_of(" \t\r\n.");
        reason.erase(end == std::string::npos ? 0 : end + 1);
        return reason;
    }

    static std::string EnglishMessage(Kind kind, const std::string& path, const std::string& reason,
                                      const std::string& copy)
    {
        switch (kind) {
        case Kind::CannotCreate:
            return "Cannot create file \"" + path + "\". " + reason;
        case Kind::InUse:
            return "Cannot create file \"" + path +
                   "\". The process cannot access the file because it is being used by another "
                   "process";
        case Kind::WriteError:
            break;
        case Kind::EarlierContentKept:
            return "Stream write error. The file's earlier content is kept in \"" + copy + "\"";
        case Kind::Unconfirmed:
            return "The list was written to \"" + path +
                   "\", but the system could not confirm that it reached the disk. " + reason;
        }
        return "Stream write error";
    }

    Kind m_kind;
    std::string m_path;
    std::string m_reason;
    std::string m_copy;
};

} // namespace belmira

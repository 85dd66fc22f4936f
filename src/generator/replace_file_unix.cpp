#include "generator/replace_file.h"
#include "generator/replace_way.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace belmira {
namespace {

[[noreturn]] void ThrowCannotCreate(const std::string& path, int error)
{
    throw ListFileError::Creating(path, std::strerror(error));
}

[[noreturn]] void ThrowWriteError()
{
    throw ListFileError::Writing();
}

// Closes its descriptor when it goes, so that no way out of ReplaceFileContent leaves one behind.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~Descriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes now and tells whether the system reported success.
    bool Close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

// The temporary file the list is written to before it takes the target's place. Unless Keep()
// is called it is removed when it goes, whatever made the export fail.
class TemporaryFile
{
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { Remove(); }

    // Creates a new file beside `target`, with `mode` as open() takes it. False with errno set.
    bool Create(const std::string& target, mode_t mode);
    void Remove()
    {
        m_file = Descriptor();
        if (!m_path.empty()) {
            ::unlink(m_path.c_str());
            m_path.clear();
        }
    }
    void Keep() { m_path.clear(); }

    Descriptor& File() { return m_file; }
    const std::string& Path() const { return m_path; }

private:
    Descriptor m_file;
    std::string m_path;
};

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool TemporaryFile::Create(const std::string& target, mode_t mode)
{
    // Named after the target, so that one left by a crash tells which list it was; short enough
    // for any file system's name limit.
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string prefix =
        target.substr(0, nameStart) + "." + target.substr(nameStart, 200) + ".";
    static std::uint64_t counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::uint64_t mix = static_cast<std::uint64_t>(now.tv_nsec) ^
                            (static_cast<std::uint64_t>(::getpid()) << 32) ^
                            (++counter * 0x9E3779B97F4A7C15u);
        char suffix[8];
        for (char& c : suffix) {
            c = "0123456789abcdefghijklmnopqrstuvwxyz"[mix % 36];
            mix /= 36;
        }
        std::string path = prefix + std::string(suffix, sizeof suffix);
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            m_file = Descriptor(fd);
            m_path = std::move(path);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false; // errno is EEXIST
}

// Follows symbolic links from `path` to the file they finally name, which need not exist: the
// list replaces that file, and the links stay. False with errno set only for a link that cannot
// be read or a loop; any other trouble with the path shows when it is opened.
bool ResolveLinks(std::string& path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status = {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return true;
        }
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
        if (length < 0) {
            return false;
        }
        if (static_cast<std::size_t>(length) == sizeof buffer) {
            errno = ENAMETOOLONG;
            return false;
        }
        std::string target(buffer, static_cast<std::size_t>(length));
        path = !target.empty() && target.front() == '/' ? std::move(target)
                                                        : FolderOf(path) + "/" + target;
    }
    errno = ELOOP;
    return false;
}

// Writes all of `bytes`, continuing after partial writes; false on an error or a write that
// takes nothing.
bool WriteAll(int fd, const std::string& bytes)
{
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Writes the list over the open file's content, as the only way left where a new file cannot take
// its place whole. Room for all of it is taken first, so that a full disk is a write error with
// the old list still there; a file system that cannot reserve room (NFS) is written without.
// A device or pipe has no length to reserve or cut, nor anything to sync.
void WriteInPlace(Descriptor& file, bool regular, const std::string& content)
{
    const int fd = file.Get();
    if (regular && !content.empty()) {
        int result = 0;
        do {
            result = ::fallocate(fd, 0, 0, static_cast<off_t>(content.size()));
        } while (result != 0 && errno == EINTR);
        if (result != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
            ThrowWriteError();
        }
    }
    if (!WriteAll(fd, content)) {
        ThrowWriteError();
    }
    if (regular && (::ftruncate(fd, static_cast<off_t>(content.size())) != 0 || ::fsync(fd) != 0)) {
        ThrowWriteError();
    }
    // Some file systems (network, quota) report a failed write only here.
    if (!file.Close()) {
        ThrowWriteError();
    }
}

// Extended attributes by name and value; ACLs are among them (system.posix_acl_access).
using Attributes = std::vector<std::pair<std::string, std::string>>;

// The names of the file's extended attributes. A file system without them has none; false with
// errno set when they cannot be read.
bool ListAttributeNames(int fd, std::vector<std::string>& names)
{
    names.clear();
    std::string buffer;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            return errno == ENOTSUP;
        }
        buffer.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) { // ERANGE: one was added meanwhile
            return false;
        }
    }
    for (std::size_t start = 0; start < buffer.size();) {
        const std::size_t end = buffer.find('\0', start);
        names.push_back(buffer.substr(start, end - start));
        start = end == std::string::npos ? buffer.size() : end + 1;
    }
    return true;
}

// False with errno set when an attribute cannot be read.
bool ReadAttributes(int fd, Attributes& attributes)
{
    std::vector<std::string> names;
    if (!ListAttributeNames(fd, names)) {
        return false;
    }
    attributes.clear();
    for (std::string& name : names) {
        std::string value;
        for (;;) {
            const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
            if (size < 0 && errno == ENODATA) { // removed meanwhile
                break;
            }
            if (size < 0) {
                return false;
            }
            value.resize(static_cast<std::size_t>(size));
            const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
            if (got >= 0) {
                value.resize(static_cast<std::size_t>(got));
                attributes.emplace_back(std::move(name), std::move(value));
                break;
            }
            if (errno != ERANGE) {
                return false;
            }
        }
    }
    return true;
}

// Gives the new file exactly the old one's attributes, and none of those it was created with, such
// as its folder's default ACL. False when any of them could not be set or removed.
bool CarryAttributes(int fd, const Attributes& attributes)
{
    for (const auto& [name, value] : attributes) {
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) {
            return false;
        }
    }
    std::vector<std::string> present;
    if (!ListAttributeNames(fd, present)) {
        return false;
    }
    for (const std::string& name : present) {
        bool wanted = false;
        for (const auto& attribute : attributes) {
            wanted = wanted || attribute.first == name;
        }
        if (!wanted && ::fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA) {
            return false;
        }
    }
    return true;
}

// Holds the file against other programs with both kinds of lock, as they lock with either and on
// Linux the two kinds do not see each other. The POSIX lock is an open file description's (OFD):
// unlike a classic fcntl lock, no other descriptor of this process that closes the file can
// release it, and it also meets this process's own classic locks. False with errno set.
bool HoldAgainstOtherPrograms(int fd)
{
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        return false;
    }
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET; // l_start and l_len 0: the whole file, however long it grows
    do {
        result = ::fcntl(fd, F_OFD_SETLK, &whole);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// A folder this user may not create files in, or a sticky folder's file of another owner that
// only its owner may rename over, still lets a writable file be written where it is.
Obstacle ObstacleOf(int error)
{
    return error == EACCES || error == EPERM ? Obstacle::FolderRefuses : Obstacle::Failure;
}

void SyncFolder(const std::string& folder)
{
    const Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new list has already taken the old one's place; a folder that cannot be synced (some
    // file systems refuse it) changes nothing the user could act on.
    if (handle.IsOpen()) {
        ::fsync(handle.Get());
    }
}

} // namespace

void ReplaceFileContent(const std::string& path, const std::string& content)
{
    if (path.find('\0') != std::string::npos) {
        ThrowCannotCreate(path, EINVAL); // the system would silently use a shorter path
    }
    std::string target = path;
    if (!ResolveLinks(target)) {
        ThrowCannotCreate(path, errno);
    }

    // The file being replaced stays open and locked to this program until its successor has
    // taken its place, so that a file another program holds locked is refused before anything
    // is written.
    Descriptor existing(::open(target.c_str(), O_RDWR | O_CLOEXEC));
    if (!existing.IsOpen() && errno != ENOENT) {
        ThrowCannotCreate(path, errno);
    }
    struct stat status = {};
    Attributes attributes;
    if (existing.IsOpen()) {
        if (!HoldAgainstOtherPrograms(existing.Get()) || ::fstat(existing.Get(), &status) != 0) {
            ThrowCannotCreate(path, errno);
        }
        // A file without write permission is read-only for everyone, root included, who could
        // otherwise open it and rename over it.
        if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            ThrowCannotCreate(path, EACCES);
        }
        const Obstacle obstacle = !S_ISREG(status.st_mode) ? Obstacle::NotAFile
                                  : status.st_nlink > 1    ? Obstacle::OtherNames
                                  : !ReadAttributes(existing.Get(), attributes) ? Obstacle::Traits
                                                                                : Obstacle::None;
        if (ChooseWay(true, obstacle) == ReplaceWay::WriteInPlace) {
            WriteInPlace(existing, obstacle != Obstacle::NotAFile, content);
            return;
        }
    }

    TemporaryFile temporary;
    // A new list takes the mode that creating it would give; a replacement the old file's.
    if (!temporary.Create(target, existing.IsOpen() ? S_IRUSR | S_IWUSR : 0666)) {
        const int error = errno;
        if (ChooseWay(existing.IsOpen(), ObstacleOf(error)) == ReplaceWay::WriteInPlace) {
            WriteInPlace(existing, true, content);
            return;
        }
        ThrowCannotCreate(path, error);
    }
    const int fd = temporary.File().Get();
    // The content goes in first, as a write would clear the set-user-ID and set-group-ID bits
    // (unless root writes) and the file capabilities that are carried over below.
    if (!WriteAll(fd, content)) {
        ThrowWriteError();
    }
    if (existing.IsOpen()) {
        // Only root may give a file away, and others only to a group they belong to: a file
        // the new one cannot stand in for with its owner, group and mode is written where it
        // is. File systems without owners or modes (FAT) refuse the calls but give every file
        // the same. A change of owner clears the capabilities, so the attributes come after it.
        [[maybe_unused]] const int ignored = ::fchown(fd, status.st_uid, status.st_gid);
        ::fchmod(fd, status.st_mode & 07777);
        struct stat made = {};
        if (!CarryAttributes(fd, attributes) || ::fstat(fd, &made) != 0 ||
            made.st_uid != status.st_uid || made.st_gid != status.st_gid ||
            (made.st_mode & 07777) != (status.st_mode & 07777)) {
            temporary.Remove();
            WriteInPlace(existing, true, content); // ChooseWay(true, Obstacle::Traits)
            return;
        }
    }
    if (::fsync(fd) != 0 || !temporary.File().Close()) {
        ThrowWriteError();
    }
    if (::rename(temporary.Path().c_str(), target.c_str()) != 0) {
        const int error = errno;
        if (ChooseWay(existing.IsOpen(), ObstacleOf(error)) == ReplaceWay::WriteInPlace) {
            temporary.Remove();
            WriteInPlace(existing, true, content);
            return;
        }
        ThrowWriteError();
    }
    temporary.Keep();
    SyncFolder(FolderOf(target));
}

} // namespace belmira

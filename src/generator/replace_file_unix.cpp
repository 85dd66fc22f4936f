#include "generator/replace_file.h"
#include "generator/replace_way.h"
#include "generator/save_signals.h"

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

// Network and user-space file systems may interrupt an open as they do the other calls.
int OpenAt(int folder, const char* name, int flags, mode_t mode = 0)
{
    int fd = -1;
    do {
        fd = ::openat(folder, name, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

template <typename Call> int Retried(Call call)
{
    int result = 0;
    do {
        result = call();
    } while (result != 0 && errno == EINTR);
    return result;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder a file is in, held open for the whole save: every file of the save is made, renamed
// and removed relative to it, so that a path as long as the system allows works, however much
// longer the names of the save's own files are, and a folder renamed meanwhile keeps them all.
struct Place
{
    Descriptor folder;
    std::string name; // in the folder; "." for a path that ends in a slash
};

bool OpenPlace(const std::string& path, Place& place)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = FolderOf(path);
    place.name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (place.name.empty()) {
        place.name = ".";
    }
    place.folder = Descriptor(OpenAt(AT_FDCWD, folder.c_str(), O_PATH | O_DIRECTORY));
    return place.folder.IsOpen();
}

// Flushes the folder's entries (a new, renamed or removed name) to the disk. A folder that cannot
// be opened for it or synced (some file systems refuse it) changes nothing the user could act
// on: the file itself has reached the disk.
void SyncFolder(const Place& place)
{
    const Descriptor handle(OpenAt(place.folder.Get(), ".", O_RDONLY | O_DIRECTORY));
    if (handle.IsOpen()) {
        ::fsync(handle.Get());
    }
}

// Eight letters and digits that no other save of this or another process is likely to pick.
std::string RandomSuffix()
{
    static std::uint64_t counter = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t mix = static_cast<std::uint64_t>(now.tv_nsec) ^
                        (static_cast<std::uint64_t>(::getpid()) << 32) ^
                        (++counter * 0x9E3779B97F4A7C15u);
    std::string suffix(8, '0');
    for (char& c : suffix) {
        c = "0123456789abcdefghijklmnopqrstuvwxyz"[mix % 36];
        mix /= 36;
    }
    return suffix;
}

// A name for a file of the save beside the target: named after it, so that one left by a power
// cut tells which list it was, and short enough for any file system's name limit.
std::string NameBeside(const std::string& target)
{
    return "." + target.substr(0, 200) + "." + RandomSuffix();
}

// Creates a new file under a fresh name beside the target, with `mode` as open() takes it. A
// name that another file has is no failure of the save: another is tried. -1 with errno set.
int CreateBeside(const Place& place, mode_t mode, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = NameBeside(place.name);
        const int fd =
            OpenAt(place.folder.Get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            name.clear();
            return -1;
        }
    }
    name.clear();
    errno = EEXIST;
    return -1;
}

// Writes all of `bytes`, continuing after partial writes; false on an error or a write that
// takes nothing.
bool WriteAll(int fd, const char* next, std::size_t left)
{
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool WriteAll(int fd, const std::string& bytes)
{
    return WriteAll(fd, bytes.data(), bytes.size());
}

// Copies the whole content of `from`, read from its start without moving its offset, to the end
// of `to`. False with errno set.
bool CopyContent(int from, int to)
{
    std::vector<char> buffer(1 << 16);
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(got))) {
            return false;
        }
        offset += got;
    }
}

// Makes the open file hold exactly `content` from its start and reach the disk: written over,
// cut to its length, synced. False with errno set.
bool Overwrite(int fd, const std::string& content)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, content) &&
           Retried([&] { return ::ftruncate(fd, static_cast<off_t>(content.size())); }) == 0;
}

// The copy of a file's earlier content that is made beside it before it is written where it
// is. Unless Keep() is called it is removed when it goes.
class EarlierContent
{
public:
    explicit EarlierContent(const Place& place) : m_place(place) {}
    EarlierContent(const EarlierContent&) = delete;
    EarlierContent& operator=(const EarlierContent&) = delete;
    ~EarlierContent() { Remove(); }

    // Copies the content of `file` into a new file beside it, on the disk before this returns.
    // The obstacle that kept it from being made, or Obstacle::None; `written` tells whether the
    // copy was there and its content failed (errno set).
    Obstacle Make(int file, bool& written)
    {
        written = false;
        m_copy = Descriptor(CreateBeside(m_place, S_IRUSR | S_IWUSR, m_name));
        if (!m_copy.IsOpen()) {
            return CopyObstacle(errno, Obstacle::CopyRefused);
        }
        if (!CopyContent(file, m_copy.Get()) ||
            Retried([&] { return ::fsync(m_copy.Get()); }) != 0) {
            const int error = errno;
            written = true;
            Remove();
            errno = error;
            return CopyObstacle(error, Obstacle::Failure);
        }
        SyncFolder(m_place); // the copy's name must outlast a power cut as well
        return Obstacle::None;
    }

    // Puts the earlier content back into `file`, on the disk. False with errno set.
    bool PutBack(int file)
    {
        return ::lseek(file, 0, SEEK_SET) == 0 && CopyContent(m_copy.Get(), file) &&
               Retried([&] {
                   struct stat copy = {};
                   return ::fstat(m_copy.Get(), &copy) == 0 ? ::ftruncate(file, copy.st_size) : -1;
               }) == 0 &&
               Retried([&] { return ::fsync(file); }) == 0;
    }

    void Remove()
    {
        m_copy = Descriptor();
        if (!m_name.empty()) {
            // The new list is whole on the disk by now; a copy that cannot be removed stays.
            ::unlinkat(m_place.folder.Get(), m_name.c_str(), 0);
            m_name.clear();
        }
    }
    void Keep()
    {
        m_copy = Descriptor();
        m_name.clear();
    }
    const std::string& Name() const { return m_name; }

private:
    // No room for the copy refuses the save; a folder that allows no new file lets the file
    // be written without a copy, if `refused` says so.
    static Obstacle CopyObstacle(int error, Obstacle refused)
    {
        if (error == ENOSPC || error == EDQUOT) {
            return Obstacle::NoRoomForCopy;
        }
        return error == EACCES || error == EPERM || error == EROFS ? refused : Obstacle::Failure;
    }

    const Place& m_place;
    Descriptor m_copy;
    std::string m_name;
};

// The path of a file beside `target`'s original path, for a message.
std::string PathBeside(const std::string& target, const std::string& name)
{
    const std::size_t slash = target.rfind('/');
    return slash == std::string::npos ? name : target.substr(0, slash + 1) + name;
}

// Writes the list over the open file's content, as the only way left where a new file cannot take
// its place whole. First a copy of the earlier content is made beside it, so that at every moment
// the file or the copy holds a whole list; then room for the new content is taken, so that a full
// disk is a write error with the old list still there (a file system that cannot reserve room,
// NFS, is written without). The copy goes once the new list has reached the disk. A device or
// pipe has no length to reserve or cut, nor anything to copy or sync.
void WriteInPlace(const std::string& path, const std::string& target, const Place& place,
                  Descriptor& file, bool regular, const std::string& content)
{
    const int fd = file.Get();
    if (!regular) {
        if (!WriteAll(fd, content) || !file.Close()) {
            ThrowWriteError();
        }
        return;
    }
    EarlierContent earlier(place);
    bool written = false;
    const Obstacle obstacle = earlier.Make(fd, written);
    const int error = errno;
    if (obstacle != Obstacle::None && ChooseWay(true, obstacle) == ReplaceWay::Refuse) {
        // A copy that could not be written is a failed write, and nothing else was written; one
        // that could not be made at all is refused with the system's reason.
        if (written) {
            ThrowWriteError();
        }
        ThrowCannotCreate(path, error);
    }
    // Room is reserved without a change of length, so the file holds its earlier list until the
    // new one is written over it.
    if (!content.empty()) {
        const int reserved = Retried([&] {
            return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(content.size()));
        });
        if (reserved != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
            ThrowWriteError();
        }
    }
    if (!Overwrite(fd, content)) {
        if (earlier.Name().empty() || earlier.PutBack(fd)) {
            ThrowWriteError();
        }
        const std::string copy = PathBeside(target, earlier.Name());
        earlier.Keep();
        throw ListFileError::KeptIn(path, copy);
    }
    // The new list is whole in the file from here on, as the program reads it; some file systems
    // (network, quota) report a failed write only when it is synced or closed.
    const bool synced = Retried([&] { return ::fsync(fd); }) == 0;
    const int syncError = errno;
    earlier.Remove();
    if (!synced) {
        throw ListFileError::Unconfirmed(path, std::strerror(syncError));
    }
    if (!file.Close()) {
        throw ListFileError::Unconfirmed(path, std::strerror(errno));
    }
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
// release it, and it also meets this process's own classic locks. A file system that has no
// locks of a kind (ENOLCK, EINVAL) has no such lock to respect. False with errno set.
bool HoldAgainstOtherPrograms(int fd)
{
    const auto unsupported = [] {
        return errno == ENOLCK || errno == EINVAL;
    };
    if (Retried([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) != 0 && !unsupported()) {
        return false;
    }
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET; // l_start and l_len 0: the whole file, however long it grows
    return Retried([&] { return ::fcntl(fd, F_OFD_SETLK, &whole); }) == 0 || unsupported();
}

// Whether a lock call failed because another program holds the file.
bool HeldByAnother(int error)
{
    return error == EWOULDBLOCK || error == EAGAIN || error == EACCES;
}

// A folder this user may not create files in, or a sticky folder's file of another owner that
// only its owner may rename over, still lets a writable file be written where it is; so does a
// file that is a mount point of its own (one file bound into a container) or whose name leads
// to another mount.
Obstacle ObstacleOf(int error)
{
    if (error == EACCES || error == EPERM) {
        return Obstacle::FolderRefuses;
    }
    return error == EBUSY || error == EXDEV ? Obstacle::MountPoint : Obstacle::Failure;
}

// The new file the list is written to before it takes the target's place: unnamed where the
// file system offers it (O_TMPFILE), so that a program killed meanwhile leaves nothing of it, and
// named beside the target otherwise. Unless Keep() is called it is removed when it goes.
class NewFile
{
public:
    explicit NewFile(const Place& place) : m_place(place) {}
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() { Remove(); }

    // Creates the file with `mode` as open() takes it. False with errno set.
    bool Create(mode_t mode)
    {
        // An unnamed file is named through /proc (linkat with AT_EMPTY_PATH needs a privilege).
        if (::access("/proc/self/fd", X_OK) == 0) {
            m_file = Descriptor(OpenAt(m_place.folder.Get(), ".", O_TMPFILE | O_RDWR, mode));
            if (m_file.IsOpen()) {
                return true;
            }
            // Older kernels and file systems without unnamed files: a named one then.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != ENOENT && errno != EINVAL) {
                return false;
            }
        }
        m_file = Descriptor(CreateBeside(m_place, mode, m_name));
        return m_file.IsOpen();
    }

    // Gives the unnamed file a name, `name` or a fresh one beside the target if `name` is
    // empty, once it is whole. A fresh name that another file has is no failure: another is
    // tried. False with errno set.
    bool Name(const std::string& name)
    {
        if (!m_name.empty()) {
            return true;
        }
        const std::string self = "/proc/self/fd/" + std::to_string(m_file.Get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string chosen = name.empty() ? NameBeside(m_place.name) : name;
            if (::linkat(AT_FDCWD, self.c_str(), m_place.folder.Get(), chosen.c_str(),
                         AT_SYMLINK_FOLLOW) == 0) {
                m_name = chosen;
                return true;
            }
            if (errno != EEXIST || !name.empty()) {
                return false;
            }
        }
        errno = EEXIST;
        return false;
    }

    void Remove()
    {
        m_file = Descriptor();
        if (!m_name.empty()) {
            ::unlinkat(m_place.folder.Get(), m_name.c_str(), 0);
            m_name.clear();
        }
    }
    void Keep() { m_name.clear(); }

    Descriptor& File() { return m_file; }
    const std::string& Name() const { return m_name; }
    bool Unnamed() const { return m_name.empty(); }

private:
    const Place& m_place;
    Descriptor m_file;
    std::string m_name;
};

} // namespace

void ReplaceFileContent(const std::string& path, const std::string& content)
{
    // First made, last gone: a termination signal waits until every file of the save is
    // whole, or removed.
    const SaveUnderWay saving;
    if (path.find('\0') != std::string::npos) {
        ThrowCannotCreate(path, EINVAL); // the system would silently use a shorter path
    }
    std::string target = path;
    if (!ResolveLinks(target)) {
        ThrowCannotCreate(path, errno);
    }
    Place place;
    if (!OpenPlace(target, place)) {
        ThrowCannotCreate(path, errno);
    }

    // The file being replaced stays open and locked to this program until its successor has
    // taken its place, so that a file another program holds locked is refused before anything
    // is written.
    Descriptor existing(OpenAt(place.folder.Get(), place.name.c_str(), O_RDWR));
    if (!existing.IsOpen() && errno != ENOENT) {
        ThrowCannotCreate(path, errno);
    }
    const bool replacing = existing.IsOpen();
    struct stat status = {};
    Attributes attributes;
    const auto writeInPlace = [&] {
        WriteInPlace(path, target, place, existing, S_ISREG(status.st_mode), content);
    };
    if (replacing) {
        if (!HoldAgainstOtherPrograms(existing.Get())) {
            if (HeldByAnother(errno)) {
                throw ListFileError::InUse(path);
            }
            ThrowCannotCreate(path, errno);
        }
        if (::fstat(existing.Get(), &status) != 0) {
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
            writeInPlace();
            return;
        }
    }

    NewFile made(place);
    // A new list takes the mode that creating it would give; a replacement the old file's.
    if (!made.Create(replacing ? S_IRUSR | S_IWUSR : 0666)) {
        const int error = errno;
        if (ChooseWay(replacing, ObstacleOf(error)) == ReplaceWay::WriteInPlace) {
            writeInPlace();
            return;
        }
        ThrowCannotCreate(path, error);
    }
    const int fd = made.File().Get();
    // The content goes in first, as a write would clear the set-user-ID and set-group-ID bits
    // (unless root writes) and the file capabilities that are carried over below.
    if (!WriteAll(fd, content)) {
        ThrowWriteError();
    }
    if (replacing) {
        // Only root may give a file away, and others only to a group they belong to: a file
        // the new one cannot stand in for with its owner, group and mode is written where it
        // is. File systems without owners or modes (FAT) refuse the calls but give every file
        // the same. A change of owner clears the capabilities, so the attributes come after it.
        [[maybe_unused]] const int ignored = ::fchown(fd, status.st_uid, status.st_gid);
        ::fchmod(fd, status.st_mode & 07777);
        struct stat given = {};
        if (!CarryAttributes(fd, attributes) || ::fstat(fd, &given) != 0 ||
            given.st_uid != status.st_uid || given.st_gid != status.st_gid ||
            (given.st_mode & 07777) != (status.st_mode & 07777)) {
            made.Remove();
            if (ChooseWay(true, Obstacle::Traits) != ReplaceWay::WriteInPlace) {
                ThrowCannotCreate(path, EPERM);
            }
            writeInPlace();
            return;
        }
    }
    if (Retried([&] { return ::fsync(fd); }) != 0) {
        ThrowWriteError();
    }
    if (!replacing && made.Unnamed()) {
        // The unnamed file takes the target's name directly; a file made there meanwhile by
        // another program stays, and the save is refused.
        if (!made.Name(place.name)) {
            ThrowCannotCreate(path, errno);
        }
        made.Keep();
        const bool closed = made.File().Close();
        const int closeError = errno;
        SyncFolder(place);
        if (!closed) {
            throw ListFileError::Unconfirmed(path, std::strerror(closeError));
        }
        return;
    }
    // A named file is closed before it takes the target's place, as network file systems may
    // report a failed write only then; an unnamed one needs its descriptor to be named, and is
    // named just before it takes the place, so that a program killed meanwhile leaves a name
    // beside the target only for that moment.
    const bool unnamed = made.Unnamed();
    if (!unnamed && !made.File().Close()) {
        ThrowWriteError();
    }
    if (!made.Name({})) {
        ThrowWriteError();
    }
    if (::renameat(place.folder.Get(), made.Name().c_str(), place.folder.Get(),
                   place.name.c_str()) != 0) {
        const int error = errno;
        made.Remove();
        if (ChooseWay(replacing, ObstacleOf(error)) == ReplaceWay::WriteInPlace) {
            writeInPlace();
            return;
        }
        ThrowWriteError();
    }
    made.Keep();
    const bool closed = !unnamed || made.File().Close();
    const int closeError = errno;
    SyncFolder(place);
    if (!closed) {
        throw ListFileError::Unconfirmed(path, std::strerror(closeError));
    }
}

} // namespace belmira

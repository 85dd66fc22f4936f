#include "file_bytes.h"
#include "generator/list_file.h"

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <poll.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using belmira::ListFileError;
using belmira::SaveNumberList;

namespace {

using file_bytes::ReadWhole;
using file_bytes::SaveError;
using file_bytes::WriteWhole;

// What a file that another program holds locked is refused with: the words of the system the
// program was first made for, as the system's own reason ("Resource temporarily unavailable")
// does not say what happened.
const std::string kInUse =
    "The process cannot access the file because it is being used by another process";

// The names in a folder: a failed or finished export must leave no temporary file beside the list.
std::set<std::string> NamesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A list far longer than the 4096 bytes a failing write lets through.
std::vector<std::string> LongList()
{
    return std::vector<std::string>(999, "-2147483648");
}

constexpr uid_t kNobody = 65534;

// Runs `save` as an unprivileged user and returns what it returns. As root, it runs in a child
// process that has dropped to "nobody" (folder permissions do not bind root); else in place.
std::string AsUnprivileged(const std::function<std::string()>& save)
{
    if (geteuid() != 0) {
        return save();
    }
    int channel[2];
    if (pipe(channel) != 0) {
        return "test: no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            _exit(2);
        }
        const std::string result = save();
        const bool sent =
            write(channel[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        _exit(sent ? 0 : 3);
    }
    close(channel[1]);
    std::string result;
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (child > 0 && waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            result = "test: the unprivileged export did not end";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    char buffer[4096];
    ssize_t got = 0;
    while (result.empty() && (got = read(channel[0], buffer, sizeof buffer)) > 0) {
        result.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "test: the unprivileged export failed to run, status " + std::to_string(status);
    }
    return result;
}

// Lets every write to a file fail beyond its first 4096 bytes (EFBIG, the signal ignored): a
// stand-in for a disk that fills up during the export.
class WriteLimit
{
public:
    WriteLimit()
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;
    ~WriteLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int);
};

int OpenDescriptorCount()
{
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

ino_t InodeOf(const fs::path& file)
{
    struct stat status = {};
    return stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Waits for a child process, at most `limit`, then ends it. Its wait status, or -1 if it had to
// be ended.
int WaitWithin(pid_t child, std::chrono::seconds limit)
{
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

// Runs setfacl (Debian's acl package) on `target`; whether it succeeded within 10 seconds.
bool SetFacl(std::vector<std::string> arguments, const fs::path& target)
{
    arguments.insert(arguments.begin(), "setfacl");
    arguments.push_back(target.string());
    std::vector<char*> argv;
    for (std::string& word : arguments) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv.data());
        _exit(127);
    }
    const int status = child > 0 ? WaitWithin(child, std::chrono::seconds(10)) : -1;
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every extended attribute of a file, ACLs included, by name.
std::map<std::string, std::string> AttributesOf(const fs::path& file)
{
    std::map<std::string, std::string> attributes;
    std::string names(65536, '\0');
    const ssize_t length = listxattr(file.c_str(), names.data(), names.size());
    names.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    for (std::size_t start = 0; start < names.size(); start = names.find('\0', start) + 1) {
        const std::string name = names.c_str() + start;
        std::string value(65536, '\0');
        const ssize_t size = getxattr(file.c_str(), name.c_str(), value.data(), value.size());
        value.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
        attributes[name] = value;
    }
    return attributes;
}

// Another process that holds a lock on a file, taken by `take`, until Release(). Should the test
// never release it, the process ends by itself after 30 seconds.
class LockHolder
{
public:
    LockHolder(const std::string& path, bool (*take)(int fd))
    {
        int ready[2];
        int release[2];
        if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(release, O_CLOEXEC) != 0) {
            return;
        }
        m_child = fork();
        if (m_child == 0) {
            alarm(30);
            const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
            const char answer = fd >= 0 && take(fd) ? 'y' : 'n';
            char ignored = 0;
            if (write(ready[1], &answer, 1) == 1) {
                close(release[1]);
                [[maybe_unused]] const ssize_t end = read(release[0], &ignored, 1);
            }
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        m_release = release[1];
        pollfd answerReady{ready[0], POLLIN, 0};
        char answer = 0;
        m_held = m_child > 0 && poll(&answerReady, 1, 10000) == 1 &&
                 read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder() { Release(); }

    bool Held() const { return m_held; }
    void Release()
    {
        if (m_release >= 0) {
            close(m_release);
            m_release = -1;
        }
        if (m_child > 0) {
            WaitWithin(m_child, std::chrono::seconds(10));
            m_child = -1;
        }
    }

private:
    pid_t m_child = -1;
    int m_release = -1;
    bool m_held = false;
};

// Each test gets its own empty folder and the locale it needs; both are undone afterwards.
class ReplaceFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedLocale = std::setlocale(LC_ALL, nullptr);
        SetLocale("C");
        std::string pattern = (Base() / "belmira-list-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }

    void TearDown() override
    {
        if (!m_mount.empty()) {
            umount2(m_mount.c_str(), MNT_DETACH);
        }
        std::setlocale(LC_ALL, m_savedLocale.c_str());
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    static void SetLocale(const char* name) { ASSERT_NE(std::setlocale(LC_ALL, name), nullptr); }

    // Where the test's folder is made.
    virtual fs::path Base() const { return fs::temp_directory_path(); }

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

    // Mounts a file system of `size` in a new subfolder, unmounted at the end of the test; false
    // where this process may not mount.
    bool MountTmpfs(const std::string& name, const char* size)
    {
        const fs::path point = m_folder / name;
        fs::create_directory(point);
        const std::string options = std::string("size=") + size;
        if (mount("tmpfs", point.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            return false;
        }
        m_mount = point.string();
        return true;
    }

    fs::path m_folder;
    std::string m_mount;

private:
    std::string m_savedLocale;
};

TEST_F(ReplaceFileTest, ReplacesALongerFile)
{
    const std::string path = PathOf("list.txt");
    WriteWhole(path, std::string(5000, 'x') + "\r\n");
    SaveNumberList(path, {"42"});
    EXPECT_EQ(ReadWhole(path), "42\r\n");
    SaveNumberList(path, {});
    EXPECT_EQ(ReadWhole(path), "");
    EXPECT_EQ(NamesIn(m_folder), std::set<std::string>{"list.txt"});
}

TEST_F(ReplaceFileTest, NewFileTakesItsModeFromTheUmask)
{
    const mode_t previous = umask(027);
    const std::string path = PathOf("list.txt");
    SaveNumberList(path, {"1"});
    umask(previous);
    struct stat status = {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(ReplaceFileTest, MissingFolderIsACreateFailure)
{
    const std::string path = PathOf("no such folder/list.txt");
    EXPECT_EQ(SaveError(path, {"1"}),
              "Cannot create file \"" + path + "\". No such file or directory");
    EXPECT_FALSE(fs::exists(m_folder / "no such folder"));
}

TEST_F(ReplaceFileTest, FolderIsACreateFailure)
{
    const std::string path = m_folder.string();
    EXPECT_EQ(SaveError(path, {"1"}), "Cannot create file \"" + path + "\". Is a directory");
}

// Another program's lock must make the export fail before the file is emptied.
TEST_F(ReplaceFileTest, LockedFileIsACreateFailureAndKeepsItsContent)
{
    const std::string path = PathOf("held.txt");
    WriteWhole(path, "old content\r\n");
    const int other = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);

    const std::string message = SaveError(path, {"1", "2"});
    close(other);

    EXPECT_EQ(message, "Cannot create file \"" + path + "\". " + kInUse);
    EXPECT_EQ(ReadWhole(path), "old content\r\n");
    EXPECT_EQ(NamesIn(m_folder), std::set<std::string>{"held.txt"});
}

struct LockCase
{
    const char* name;
    bool (*take)(int fd);
};

void PrintTo(const LockCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReplaceFileLockTest : public ReplaceFileTest, public ::testing::WithParamInterface<LockCase>
{
};

// Whichever way another program locks the file, the export is refused with the system's reason
// and the file keeps its bytes; once the lock goes, the export goes through.
TEST_P(ReplaceFileLockTest, FileLockedByAnotherProcessIsRefused)
{
    const std::string path = PathOf("held.txt");
    WriteWhole(path, "old content\r\n");
    LockHolder other(path, GetParam().take);
    ASSERT_TRUE(other.Held());

    EXPECT_EQ(SaveError(path, {"1", "2"}), "Cannot create file \"" + path + "\". " + kInUse);
    EXPECT_EQ(ReadWhole(path), "old content\r\n");
    EXPECT_EQ(NamesIn(m_folder), std::set<std::string>{"held.txt"});

    other.Release();
    EXPECT_EQ(SaveError(path, {"1", "2"}), "");
    EXPECT_EQ(ReadWhole(path), "1\r\n2\r\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReplaceFileLockTest,
                         ::testing::Values(LockCase{"Flock",
                                                    [](int fd) {
                                                        return flock(fd, LOCK_EX | LOCK_NB) == 0;
                                                    }},
                                           LockCase{"SharedFlock",
                                                    [](int fd) {
                                                        return flock(fd, LOCK_SH | LOCK_NB) == 0;
                                                    }},
                                           LockCase{"Lockf",
                                                    [](int fd) {
                                                        return lockf(fd, F_TLOCK, 0) == 0;
                                                    }},
                                           // A read lock on a few bytes is enough to keep a writer
                                           // of the whole file out.
                                           LockCase{"FcntlReadLockOnARange",
                                                    [](int fd) {
                                                        struct flock range = {};
                                                        range.l_type = F_RDLCK;
                                                        range.l_whence = SEEK_SET;
                                                        range.l_start = 2;
                                                        range.l_len = 3;
                                                        return fcntl(fd, F_SETLK, &range) == 0;
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file without write permission is refused for everyone: root could write to it, and a rename
// could replace it.
TEST_F(ReplaceFileTest, ReadOnlyFileIsACreateFailureAndKeepsItsContent)
{
    const std::string path = PathOf("read-only.txt");
    WriteWhole(path, "old\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(SaveError(path, {"1"}), "Cannot create file \"" + path + "\". Permission denied");
    try {
        SaveNumberList(path, {"1"});
        ADD_FAILURE() << "saved into a read-only file";
    } catch (const ListFileError& error) { // what the window words the message from
        EXPECT_EQ(error.kind(), ListFileError::Kind::CannotCreate);
        EXPECT_EQ(error.path(), path);
        EXPECT_EQ(error.reason(), "Permission denied");
    }
    EXPECT_EQ(ReadWhole(path), "old\r\n");
    EXPECT_EQ(NamesIn(m_folder), std::set<std::string>{"read-only.txt"});
}

struct FailedWriteCase
{
    const char* name;
    bool fileExists;
    bool hardLinked; // so written in place
};

void PrintTo(const FailedWriteCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReplaceFileFailedWriteTest : public ReplaceFileTest,
                                   public ::testing::WithParamInterface<FailedWriteCase>
{
};

// A write that fails half-way leaves the file as it was, or absent, and nothing beside it.
TEST_P(ReplaceFileFailedWriteTest, KeepsTheTargetAsItWas)
{
    const std::string path = PathOf("list.txt");
    const std::string old(198, '7');
    std::set<std::string> names;
    if (GetParam().fileExists) {
        WriteWhole(path, old + "\r\n");
        names.insert("list.txt");
    }
    if (GetParam().hardLinked) {
        fs::create_hard_link(path, m_folder / "other name.txt");
        names.insert("other name.txt");
    }
    std::string message;
    {
        const WriteLimit limit;
        message = SaveError(path, LongList());
    }
    EXPECT_EQ(message, "Stream write error");
    if (GetParam().fileExists) {
        EXPECT_EQ(ReadWhole(path), old + "\r\n");
    }
    EXPECT_EQ(NamesIn(m_folder), names);
}

// A program killed during the export, here by the default action of SIGXFSZ at the first write
// past 4096 bytes, leaves the file as it was, or absent (and maybe a temporary file beside it
// where the file system has no unnamed files), or a file written where it is with a copy of its
// earlier content beside it.
TEST_P(ReplaceFileFailedWriteTest, DeathDuringTheExportKeepsTheTargetAsItWas)
{
    const std::string path = PathOf("list.txt");
    const std::string old(198, '7');
    if (GetParam().fileExists) {
        WriteWhole(path, old + "\r\n");
    }
    if (GetParam().hardLinked) {
        fs::create_hard_link(path, m_folder / "other name.txt");
    }
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        SaveError(path, LongList());
        _exit(0);
    }
    ASSERT_GT(child, 0);
    const int status = WaitWithin(child, std::chrono::seconds(10));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    if (!GetParam().fileExists) {
        EXPECT_FALSE(fs::exists(path));
    } else if (ReadWhole(path) != old + "\r\n") {
        // Only a file written where it is can be cut short, and then the copy of its earlier
        // content beside it holds the old list whole.
        EXPECT_TRUE(GetParam().hardLinked) << "a replaced file was written where it is";
        std::vector<std::string> others;
        for (const std::string& name : NamesIn(m_folder)) {
            if (name != "list.txt" && name != "other name.txt") {
                others.push_back(ReadWhole(m_folder / name));
            }
        }
        EXPECT_EQ(others, std::vector<std::string>{old + "\r\n"});
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplaceFileFailedWriteTest,
                         ::testing::Values(FailedWriteCase{"Existing", true, false},
                                           FailedWriteCase{"Absent", false, false},
                                           FailedWriteCase{"HardLinked", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fills the file system of `folder` with a file named "filler".
void FillUp(const fs::path& folder)
{
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) {
        filler.flush();
    }
}

// The real thing: a small file system that is full when the export comes.
TEST_F(ReplaceFileTest, FullFileSystemKeepsTheTargetAsItWas)
{
    if (!MountTmpfs("disk", "64k")) {
        GTEST_SKIP() << "this process may not mount a tmpfs (it needs root)";
    }
    const fs::path disk = m_folder / "disk";
    const std::string path = (disk / "list.txt").string();
    WriteWhole(path, std::string(198, '7') + "\r\n");
    FillUp(disk);
    EXPECT_EQ(SaveError(path, LongList()), "Stream write error");
    EXPECT_EQ(ReadWhole(path), std::string(198, '7') + "\r\n");
    EXPECT_EQ(SaveError((disk / "new.txt").string(), LongList()), "Stream write error");
    EXPECT_EQ(NamesIn(disk), (std::set<std::string>{"filler", "list.txt"}));

    fs::remove(disk / "filler");
    SaveNumberList(path, {"1", "2"});
    EXPECT_EQ(ReadWhole(path), "1\r\n2\r\n");
    EXPECT_EQ(NamesIn(disk), std::set<std::string>{"list.txt"});
}

// A hard-linked file is written where it is, with room for the list reserved first.
TEST_F(ReplaceFileTest, FullFileSystemKeepsAHardLinkedTargetAsItWas)
{
    if (!MountTmpfs("disk", "64k")) {
        GTEST_SKIP() << "this process may not mount a tmpfs (it needs root)";
    }
    const fs::path disk = m_folder / "disk";
    const std::string path = (disk / "list.txt").string();
    WriteWhole(path, std::string(198, '7') + "\r\n");
    fs::create_hard_link(path, disk / "other name.txt");
    FillUp(disk);
    EXPECT_EQ(SaveError(path, LongList()), "Stream write error");
    EXPECT_EQ(ReadWhole(disk / "other name.txt"), std::string(198, '7') + "\r\n");
}

// Every name of a hard-linked file shows the new list: the file is written where it is.
TEST_F(ReplaceFileTest, HardLinkedFileIsWrittenInPlace)
{
    const std::string path = PathOf("h1.txt");
    WriteWhole(path, std::string(5000, 'x'));
    fs::create_hard_link(path, m_folder / "h2.txt");
    const ino_t inode = InodeOf(path);

    SaveNumberList(path, {"1", "2"});

    EXPECT_EQ(ReadWhole(m_folder / "h2.txt"), "1\r\n2\r\n");
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(fs::hard_link_count(path), 2u);
    EXPECT_EQ(NamesIn(m_folder), (std::set<std::string>{"h1.txt", "h2.txt"}));
}

struct InPlaceCase
{
    const char* name;
    uid_t owner;
    const char* securityAttribute; // only root may set one, nullptr for none
};

void PrintTo(const InPlaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReplaceFileInPlaceTest : public ReplaceFileTest,
                               public ::testing::WithParamInterface<InPlaceCase>
{
};

// A user's new file could not carry over another owner or a root-only attribute: the user's save
// writes the file where it is, and both stay.
TEST_P(ReplaceFileInPlaceTest, WhatANewFileCannotCarryStays)
{
    const InPlaceCase& c = GetParam();
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give the test a file of another owner or a security "
                        "attribute";
    }
    ASSERT_EQ(chmod(m_folder.c_str(), 0777), 0); // the unprivileged child may make files here
    const std::string path = PathOf("list.txt");
    WriteWhole(path, "old\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
    if (c.securityAttribute != nullptr &&
        setxattr(path.c_str(), c.securityAttribute, "kept", 4, 0) != 0) {
        GTEST_SKIP() << "the file system of " << m_folder
                     << " has no security attributes: " << std::strerror(errno);
    }
    const auto attributes = AttributesOf(path);
    const ino_t inode = InodeOf(path);

    EXPECT_EQ(AsUnprivileged([&] { return SaveError(path, {"1"}); }), "");

    struct stat status = {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(ReadWhole(path), "1\r\n");
    EXPECT_EQ(status.st_ino, inode);
    EXPECT_EQ(status.st_uid, c.owner);
    EXPECT_EQ(AttributesOf(path), attributes);
    EXPECT_EQ(NamesIn(m_folder), std::set<std::string>{"list.txt"});
}

INSTANTIATE_TEST_SUITE_P(Unprivileged, ReplaceFileInPlaceTest,
                         ::testing::Values(InPlaceCase{"AnotherOwner", 0, nullptr},
                                           InPlaceCase{"SecurityAttribute", kNobody,
                                                       "security.belmira"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A link stays a link; the file it names gets the list, also one that does not exist yet.
TEST_F(ReplaceFileTest, SymbolicLinkStaysAndTheFileItNamesIsReplaced)
{
    fs::create_directory(m_folder / "lists");
    WriteWhole(m_folder / "lists" / "real.txt", "old\r\n");
    fs::create_symlink("lists/real.txt", m_folder / "link.txt");
    fs::create_symlink(m_folder / "lists" / "later.txt", m_folder / "dangling.txt");

    SaveNumberList(PathOf("link.txt"), {"5"});
    SaveNumberList(PathOf("dangling.txt"), {"6"});

    EXPECT_EQ(fs::read_symlink(m_folder / "link.txt"), "lists/real.txt");
    EXPECT_EQ(fs::read_symlink(m_folder / "dangling.txt"), m_folder / "lists" / "later.txt");
    EXPECT_EQ(ReadWhole(m_folder / "lists" / "real.txt"), "5\r\n");
    EXPECT_EQ(ReadWhole(m_folder / "lists" / "later.txt"), "6\r\n");
    EXPECT_EQ(NamesIn(m_folder / "lists"), (std::set<std::string>{"later.txt", "real.txt"}));
}

TEST_F(ReplaceFileTest, ReplacedFileKeepsItsModeAndOwner)
{
    const std::string path = PathOf("list.txt");
    WriteWhole(path, "old\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0604), 0); // no umask gives this
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
    const mode_t previous = umask(077);
    SaveNumberList(path, {"1"});
    umask(previous);

    struct stat status = {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    EXPECT_EQ(status.st_uid, root ? kNobody : geteuid());
    EXPECT_EQ(status.st_gid, root ? kNobody : getegid());
    EXPECT_EQ(ReadWhole(path), "1\r\n");
}

struct AttributeCase
{
    const char* name;
    std::vector<std::string> folderAcl; // setfacl's arguments, none for no change
    std::vector<std::string> fileAcl;
    bool userTag;
};

void PrintTo(const AttributeCase& c, std::ostream* out)
{
    *out << c.name;
}

// In a folder of the build tree: user attributes need a file system that has them, which the
// temporary folder (a tmpfs before Linux 6.6) may not.
class ReplaceFileAttributeTest : public ReplaceFileTest,
                                 public ::testing::WithParamInterface<AttributeCase>
{
protected:
    fs::path Base() const override { return BELMIRA_TEST_SCRATCH_DIR; }
};

// The new file takes the old one's place with the same extended attributes and ACL, no more and
// no fewer, whatever its folder would have given a new file.
TEST_P(ReplaceFileAttributeTest, ReplacementKeepsTheAttributes)
{
    const AttributeCase& c = GetParam();
    const std::string path = PathOf("list.txt");
    if (!c.folderAcl.empty() || !c.fileAcl.empty()) {
        if (getxattr(m_folder.c_str(), "system.posix_acl_access", nullptr, 0) < 0 &&
            errno == ENOTSUP) {
            GTEST_SKIP() << "the file system of " << m_folder << " has no ACLs";
        }
        if (!c.folderAcl.empty()) {
            ASSERT_TRUE(SetFacl(c.folderAcl, m_folder)) << "setfacl failed on the folder";
        }
    }
    WriteWhole(path, "old\r\n");
    if (!c.fileAcl.empty()) {
        ASSERT_TRUE(SetFacl(c.fileAcl, path)) << "setfacl failed on the file";
    }
    if (c.userTag && setxattr(path.c_str(), "user.tag", "blue", 4, 0) != 0) {
        if (errno == ENOTSUP) {
            GTEST_SKIP() << "the file system of " << m_folder << " has no user attributes";
        }
        FAIL() << "user.tag: " << std::strerror(errno);
    }
    const auto attributes = AttributesOf(path);
    struct stat before = {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    SaveNumberList(path, {"1"});

    struct stat after = {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(ReadWhole(path), "1\r\n");
    EXPECT_EQ(AttributesOf(path), attributes);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not replaced";
    EXPECT_EQ(NamesIn(m_folder), std::set<std::string>{"list.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, ReplaceFileAttributeTest,
    ::testing::Values(
        AttributeCase{"UserAttribute", {}, {}, true},
        AttributeCase{"Acl", {}, {"-m", "u:nobody:rw,g::r"}, false},
        AttributeCase{"AclAndUserAttribute", {}, {"-m", "u:nobody:r"}, true},
        // A new file in a folder with a default ACL gets that ACL; the replacement must not.
        AttributeCase{"FolderDefaultAclFileWithout", {"-d", "-m", "u:nobody:rwx"}, {"-b"}, false},
        AttributeCase{
            "FolderDefaultAclFileOwn", {"-d", "-m", "u:nobody:rwx"}, {"-m", "u:daemon:r"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct FolderCase
{
    const char* name;
    mode_t folderMode;
    bool fileExists;
    bool fileOwnedByRoot; // only root can set this up
    std::string expectedError;
};

void PrintTo(const FolderCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReplaceFileFolderTest : public ReplaceFileTest,
                              public ::testing::WithParamInterface<FolderCase>
{
};

// Where no temporary file can take the target's place, a file the user may write is written
// where it is; a new file is refused.
TEST_P(ReplaceFileFolderTest, UnprivilegedUser)
{
    const FolderCase& c = GetParam();
    if (c.fileOwnedByRoot && geteuid() != 0) {
        GTEST_SKIP() << "only root can give the test a file of another owner";
    }
    ASSERT_EQ(chmod(m_folder.c_str(), 0755), 0); // the unprivileged child must reach it
    const fs::path shared = m_folder / "shared";
    fs::create_directory(shared);
    const std::string path = (shared / "list.txt").string();
    if (c.fileExists) {
        WriteWhole(path, "old\r\n");
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    }
    ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);

    const std::string message = AsUnprivileged([&] { return SaveError(path, {"1"}); });
    chmod(shared.c_str(), 0755);

    EXPECT_EQ(message, c.expectedError.empty()
                           ? ""
                           : "Cannot create file \"" + path + "\". " + c.expectedError);
    if (c.fileExists) {
        EXPECT_EQ(ReadWhole(path), c.expectedError.empty() ? "1\r\n" : "old\r\n");
        EXPECT_EQ(NamesIn(shared), std::set<std::string>{"list.txt"});
    } else {
        EXPECT_EQ(NamesIn(shared), std::set<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ReplaceFileFolderTest,
    ::testing::Values(
        FolderCase{"ReadOnlyFolderRefusesANewFile", 0555, false, false, "Permission denied"},
        FolderCase{"ReadOnlyFolderWritesAWritableFileInPlace", 0555, true, false, ""},
        // Only a file's owner may rename over it in a sticky folder such as /tmp.
        FolderCase{"StickyFolderWritesAnotherOwnersFileInPlace", 01777, true, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A path as long as the system takes (PATH_MAX less its closing NUL) is saved, new, replaced and
// written in place, though the names of the save's own files beside it are longer still.
class ReplaceFileLongPathTest : public ReplaceFileTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(ReplaceFileLongPathTest, IsSaved)
{
    const std::string name = "list.txt";
    const std::size_t folderLength = static_cast<std::size_t>(GetParam()) - 1 - name.size();
    std::string folder = m_folder.string();
    while (folder.size() < folderLength) {
        const std::size_t left = folderLength - folder.size() - 1;
        // No component shorter than 2, so that the last one never has to be empty.
        const std::size_t part = left > 202 ? 200 : left;
        folder += "/" + std::string(part, 'd');
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0) << std::strerror(errno);
    }
    ASSERT_EQ(folder.size(), folderLength);
    const std::string path = folder + "/" + name;
    ASSERT_EQ(path.size(), static_cast<std::size_t>(GetParam()));

    EXPECT_EQ(SaveError(path, {"1"}), "");
    EXPECT_EQ(ReadWhole(path), "1\r\n");
    EXPECT_EQ(SaveError(path, {"2"}), "");
    EXPECT_EQ(ReadWhole(path), "2\r\n");
    ASSERT_EQ(link(path.c_str(), (folder + "/h").c_str()), 0) << std::strerror(errno);
    EXPECT_EQ(SaveError(path, {"3"}), "");
    EXPECT_EQ(ReadWhole(folder + "/h"), "3\r\n");
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"h", name}));
}

INSTANTIATE_TEST_SUITE_P(Lengths, ReplaceFileLongPathTest, ::testing::Values(4086, 4090, 4095));

// A file bound into place on its own (as one file is mounted into a container) cannot be renamed
// over; it is written where it is, and the file it shows gets the list.
TEST_F(ReplaceFileTest, BindMountedFileIsWrittenInPlace)
{
    fs::create_directory(m_folder / "elsewhere");
    const fs::path source = m_folder / "elsewhere" / "bound.txt";
    WriteWhole(source, std::string(5000, 'x'));
    const std::string path = PathOf("list.txt");
    WriteWhole(path, "");
    if (mount(source.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        GTEST_SKIP() << "this process may not bind-mount a file: " << std::strerror(errno);
    }
    m_mount = path;

    EXPECT_EQ(SaveError(path, {"1", "2"}), "");

    EXPECT_EQ(ReadWhole(path), "1\r\n2\r\n");
    EXPECT_EQ(ReadWhole(source), "1\r\n2\r\n");
    EXPECT_EQ(NamesIn(m_folder), (std::set<std::string>{"elsewhere", "list.txt"}));
    EXPECT_EQ(NamesIn(m_folder / "elsewhere"), std::set<std::string>{"bound.txt"});
}

TEST_F(ReplaceFileTest, FullDeviceIsAWriteError)
{
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "this system has no writable /dev/full";
    }
    EXPECT_EQ(SaveError("/dev/full", {"7", "512", "-3"}), "Stream write error");
}

// No outcome may leave the file open (or locked) behind it.
TEST_F(ReplaceFileTest, EveryOutcomeClosesTheFile)
{
    const std::string path = PathOf("list.txt");
    const int before = OpenDescriptorCount();

    SaveNumberList(path, {"1"});
    EXPECT_EQ(OpenDescriptorCount(), before);
    const int probe = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    EXPECT_EQ(flock(probe, LOCK_EX | LOCK_NB), 0) << "the list file is still locked";

    EXPECT_NE(SaveError(path, {"1"}), ""); // fails on the probe's lock
    close(probe);
    EXPECT_EQ(OpenDescriptorCount(), before);

    if (access("/dev/full", W_OK) == 0) {
        EXPECT_EQ(SaveError("/dev/full", {"1"}), "Stream write error");
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
}

} // namespace

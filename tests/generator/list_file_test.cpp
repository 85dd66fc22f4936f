#include "generator/list_file.h"

#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using belmira::ListFileError;
using belmira::SaveNumberList;

namespace {

constexpr char kMark[] = "\xEF\xBB\xBF";

std::string ReadWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWhole(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// The message SaveNumberList raised, or "" when it returned normally.
std::string SaveError(const std::string& path, const std::vector<std::string>& numbers)
{
    try {
        SaveNumberList(path, numbers);
    } catch (const ListFileError& error) {
        return error.what();
    }
    return {};
}

int OpenDescriptorCount()
{
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// Each test gets its own empty folder and the locale it needs; both are undone afterwards.
class ListFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedLocale = std::setlocale(LC_ALL, nullptr);
        SetLocale("C");
        std::string pattern = (fs::temp_directory_path() / "belmira-list-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }

    void TearDown() override
    {
        std::setlocale(LC_ALL, m_savedLocale.c_str());
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    static void SetLocale(const char* name) { ASSERT_NE(std::setlocale(LC_ALL, name), nullptr); }

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

    fs::path m_folder;

private:
    std::string m_savedLocale;
};

struct ContentCase
{
    const char* name;
    const char* locale;
    std::vector<std::string> numbers;
    std::string bytes;
};

// Keeps the test names that ctest lists short.
void PrintTo(const ContentCase& c, std::ostream* out)
{
    *out << c.name;
}

class ListFileContentTest : public ListFileTest, public ::testing::WithParamInterface<ContentCase>
{
};

TEST_P(ListFileContentTest, WritesExactBytes)
{
    const ContentCase& c = GetParam();
    SetLocale(c.locale);
    const std::string path = PathOf("list.txt");
    SaveNumberList(path, c.numbers);
    EXPECT_EQ(ReadWhole(path), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ListFileContentTest,
    ::testing::Values(ContentCase{"Example", "C", {"7", "512", "-3"}, "7\r\n512\r\n-3\r\n"},
                      ContentCase{"ExampleUtf8",
                                  "C.UTF-8",
                                  {"7", "512", "-3"},
                                  std::string(kMark) + "7\r\n512\r\n-3\r\n"},
                      ContentCase{"Empty", "C", {}, ""},
                      ContentCase{"EmptyUtf8", "C.UTF-8", {}, kMark},
                      ContentCase{
                          "Widest", "C", {"-2147483648", "0", "0"}, "-2147483648\r\n0\r\n0\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The code set is read at every call, not once per process.
TEST_F(ListFileTest, MarkFollowsTheLocaleOfEachCall)
{
    const std::string path = PathOf("list.txt");
    SetLocale("C.UTF-8");
    SaveNumberList(path, {"1"});
    EXPECT_EQ(ReadWhole(path), std::string(kMark) + "1\r\n");
    SetLocale("C");
    SaveNumberList(path, {"1"});
    EXPECT_EQ(ReadWhole(path), "1\r\n");
}

TEST_F(ListFileTest, ReplacesALongerFile)
{
    const std::string path = PathOf("list.txt");
    WriteWhole(path, std::string(5000, 'x') + "\r\n");
    SaveNumberList(path, {"42"});
    EXPECT_EQ(ReadWhole(path), "42\r\n");
    SaveNumberList(path, {});
    EXPECT_EQ(ReadWhole(path), "");
}

TEST_F(ListFileTest, NewFileTakesItsModeFromTheUmask)
{
    const mode_t previous = umask(027);
    const std::string path = PathOf("list.txt");
    SaveNumberList(path, {"1"});
    umask(previous);
    struct stat status = {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(ListFileTest, MissingFolderIsACreateFailure)
{
    const std::string path = PathOf("no such folder/list.txt");
    EXPECT_EQ(SaveError(path, {"1"}),
              "Cannot create file \"" + path + "\". No such file or directory");
    EXPECT_FALSE(fs::exists(m_folder / "no such folder"));
}

TEST_F(ListFileTest, FolderIsACreateFailure)
{
    const std::string path = m_folder.string();
    EXPECT_EQ(SaveError(path, {"1"}), "Cannot create file \"" + path + "\". Is a directory");
}

// Another program's lock must make the export fail before the file is emptied.
TEST_F(ListFileTest, LockedFileIsACreateFailureAndKeepsItsContent)
{
    const std::string path = PathOf("held.txt");
    WriteWhole(path, "old content\r\n");
    const int other = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);

    const std::string message = SaveError(path, {"1", "2"});
    close(other);

    EXPECT_EQ(message, "Cannot create file \"" + path + "\". Resource temporarily unavailable");
    EXPECT_EQ(ReadWhole(path), "old content\r\n");
}

TEST_F(ListFileTest, ReadOnlyFileIsACreateFailureAndKeepsItsContent)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may write to a read-only file, so this cannot fail as root";
    }
    const std::string path = PathOf("read-only.txt");
    WriteWhole(path, "old\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(SaveError(path, {"1"}), "Cannot create file \"" + path + "\". Permission denied");
    EXPECT_EQ(ReadWhole(path), "old\r\n");
}

TEST_F(ListFileTest, FullDeviceIsAWriteError)
{
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "this system has no writable /dev/full";
    }
    EXPECT_EQ(SaveError("/dev/full", {"7", "512", "-3"}), "Stream write error");
}

// No outcome may leave the file open (or locked) behind it.
TEST_F(ListFileTest, EveryOutcomeClosesTheFile)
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

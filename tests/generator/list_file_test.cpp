#include "file_bytes.h"
#include "generator/list_file.h"
#include "generator/system_encoding.h"

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct FormatCase
{
    const char* name;
    std::vector<std::string> numbers;
    std::string lines;
};

void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.name;
}

// The list's bytes under the system's encoding as the program finds it at start-up. The runner
// sets that encoding (the locale on POSIX systems, the language that gives Wine its code page)
// and names it in BELMIRA_EXPECTED_UTF8, so that no run can pass by another run's rule.
class ListFileFormatTest : public ::testing::TestWithParam<FormatCase>
{
protected:
    void SetUp() override
    {
        std::setlocale(LC_ALL, "");
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_folder = fs::temp_directory_path() / ("belmira-format-" + std::to_string(stamp));
        ASSERT_TRUE(fs::create_directory(m_folder));
    }

    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    fs::path m_folder;
};

TEST_P(ListFileFormatTest, WritesExactBytes)
{
    const char* expected = std::getenv("BELMIRA_EXPECTED_UTF8");
    if (expected == nullptr) {
        GTEST_SKIP() << "ctest runs this under each encoding, named in BELMIRA_EXPECTED_UTF8";
    }
    const bool utf8 = std::string(expected) == "1";
    ASSERT_EQ(belmira::SystemEncodingIsUtf8(), utf8);

    const fs::path file = m_folder / "list.txt";
    const std::string path = file.string();
    belmira::SaveNumberList(path, GetParam().numbers);
    EXPECT_EQ(file_bytes::ReadWhole(file), (utf8 ? "\xEF\xBB\xBF" : "") + GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListFileFormatTest,
    ::testing::Values(FormatCase{"Example", {"7", "512", "-3"}, "7\r\n512\r\n-3\r\n"},
                      FormatCase{"Empty", {}, ""},
                      FormatCase{"Widest", {"-2147483648", "0", "0"}, "-2147483648\r\n0\r\n0\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "file_bytes.h"
#include "generator/list_file.h"
#include "generator/system_encoding.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The code set is read at every call, not once per process: a save after the locale changed
// writes the mark by the new one.
TEST(SystemEncodingTest, FollowsTheLocaleOfEachCall)
{
    std::string pattern = (fs::temp_directory_path() / "belmira-encoding-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/list.txt";

    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    EXPECT_TRUE(belmira::SystemEncodingIsUtf8());
    belmira::SaveNumberList(path, {"1"});
    EXPECT_EQ(file_bytes::ReadWhole(path), "\xEF\xBB\xBF"
                                           "1\r\n");

    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    EXPECT_FALSE(belmira::SystemEncodingIsUtf8());
    belmira::SaveNumberList(path, {"1"});
    EXPECT_EQ(file_bytes::ReadWhole(path), "1\r\n");

    std::error_code ignored;
    fs::remove_all(pattern, ignored);
}

} // namespace

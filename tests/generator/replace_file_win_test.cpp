#include "file_bytes.h"
#include "generator/list_file.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace fs = std::filesystem;
using belmira::ListFileError;
using belmira::SaveNumberList;

namespace {

using file_bytes::ReadWhole;
using file_bytes::SaveError;
using file_bytes::WriteWhole;

constexpr char kMark[] = "\xEF\xBB\xBF";

std::string Utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// How the system's message table words `error`, as the create failure must quote it: without
// its closing full stop and line break.
std::string SystemText(DWORD error)
{
    wchar_t buffer[512] = {};
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    std::wstring text(buffer, length);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.' ||
                             text.back() == L' ')) {
        text.pop_back();
    }
    return Utf8(fs::path(text));
}

std::set<std::string> NamesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(Utf8(entry.path().filename()));
    }
    return names;
}

// Another process that holds a file open shared with no one, ended when this goes.
class OtherProgramHolding
{
public:
    explicit OtherProgramHolding(const fs::path& file)
    {
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        const fs::path holder = fs::path(self).parent_path() / L"hold_file.exe";
        std::wstring command = L"\"" + holder.wstring() + L"\" \"" + file.wstring() + L"\" 60";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &m_process)) {
            return;
        }
        const fs::path marker = fs::path(file).concat(L".held");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(marker) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        m_holding = fs::exists(marker);
        std::error_code ignored;
        fs::remove(marker, ignored);
    }
    OtherProgramHolding(const OtherProgramHolding&) = delete;
    OtherProgramHolding& operator=(const OtherProgramHolding&) = delete;
    ~OtherProgramHolding()
    {
        if (m_process.hProcess) {
            TerminateProcess(m_process.hProcess, 0);
            WaitForSingleObject(m_process.hProcess, 10000);
            CloseHandle(m_process.hProcess);
            CloseHandle(m_process.hThread);
        }
    }

    bool Holding() const { return m_holding; }

private:
    PROCESS_INFORMATION m_process{};
    bool m_holding = false;
};

// Each test gets its own empty folder, removed afterwards.
class ReplaceFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wchar_t name[32];
        swprintf(name, 32, L"belmira-list-%lu-%lu", GetCurrentProcessId(), ++s_folders);
        m_folder = fs::temp_directory_path() / name;
        fs::create_directories(m_folder);
    }

    void TearDown() override
    {
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // The path as the window hands it over: UTF-8, with the system's backslashes.
    std::string PathOf(const fs::path& name) const
    {
        return Utf8((m_folder / name).make_preferred());
    }

    fs::path m_folder;

private:
    static inline unsigned long s_folders = 0;
};

TEST_F(ReplaceFileTest, ReplacesALongerFileAndKeepsItsAttributes)
{
    const std::string path = PathOf("list.txt");
    WriteWhole(path, std::string(5000, 'x') + "\r\n");
    SetFileAttributesW(fs::path(path).c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
    SaveNumberList(path, {"42"});
    const std::string mark = GetACP() == CP_UTF8 ? kMark : "";
    EXPECT_EQ(ReadWhole(path), mark + "42\r\n");
    EXPECT_TRUE(GetFileAttributesW(fs::path(path).c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(NamesIn(m_folder), std::set<std::string>{"list.txt"});
}

// The paths are UTF-16 for the system: any name the save dialog gives works.
TEST_F(ReplaceFileTest, NameOutsideTheCodePage)
{
    const fs::path name = fs::path(u8"Zahlen \u20ac \u00fc \u4e8c \U0001F600.txt");
    SaveNumberList(PathOf(name), {"1"});
    EXPECT_EQ(NamesIn(m_folder), std::set<std::string>{Utf8(name)});
}

struct RefusalCase
{
    const char* name;
    DWORD reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReplaceFileRefusalTest : public ReplaceFileTest,
                               public ::testing::WithParamInterface<RefusalCase>
{
};

// A file that may not be replaced is refused with the system's reason, and keeps its bytes.
TEST_P(ReplaceFileRefusalTest, IsACreateFailureAndKeepsTheFile)
{
    const std::string path = PathOf("list.txt");
    WriteWhole(path, "old\r\n");
    std::unique_ptr<OtherProgramHolding> other;
    if (GetParam().reason == ERROR_SHARING_VIOLATION) {
        other = std::make_unique<OtherProgramHolding>(path);
        ASSERT_TRUE(other->Holding());
    } else {
        ASSERT_TRUE(SetFileAttributesW(fs::path(path).c_str(), FILE_ATTRIBUTE_READONLY));
    }

    EXPECT_EQ(SaveError(path, {"1", "2"}),
              "Cannot create file \"" + path + "\". " + SystemText(GetParam().reason));
    other.reset();
    EXPECT_EQ(ReadWhole(path), "old\r\n");
    EXPECT_EQ(NamesIn(m_folder), std::set<std::string>{"list.txt"});
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplaceFileRefusalTest,
                         ::testing::Values(RefusalCase{"HeldByAnotherProgram",
                                                       ERROR_SHARING_VIOLATION},
                                           RefusalCase{"ReadOnly", ERROR_ACCESS_DENIED}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplaceFileTest, PathsThatCannotBeCreated)
{
    const std::string missing = PathOf(fs::path(L"missing") / L"list.txt");
    EXPECT_EQ(SaveError(missing, {"1"}),
              "Cannot create file \"" + missing + "\". " + SystemText(ERROR_PATH_NOT_FOUND));
    const std::string folder = Utf8(m_folder.make_preferred());
    EXPECT_EQ(SaveError(folder, {"1"}),
              "Cannot create file \"" + folder + "\". " + SystemText(ERROR_ACCESS_DENIED));
    // Bytes that are not UTF-8 name no file.
    const std::string garbled = PathOf("list") + "\xff.txt";
    EXPECT_EQ(SaveError(garbled, {"1"}),
              "Cannot create file \"" + garbled + "\". " + SystemText(ERROR_INVALID_NAME));
    EXPECT_TRUE(NamesIn(m_folder).empty());
}

// BELMIRA_FULL_FOLDER names a folder on a file system with too little room for a long list,
// which the runner provides where it may mount one.
TEST_F(ReplaceFileTest, FullFileSystemKeepsTheTargetAsItWas)
{
    const char* full = std::getenv("BELMIRA_FULL_FOLDER");
    if (!full) {
        GTEST_SKIP() << "no full file system was provided (BELMIRA_FULL_FOLDER)";
    }
    const fs::path target = fs::path(full) / L"list.txt";
    WriteWhole(target, "old\r\n");
    EXPECT_EQ(SaveError(Utf8(target), std::vector<std::string>(99999, "-2147483648")),
              "Stream write error");
    EXPECT_EQ(ReadWhole(target), "old\r\n");
    EXPECT_EQ(NamesIn(full), std::set<std::string>{"list.txt"});
    fs::remove(target);
}

// BELMIRA_FROZEN_FOLDER names a folder that allows no new file (an immutable one) and holds a
// writable list.txt, which the runner provides where it may make one. The list then goes into
// that file itself: longer over shorter, which needs room, and shorter over longer, which needs
// the cut.
TEST_F(ReplaceFileTest, FolderWithoutNewFilesIsWrittenInPlace)
{
    const char* frozen = std::getenv("BELMIRA_FROZEN_FOLDER");
    if (!frozen) {
        GTEST_SKIP() << "no folder that refuses new files was provided (BELMIRA_FROZEN_FOLDER)";
    }
    const fs::path folder(frozen);
    const std::string target = Utf8((folder / L"list.txt").make_preferred());
    const std::string mark = GetACP() == CP_UTF8 ? kMark : "";
    const std::vector<std::string> longer(999, "-2147483648");
    std::string longerBytes = mark;
    for (const std::string& number : longer) {
        longerBytes += number + "\r\n";
    }
    SaveNumberList(target, longer);
    EXPECT_EQ(ReadWhole(target), longerBytes);
    SaveNumberList(target, {"7"});
    EXPECT_EQ(ReadWhole(target), mark + "7\r\n");
    EXPECT_EQ(NamesIn(folder), std::set<std::string>{"list.txt"});

    // A list the file system has no room for is refused while the old one is whole.
    if (const char* room = std::getenv("BELMIRA_FROZEN_ROOM")) {
        const std::size_t entries = std::stoul(room) / 10;
        EXPECT_EQ(SaveError(target, std::vector<std::string>(entries, "-2147483648")),
                  "Stream write error");
        const std::string kept = ReadWhole(target);
        EXPECT_TRUE(kept == mark + "7\r\n") << "the old list is gone: " << kept.size() << " bytes";
    }
}

} // namespace

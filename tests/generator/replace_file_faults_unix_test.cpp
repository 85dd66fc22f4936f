#include "file_bytes.h"
#include "generator/list_file.h"
#include "generator/save_signals.h"
#include "system_call_faults.h"

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
namespace faults = system_call_faults;
using faults::Action;
using faults::Call;
using faults::Fault;
using file_bytes::ReadWhole;
using file_bytes::SaveError;
using file_bytes::WriteWhole;

namespace {

// A list much longer than the one saved over it, so that a file written where it is and cut
// short, or never cut, shows the old list's tail.
std::vector<std::string> OldNumbers()
{
    return std::vector<std::string>(999, "-2147483648");
}

std::vector<std::string> NewNumbers()
{
    return {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
}

std::string Lines(const std::vector<std::string>& numbers)
{
    std::string bytes;
    for (const std::string& number : numbers) {
        bytes.append(number).append("\r\n");
    }
    return bytes;
}

const std::string kOld = Lines(OldNumbers());
const std::string kNew = Lines(NewNumbers());

// How a save in another process ended: its wait status (-1 when it had to be ended) and the
// message it raised, "" for none.
struct Outcome
{
    int status = -1;
    std::string message;
};

bool EndedBy(const Outcome& outcome, int signal)
{
    return outcome.status != -1 && WIFSIGNALED(outcome.status) &&
           WTERMSIG(outcome.status) == signal;
}

bool EndedNormally(const Outcome& outcome)
{
    return outcome.status != -1 && WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0;
}

// Saves the new list to `path` in a child process that holds termination signals during saves,
// as the program does, with `faults` met. Ended after 10 seconds. It exits with status 4 when a
// fault was never met.
Outcome SaveInChild(const std::string& path, const std::vector<Fault>& faults)
{
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        belmira::HoldTerminationDuringSaves();
        faults::Start(faults);
        const std::string message = SaveError(path, NewNumbers());
        const bool met = faults::AllMet(); // else the test would pass without its fault
        faults::Stop();
        const bool sent = ::write(channel[1], message.data(), message.size()) ==
                          static_cast<ssize_t>(message.size());
        _exit(!met ? 4 : sent ? 0 : 3);
    }
    ::close(channel[1]);
    Outcome outcome;
    if (child < 0) {
        ::close(channel[0]);
        return outcome;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(child, &outcome.status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            outcome.status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0) {
        outcome.message.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    return outcome;
}

// What a save left in its folder: the list file's content, and the content of every other file
// but the names the test made.
struct Left
{
    bool exists = false;
    std::string list;
    std::vector<std::string> others;
};

// Each test gets its own folder, in the build tree (a file system with unnamed files, as the
// temporary folder may not be), and the C locale, so that the lists have no mark.
class ReplaceFileFaultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
        std::string pattern = (fs::path(BELMIRA_TEST_SCRATCH_DIR) / "belmira-faults-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_path = (m_folder / "list.txt").string();
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    enum class Start { NoFile, File, HardLinkedFile };

    void Prepare(Start start)
    {
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            fs::remove(entry.path());
        }
        if (start != Start::NoFile) {
            WriteWhole(m_path, kOld);
        }
        if (start == Start::HardLinkedFile) {
            fs::create_hard_link(m_path, m_folder / "other name.txt");
        }
    }

    // The calls that a save from `start` makes when nothing goes wrong.
    std::vector<faults::Made> CallsOfASave(Start start)
    {
        Prepare(start);
        faults::Start();
        const std::string message = SaveError(m_path, NewNumbers());
        std::vector<faults::Made> calls = faults::Stop();
        EXPECT_EQ(message, "");
        EXPECT_EQ(ReadWhole(m_path), kNew);
        return calls;
    }

    Left WhatIsLeft() const
    {
        Left left;
        left.exists = fs::exists(m_path);
        left.list = ReadWhole(m_path);
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            const std::string name = entry.path().filename().string();
            if (name != "list.txt" && name != "other name.txt") {
                left.others.push_back(ReadWhole(entry.path()));
            }
        }
        return left;
    }

    bool UnnamedFilesHere() const
    {
        const int fd = ::open(m_folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd < 0) {
            return false;
        }
        ::close(fd);
        return true;
    }

    fs::path m_folder;
    std::string m_path;
};

std::string Describe(const std::vector<faults::Made>& calls, std::size_t step)
{
    return "at call " + std::to_string(step) + " (" + faults::NameOf(calls[step].call) + ")";
}

// The steps of a file written where it is (a hard-linked file): whatever fails or ends the
// program at any call of the save, the file or the copy of its earlier content beside it holds
// exactly the old or the new list, and no other file stays.
TEST_F(ReplaceFileFaultTest, WritingInPlaceAlwaysLeavesAWholeList)
{
    const auto calls = CallsOfASave(Start::HardLinkedFile);
    std::set<Call> kinds;
    for (const auto& made : calls) {
        kinds.insert(made.call);
    }
    for (const Call call : {Call::Write, Call::Ftruncate, Call::Fsync, Call::Unlinkat}) {
        ASSERT_TRUE(kinds.count(call)) << "the save made no " << faults::NameOf(call);
    }

    for (std::size_t step = 0; step < calls.size(); ++step) {
        SCOPED_TRACE(Describe(calls, step));
        // A failed call.
        Prepare(Start::HardLinkedFile);
        Outcome outcome = SaveInChild(m_path, {faults::At(calls, step, Action::Fail, EIO)});
        ASSERT_TRUE(EndedNormally(outcome)) << "status " << outcome.status;
        Left left = WhatIsLeft();
        EXPECT_EQ(ReadWhole(m_folder / "other name.txt"), left.list);
        if (calls[step].call == Call::Unlinkat) {
            // The new list is whole on the disk; a copy that cannot be removed stays.
            EXPECT_EQ(outcome.message, "");
            EXPECT_EQ(left.list, kNew);
            EXPECT_EQ(left.others, std::vector<std::string>{kOld});
        } else if (left.list == kNew) {
            EXPECT_TRUE(outcome.message == "" ||
                        outcome.message.rfind("The list was written to \"" + m_path + "\"", 0) == 0)
                << outcome.message;
            EXPECT_TRUE(left.others.empty());
        } else {
            EXPECT_EQ(left.list, kOld);
            EXPECT_NE(outcome.message, "");
            EXPECT_EQ(outcome.message.rfind("The list was written", 0), std::string::npos);
            EXPECT_TRUE(left.others.empty());
        }

        // The program killed.
        Prepare(Start::HardLinkedFile);
        outcome = SaveInChild(m_path, {faults::At(calls, step, Action::Kill, 0)});
        ASSERT_TRUE(EndedBy(outcome, SIGKILL)) << "status " << outcome.status;
        left = WhatIsLeft();
        if (left.list != kOld && left.list != kNew) {
            EXPECT_EQ(left.others, std::vector<std::string>{kOld}) << "no copy holds the old list";
        } else {
            EXPECT_LE(left.others.size(), 1u);
        }

        // A termination signal: the save finishes, then the program ends by the signal.
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
            SCOPED_TRACE(strsignal(signal));
            Prepare(Start::HardLinkedFile);
            outcome = SaveInChild(m_path, {faults::At(calls, step, Action::Signal, signal)});
            EXPECT_TRUE(EndedBy(outcome, signal)) << "status " << outcome.status;
            left = WhatIsLeft();
            EXPECT_EQ(left.list, kNew);
            EXPECT_TRUE(left.others.empty());
        }
    }
}

// A file replaced whole, and a new one: a signal at any call lets the save finish; a kill leaves
// the old list or the new one and, with unnamed new files, nothing else, but for the one moment
// between the new file's naming and its taking the target's place.
TEST_F(ReplaceFileFaultTest, ReplacingLeavesOnlyTheOldOrTheNewList)
{
    if (!UnnamedFilesHere()) {
        GTEST_SKIP() << "the file system of " << m_folder << " has no unnamed files (O_TMPFILE)";
    }
    for (const Start start : {Start::File, Start::NoFile}) {
        const auto calls = CallsOfASave(start);
        for (std::size_t step = 0; step < calls.size(); ++step) {
            SCOPED_TRACE(Describe(calls, step) + (start == Start::File ? " over a file" : ""));
            Prepare(start);
            Outcome outcome = SaveInChild(m_path, {faults::At(calls, step, Action::Kill, 0)});
            ASSERT_TRUE(EndedBy(outcome, SIGKILL)) << "status " << outcome.status;
            Left left = WhatIsLeft();
            if (start == Start::NoFile) {
                EXPECT_TRUE(!left.exists || left.list == kNew);
            } else {
                EXPECT_TRUE(left.list == kOld || left.list == kNew);
            }
            if (calls[step].call == Call::Renameat) {
                EXPECT_EQ(left.others, std::vector<std::string>{kNew});
            } else {
                EXPECT_TRUE(left.others.empty()) << left.others.size() << " other files";
            }

            for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
                SCOPED_TRACE(strsignal(signal));
                Prepare(start);
                outcome = SaveInChild(m_path, {faults::At(calls, step, Action::Signal, signal)});
                EXPECT_TRUE(EndedBy(outcome, signal)) << "status " << outcome.status;
                left = WhatIsLeft();
                EXPECT_EQ(left.list, kNew);
                EXPECT_TRUE(left.others.empty());
            }
        }
    }
}

struct SaveCase
{
    const char* name;
    std::vector<Fault> faults;
    bool inPlace; // the file keeps its inode
};

void PrintTo(const SaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReplaceFileAllowedTest : public ReplaceFileFaultTest,
                               public ::testing::WithParamInterface<SaveCase>
{
};

// Failures that do not keep the platform from saving: the save goes through, over an existing
// file, and leaves nothing else behind.
TEST_P(ReplaceFileAllowedTest, SavesAll)
{
    Prepare(Start::File);
    struct stat before = {};
    ASSERT_EQ(stat(m_path.c_str(), &before), 0);
    const Outcome outcome = SaveInChild(m_path, GetParam().faults);
    ASSERT_TRUE(EndedNormally(outcome)) << "status " << outcome.status;
    EXPECT_EQ(outcome.message, "");
    const Left left = WhatIsLeft();
    EXPECT_EQ(left.list, kNew);
    EXPECT_TRUE(left.others.empty());
    struct stat after = {};
    ASSERT_EQ(stat(m_path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino == before.st_ino, GetParam().inPlace);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReplaceFileAllowedTest,
    ::testing::Values(
        // A file system without one kind of lock, or either.
        SaveCase{"NoFlock", {{Call::Flock, Action::Fail, ENOLCK}}, false},
        SaveCase{"NoFcntlLock", {{Call::Fcntl, Action::Fail, EINVAL}}, false},
        SaveCase{"NoLocks",
                 {{Call::Flock, Action::Fail, EINVAL}, {Call::Fcntl, Action::Fail, ENOLCK}},
                 false},
        // Each open interrupted once (NFS, FUSE).
        SaveCase{"InterruptedOpens", {{Call::Openat, Action::Fail, EINTR, 0, 100}}, false},
        // Names beside the file that other files have.
        SaveCase{"TakenNames", {{Call::Linkat, Action::Fail, EEXIST, 0, 5}}, false},
        SaveCase{"TakenNamesWithoutUnnamedFiles",
                 {{Call::Openat, Action::Fail, EOPNOTSUPP, 0, 1, O_TMPFILE},
                  {Call::Openat, Action::Fail, EEXIST, 0, 5, O_CREAT | O_EXCL}},
                 false},
        // A file bound into place, or a name that leads to another mount: written in place.
        SaveCase{"RenameBusy", {{Call::Renameat, Action::Fail, EBUSY}}, true},
        SaveCase{"RenameAcrossMounts", {{Call::Renameat, Action::Fail, EXDEV}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What a failed sync or close after a write in place says: the file holds the new list.
TEST_F(ReplaceFileFaultTest, UnconfirmedWriteInPlaceSaysTheListWasWritten)
{
    for (const Call call : {Call::Fsync, Call::Close}) {
        SCOPED_TRACE(faults::NameOf(call));
        // The file's own: its last sync, and the close after the copy's removal.
        const auto calls = CallsOfASave(Start::HardLinkedFile);
        std::size_t last = calls.size();
        for (std::size_t step = 0; step < calls.size(); ++step) {
            if (calls[step].call == Call::Unlinkat && call == Call::Close) {
                last = calls.size();
            }
            if (calls[step].call == call && (call == Call::Fsync || last == calls.size())) {
                last = step;
            }
        }
        ASSERT_LT(last, calls.size());
        Prepare(Start::HardLinkedFile);
        const Outcome outcome = SaveInChild(m_path, {faults::At(calls, last, Action::Fail, EIO)});
        ASSERT_TRUE(EndedNormally(outcome)) << "status " << outcome.status;
        EXPECT_EQ(outcome.message, "The list was written to \"" + m_path +
                                       "\", but the system could not confirm that it reached "
                                       "the disk. Input/output error");
        const Left left = WhatIsLeft();
        EXPECT_EQ(left.list, kNew);
        EXPECT_TRUE(left.others.empty());
    }
}

} // namespace

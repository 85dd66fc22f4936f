/*
 * Replaces eleven file-system calls of the C library with wrappers that, while a recording runs,
 * log each call and may fail it, kill the process or signal it before passing it on. Start
 * installs a list of faults and turns recording on. Every wrapper asks Meet first and reaches the
 * real function, found with dlsym, only when Meet declines. Stop turns recording off and hands
 * back the log, which At turns into a fault aimed at one logged call, so that a later run can
 * replay the same steps with that call hit. AllMet has to be asked before Stop, which clears the
 * faults.
 */
#include "system_call_faults.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>

namespace system_call_faults {
namespace {

// While false, Meet returns at once, so every wrapper passes straight through to the C library and
// nothing is logged.
bool g_recording = false;
std::vector<Made> g_made;
std::vector<Fault> g_faults;

template <typename Function> Function Real(const char* name)
{
    // RTLD_NEXT looks past this program for the next definition of `name`, the C library's,
    // instead of finding the wrapper itself.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Records the call; true when it is to fail, with errno set.
bool Meet(Call call, int flags = 0)
{
    if (!g_recording) {
        return false;
    }
    // Every call of a recording is logged, including the ones the faults then fail.
    g_made.push_back({call, flags});
    for (Fault& fault : g_faults) {
        // A fault is passed over when it targets another call, when the call lacks any bit of the
        // fault's flags, or when it is used up. A fault with flags 0 matches every call of its
        // kind; one with O_CREAT meets openat with O_CREAT | O_WRONLY but not a plain O_RDONLY
        // open.
        if (fault.call != call || (flags & fault.flags) != fault.flags || fault.times == 0) {
            continue;
        }
        // Each matching call first counts skip down, so skip 2 hits the third match.
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        --fault.times;
        switch (fault.action) {
        case Action::Fail:
            errno = fault.value;
            // Returning here leaves the faults after this one unexamined, so their skip counters
            // do not move for this call.
            return true;
        case Action::Kill:
            kill(getpid(), SIGKILL);
            break;
        case Action::Signal:
            // After a signal the loop goes on, and unless a later fault fails the call, Meet
            // returns false and the real call is still made.
            kill(getpid(), fault.value);
            break;
        }
    }
    return false;
}

} // namespace

const char* NameOf(Call call)
{
    constexpr const char* names[] = {"openat",    "write",  "ftruncate", "fsync",
                                     "fallocate", "linkat", "renameat",  "unlinkat",
                                     "flock",     "fcntl",  "close"};
    // Indexes by the enum's value, so this array has to list the names in the order Call declares
    // them.
    return names[static_cast<int>(call)];
}

void Start(std::vector<Fault> faults)
{
    g_made.clear();
    // Reserving room keeps push_back in Meet from reallocating until a recording passes a thousand
    // calls.
    g_made.reserve(1000);
    g_faults = std::move(faults);
    g_recording = true;
}

bool AllMet()
{
    for (const Fault& fault : g_faults) {
        if (fault.times > 0) {
            return false;
        }
    }
    return true;
}

std::vector<Made> Stop()
{
    g_recording = false;
    // With no faults left AllMet returns true, so it tells something only before Stop.
    g_faults.clear();
    // Start clears g_made before the next recording, so whatever the move leaves behind is never
    // read.
    return std::move(g_made);
}

Fault At(const std::vector<Made>& calls, std::size_t step, Action action, int value)
{
    // value becomes the errno or the signal. flags stays 0, so the fault matches that kind of call
    // whatever flags it is made with, just as the count below ignores flags.
    Fault fault{calls[step].call, action, value};
    for (std::size_t i = 0; i < step; ++i) {
        // Counting the earlier calls of the same kind makes skip land on exactly this call: in a
        // log openat, write, openat, step 2 yields an openat fault with skip 1.
        fault.skip += calls[i].call == fault.call ? 1 : 0;
    }
    return fault;
}

} // namespace system_call_faults

using system_call_faults::Call;
using system_call_faults::Meet;
using system_call_faults::Real;

extern "C" {

int openat(int folder, const char* name, int flags, ...)
{
    mode_t mode = 0;
    // The mode argument is passed only with O_CREAT or O_TMPFILE. O_TMPFILE is compared whole
    // because it includes O_DIRECTORY's bit, which alone must not count.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    // Only openat hands over its flags, so a fault with nonzero flags can meet no other call.
    if (Meet(Call::Openat, flags)) {
        return -1;
    }
    // Resolved once, on the first call that gets past Meet; calls that Meet fails never resolve
    // it.
    static const auto real = Real<int (*)(int, const char*, int, ...)>("openat");
    return real(folder, name, flags, mode);
}

ssize_t write(int fd, const void* bytes, size_t size)
{
    if (Meet(Call::Write)) {
        return -1;
    }
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, bytes, size);
}

int ftruncate(int fd, off_t length)
{
    if (Meet(Call::Ftruncate)) {
        return -1;
    }
    static const auto real = Real<int (*)(int, off_t)>("ftruncate");
    return real(fd, length);
}

int fsync(int fd)
{
    if (Meet(Call::Fsync)) {
        return -1;
    }
    static const auto real = Real<int (*)(int)>("fsync");
    return real(fd);
}

int fallocate(int fd, int mode, off_t offset, off_t length)
{
    if (Meet(Call::Fallocate)) {
        return -1;
    }
    static const auto real = Real<int (*)(int, int, off_t, off_t)>("fallocate");
    return real(fd, mode, offset, length);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    if (Meet(Call::Linkat)) {
        return -1;
    }
    static const auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    return real(fromFolder, from, toFolder, to, flags);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    if (Meet(Call::Renameat)) {
        return -1;
    }
    static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    return real(fromFolder, from, toFolder, to);
}

int unlinkat(int folder, const char* name, int flags)
{
    if (Meet(Call::Unlinkat)) {
        return -1;
    }
    static const auto real = Real<int (*)(int, const char*, int)>("unlinkat");
    return real(folder, name, flags);
}

int flock(int fd, int operation)
{
    if (Meet(Call::Flock)) {
        return -1;
    }
    static const auto real = Real<int (*)(int, int)>("flock");
    return real(fd, operation);
}

int fcntl(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (Meet(Call::Fcntl)) {
        return -1;
    }
    static const auto real = Real<int (*)(int, int, ...)>("fcntl");
    return real(fd, command, argument);
}

int close(int fd)
{
    if (Meet(Call::Close)) {
        return -1;
    }
    static const auto real = Real<int (*)(int)>("close");
    return real(fd);
}

} // extern "C"

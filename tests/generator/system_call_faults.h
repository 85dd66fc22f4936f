#pragma once

#include <vector>

// Fails, kills or signals this process at a chosen system call of the code under test. The calls
// below are replaced in the test program itself (the core is linked into it statically), and
// pass through to the C library unless a recording is under way.
namespace system_call_faults {

enum class Call {
    Openat,
    Write,
    Ftruncate,
    Fsync,
    Fallocate,
    Linkat,
    Renameat,
    Unlinkat,
    Flock,
    Fcntl,
    Close
};

const char* NameOf(Call call);

struct Made
{
    Call call;
    int flags; // openat's flags, 0 for the others
};

enum class Action {
    Fail,   // the call is not made and fails with `value` as errno
    Kill,   // SIGKILL before the call
    Signal, // signal `value` before the call, which is then made
};

// From the `skip`+1-th call of `call` made with all of `flags`, `times` such calls are met with
// `action`.
struct Fault
{
    Call call;
    Action action;
    int value = 0;
    int skip = 0;
    int times = 1;
    int flags = 0;
};

// Records every call from now on and meets them with `faults`.
void Start(std::vector<Fault> faults = {});
// Whether every fault of the recording has been met as often as it was to be.
bool AllMet();
// Ends the recording; what was called meanwhile.
std::vector<Made> Stop();

// The fault that meets the call at `step` of a recording, as that call was made.
Fault At(const std::vector<Made>& calls, std::size_t step, Action action, int value);

} // namespace system_call_faults

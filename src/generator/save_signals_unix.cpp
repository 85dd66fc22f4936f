#include "generator/save_signals.h"

#include <atomic>
#include <csignal>
#include <sched.h>

namespace belmira {
namespace {

// kIdle: no save is under way; kSaving: one is, and no signal came; kEnding: a signal is ending
// the program; any other value: a save is under way and that signal waits for its end.
constexpr int kIdle = -1;
constexpr int kSaving = 0;
constexpr int kEnding = -2;
std::atomic<int> g_state{kIdle};
static_assert(std::atomic<int>::is_always_lock_free, "used in a signal handler");

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

[[noreturn]] void EndBy(int signal)
{
    // The default action, now: the program ends with the signal's status, as if never caught.
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    for (;;) { // delivered on return from a handler, where the signal is blocked
        sched_yield();
    }
}

extern "C" void OnTermination(int signal)
{
    int expected = kSaving;
    if (g_state.compare_exchange_strong(expected, signal)) {
        return; // the save ends the program when it has finished
    }
    if (expected > 0) {
        return; // another signal already waits
    }
    expected = kIdle;
    if (g_state.compare_exchange_strong(expected, kEnding) || expected == kEnding) {
        // Returning from the handler delivers the raised signal, with its default action.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

} // namespace

void HoldTerminationDuringSaves()
{
    for (const int signal : kSignals) {
        struct sigaction previous = {};
        if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action = {};
        action.sa_handler = OnTermination;
        sigemptyset(&action.sa_mask);
        for (const int other : kSignals) {
            sigaddset(&action.sa_mask, other);
        }
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

SaveUnderWay::SaveUnderWay()
{
    int expected = kIdle;
    // One save at a time: another thread's waits for it, and none starts while a signal is
    // ending the program.
    while (!g_state.compare_exchange_weak(expected, kSaving)) {
        if (expected != kIdle) {
            sched_yield();
        }
        expected = kIdle;
    }
}

SaveUnderWay::~SaveUnderWay()
{
    const int waiting = g_state.exchange(kIdle);
    if (waiting > 0) {
        EndBy(waiting);
    }
}

} // namespace belmira

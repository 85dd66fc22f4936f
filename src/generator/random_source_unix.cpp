#include "generator/random_source.h"

#include <chrono>
#include <ctime>

namespace belmira {

std::uint64_t SystemCounter()
{
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) == 0) {
        return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
               static_cast<std::uint64_t>(now.tv_nsec);
    }
    // CLOCK_MONOTONIC does not fail on Linux; a coarse millisecond count keeps Reseed total.
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

} // namespace belmira

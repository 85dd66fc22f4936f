/*
 * Feeds Reseed a raw, unscaled tick count from the performance counter or, when that query fails,
 * GetTickCount.
 */
#include "generator/random_source.h"

#include <windows.h>

namespace belmira {

std::uint64_t SystemCounter()
{
    LARGE_INTEGER counter{};
    if (QueryPerformanceCounter(&counter)) {
        return static_cast<std::uint64_t>(counter.QuadPart);
    }
    return GetTickCount();
}

} // namespace belmira

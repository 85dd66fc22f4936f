#include "generator/random_source.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace belmira {
namespace {

constexpr std::uint32_t kMultiplier = 134775813u;
constexpr std::uint32_t kIncrement = 1u;

std::uint64_t ReadClock()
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

} // namespace

RandomSource::RandomSource(CounterReading counter) : m_counter(std::move(counter)) {}

void RandomSource::Reseed()
{
    const std::uint64_t reading = m_counter ? m_counter() : ReadClock();
    m_state = static_cast<std::uint32_t>(reading);
}

std::uint32_t RandomSource::Draw(std::uint32_t n)
{
    m_state = m_state * kMultiplier + kIncrement; // unsigned: wraps modulo 2^32
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(n) * m_state) >> 32);
}

std::uint32_t RandomSource::DrawAll()
{
    m_state = m_state * kMultiplier + kIncrement;
    return m_state;
}

RandomSource& ProcessRandomSource()
{
    static RandomSource source;
    return source;
}

} // namespace belmira

/*
 * Advances one 32-bit linear congruential state, state * 134775813 + 1 modulo 2^32, which Reseed
 * sets from a counter reading and the draws step once each.
 */
#include "generator/random_source.h"

#include <utility>

namespace belmira {
namespace {

constexpr std::uint32_t kMultiplier = 134775813u;
constexpr std::uint32_t kIncrement = 1u;

} // namespace

RandomSource::RandomSource(CounterReading counter) : m_counter(std::move(counter)) {}

void RandomSource::Reseed()
{
    const std::uint64_t reading = m_counter ? m_counter() : SystemCounter();
    m_state = static_cast<std::uint32_t>(reading);
}

std::uint32_t RandomSource::Draw(std::uint32_t n)
{
    m_state = m_state * kMultiplier + kIncrement; // unsigned: wraps modulo 2^32
    // With n = 10 and a new state of 2^31, the 64-bit product is 5 * 2^32, so the draw is 5.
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

#pragma once

#include <cstdint>
#include <functional>

namespace belmira {

// The program's pseudo-random generator: a 32-bit linear congruential state, seeded from a
// fine-grained clock. Only Reseed() and the draws read or change the state.
class RandomSource
{
public:
    using CounterReading = std::function<std::uint64_t()>;

    // Reseed() reads SystemCounter().
    RandomSource() = default;
    // Reseed() takes its reading from `counter` instead, so that a test can seed exactly.
    explicit RandomSource(CounterReading counter);

    // The state becomes the low 32 bits of a counter reading.
    void Reseed();
    // Advances the state one step and returns floor(n * state / 2^32): below n, or 0 for n = 0.
    std::uint32_t Draw(std::uint32_t n);
    // Advances the state one step and returns the whole new state: a draw over all 2^32 values,
    // which Draw() cannot express since its n = 0 yields 0.
    std::uint32_t DrawAll();

private:
    CounterReading m_counter;
    std::uint32_t m_state = 0;
};

// The system's fine-grained counter: the performance counter on Windows (the millisecond tick
// count where it fails), CLOCK_MONOTONIC in nanoseconds elsewhere.
std::uint64_t SystemCounter();

// The one instance the program draws from, from start-up to exit.
RandomSource& ProcessRandomSource();

} // namespace belmira

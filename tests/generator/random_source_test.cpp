#include "generator/random_source.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using belmira::RandomSource;

TEST(RandomSource, StartsAtStateZeroAndFollowsTheWorkedExample)
{
    RandomSource source;
    std::vector<std::uint32_t> results;
    for (int i = 0; i < 5; ++i) {
        results.push_back(source.Draw(1001));
    }
    EXPECT_EQ(results, (std::vector<std::uint32_t>{0, 31, 861, 202, 273}));
}

TEST(RandomSource, DrawOfZeroOrOneYieldsZeroButStillAdvances)
{
    RandomSource source;
    EXPECT_EQ(source.Draw(0), 0u); // state 1
    EXPECT_EQ(source.Draw(1), 0u); // state 134775814
    // The third state, 3698175007, is the worked example's: the two draws above each moved it.
    EXPECT_EQ(source.Draw(1001), 861u);
}

TEST(RandomSource, DrawOfTheFullRangeReturnsTheStateItself)
{
    RandomSource source([] { return std::uint64_t{41}; });
    source.Reseed();
    // floor(0xFFFFFFFF * s / 2^32) is s - 1 for s > 0; the new state is 41 * 134775813 + 1.
    const std::uint32_t expectedState = 41u * 134775813u + 1u;
    EXPECT_EQ(source.Draw(0xFFFFFFFFu), expectedState - 1u);
}

// DrawAll is one step of the same sequence as Draw, returning the whole state: from state 0 the
// worked example's states 1, 134775814 and 3698175007.
TEST(RandomSource, DrawAllReturnsTheNewStateAndStaysInTheSequence)
{
    RandomSource source;
    EXPECT_EQ(source.DrawAll(), 1u);
    EXPECT_EQ(source.Draw(1001), 31u);
    EXPECT_EQ(source.DrawAll(), 3698175007u);
    EXPECT_EQ(source.Draw(1001), 202u);
}

TEST(RandomSource, ReseedTakesTheLow32BitsOfTheCounter)
{
    RandomSource exact([] { return std::uint64_t{0x1234'5678'0000'0000}; });
    exact.Draw(10);
    exact.Reseed(); // low bits 0: the same sequence as a new source
    RandomSource fresh;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(exact.Draw(1u << 31), fresh.Draw(1u << 31));
    }
}

TEST(RandomSource, ClockReseedsDifferFromCallToCall)
{
    // Nanosecond readings: two reseeds a few instructions apart leave different states, so the
    // following full-range draws differ (the generator is a bijection on the state).
    RandomSource source;
    source.Reseed();
    const std::uint32_t first = source.Draw(0xFFFFFFFFu);
    std::uint32_t second = first;
    for (int attempt = 0; attempt < 100 && second == first; ++attempt) {
        source.Reseed();
        second = source.Draw(0xFFFFFFFFu);
    }
    EXPECT_NE(first, second);
}

TEST(RandomSource, ProcessSourceIsOneInstance)
{
    EXPECT_EQ(&belmira::ProcessRandomSource(), &belmira::ProcessRandomSource());
}

} // namespace

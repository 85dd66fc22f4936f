/*
 * Tests NextNumber, which draws one number as decimal text from NumberInputs and a RandomSource,
 * either between a typed minimum and maximum or with a given count of digits. Sequence cases start
 * from a fresh source at state 0 and compare the first four results exactly. Property tests reseed
 * from a fixed seed function and check bounds over many draws. Failure tests check the exception
 * and that a failed call leaves the source's state as an untouched twin's.
 */
#include "generator/conversion_error.h"
#include "generator/next_number.h"
#include "generator/random_source.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using belmira::ConversionError;
using belmira::NextNumber;
using belmira::NumberInputs;
using belmira::RandomSource;

NumberInputs Range(std::string min, std::string max)
{
    // The aggregate takes the maximum before the minimum, so the arguments are swapped here. The
    // true flag selects range mode, and the digit fields get 1 and "1".
    return NumberInputs{true, std::move(max), std::move(min), 1, "1"};
}

NumberInputs Digits(std::int32_t count, std::string text)
{
    // The digit text acts as the exponent of the upper bound, as the messages "1e." and "1ea"
    // below show. With Digits(2, "2") the upper bound is 10^2.
    return NumberInputs{false, "1000", "0", count, std::move(text)};
}

// The first four numbers from a source that starts at state 0, whose states are then 1,
// 134775814, 3698175007 and 870078620.
std::vector<std::string> FirstFour(const NumberInputs& inputs)
{
    // A default source starts at state 0, so the four results are fixed.
    RandomSource source;
    std::vector<std::string> numbers;
    for (int i = 0; i < 4; ++i) {
        numbers.push_back(NextNumber(inputs, source));
    }
    return numbers;
}

struct SequenceCase
{
    const char* name;
    NumberInputs inputs;
    std::vector<std::string> expected;
};

class NextNumberSequence : public testing::TestWithParam<SequenceCase>
{
};

TEST_P(NextNumberSequence, FromStateZero)
{
    EXPECT_EQ(FirstFour(GetParam().inputs), GetParam().expected);
}

// The expected values match min plus the high 32 bits of the new state times the count max - min +
// 1, taken in 32 bits. For DefaultRange the count is 1001, and 134775814 * 1001 / 2^32 is about
// 31.4, giving 31. A count of 2^32 - 1 gives state - 1, hence AllButTheTop. The count 2^31 gives
// state / 2, hence 67387907.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextNumberSequence,
    testing::Values(
        SequenceCase{"DefaultRange", Range("0", "1000"), {"0", "31", "861", "202"}},
        SequenceCase{"MinEqualsMax", Range("5", "5"), {"5", "5", "5", "5"}},
        // A count that wraps to 0 covers all 2^32 values: min plus the whole new state.
        SequenceCase{"MaxOneBelowMinCoversEveryValue",
                     Range("5", "4"),
                     {"6", "134775819", "-596792284", "870078625"}},
        SequenceCase{"MinAboveMaxWrapsPastTheTop",
                     Range("10", "5"),
                     {"10", "134775823", "-596792283", "870078629"}},
        SequenceCase{"FullRangeCoversEveryValue",
                     Range("-2147483648", "2147483647"),
                     {"-2147483647", "-2012707834", "1550691359", "-1277405028"}},
        SequenceCase{"FullRangeInHex",
                     Range("$80000000", "$7FFFFFFF"),
                     {"-2147483647", "-2012707834", "1550691359", "-1277405028"}},
        SequenceCase{"AllButTheTop",
                     Range("-2147483648", "2147483646"),
                     {"-2147483648", "-2012707835", "1550691358", "-1277405029"}},
        SequenceCase{"MaxPlusOneWraps",
                     Range("0", "2147483647"),
                     {"0", "67387907", "1849087503", "435039310"}},
        SequenceCase{"CountBeyondSignedRange",
                     Range("-2000000000", "2000000000"),
                     {"-2000000000", "-1874480242", "1444193869", "-1189676140"}},
        SequenceCase{"NegativeRange", Range("-10", "-1"), {"-10", "-10", "-2", "-8"}},
        SequenceCase{"LeadingZerosAndHex", Range("0x0", "001000"), {"0", "31", "861", "202"}},
        SequenceCase{"OneDigit", Digits(1, "1"), {"0", "0", "8", "2"}},
        SequenceCase{"TwoDigits", Digits(2, "2"), {"10", "12", "87", "28"}},
        SequenceCase{"ThreeDigits", Digits(3, "3"), {"100", "128", "874", "282"}},
        SequenceCase{
            "NineDigits", Digits(9, "9"), {"100000000", "128241945", "874943620", "282322868"}},
        SequenceCase{"EmptyDigitTextIsAlwaysZero", Digits(1, ""), {"0", "0", "0", "0"}},
        SequenceCase{"SignDigitTextIsAlwaysZero", Digits(1, "+"), {"0", "0", "0", "0"}},
        SequenceCase{"BlankDigitTextIsAlwaysZero", Digits(1, " "), {"0", "0", "0", "0"}}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST(NextNumber, DigitsResultsHaveExactlyTheirDigitCount)
{
    // A fixed seed function followed by Reseed makes the run repeat the same draws.
    RandomSource source([] { return std::uint64_t{0x9E3779B97F4A7C15}; });
    source.Reseed();
    for (int digits = 1; digits <= 9; ++digits) {
        for (int i = 0; i < 2000; ++i) {
            const std::string number = NextNumber(Digits(digits, std::to_string(digits)), source);
            ASSERT_EQ(number.size(), static_cast<std::size_t>(digits)) << number;
            // Only one-digit results may start with 0. Longer ones must keep their full digit
            // count.
            ASSERT_TRUE(digits == 1 || number[0] != '0') << number;
        }
    }
}

TEST(NextNumber, RangeResultsStayWithinTheBoundsAndReachBoth)
{
    // Over 5000 draws from a fixed seed, both ends of -3..3 must appear and nothing outside them.
    RandomSource source([] { return std::uint64_t{12345}; });
    source.Reseed();
    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < 5000; ++i) {
        const int value = std::stoi(NextNumber(Range("-3", "3"), source));
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 3);
        sawMin = sawMin || value == -3;
        sawMax = sawMax || value == 3;
    }
    EXPECT_TRUE(sawMin && sawMax);
}

struct FailureCase
{
    const char* name;
    NumberInputs inputs;
    std::string message;
};

class NextNumberFailure : public testing::TestWithParam<FailureCase>
{
};

// A failure carries the message of the first input that fails and leaves the source untouched:
// the next draw is the one an untouched twin makes.
TEST_P(NextNumberFailure, ReportsTheFirstBadInputAndDrawsNothing)
{
    RandomSource source;
    RandomSource twin;
    try {
        NextNumber(GetParam().inputs, source);
        FAIL() << "no failure";
    } catch (const ConversionError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
    // Both sources step once more, and then a draw over nearly every value compares their states.
    // A source that the failed call had advanced would give a different value.
    source.Draw(1);
    twin.Draw(1);
    EXPECT_EQ(source.Draw(0xFFFFFFFFu), twin.Draw(0xFFFFFFFFu));
}

// EmptyMaxBeforeBadMin shows that the maximum is checked before the minimum. Range texts must be
// whole integers with no blanks around them.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextNumberFailure,
    testing::Values(
        FailureCase{"EmptyMax", Range("0", ""), "'''' is not a valid integer value"},
        FailureCase{"EmptyMaxBeforeBadMin", Range("x", ""), "'''' is not a valid integer value"},
        FailureCase{"EmptyMin", Range("", "1000"), "'''' is not a valid integer value"},
        FailureCase{"MaxTooLarge", Range("0", "2147483648"),
                    "''2147483648'' is not a valid integer value"},
        FailureCase{"TrailingBlank", Range("12 ", "1000"), "''12 '' is not a valid integer value"},
        FailureCase{"DecimalSeparatorDigit", Digits(1, "."),
                    "'1e.' is not a valid floating point value"},
        FailureCase{"LetterDigit", Digits(1, "a"), "'1ea' is not a valid floating point value"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(NextNumber, DigitsModeIgnoresTheRangeTexts)
{
    RandomSource source;
    NumberInputs inputs = Digits(2, "2");
    inputs.MinText = "not a number";
    inputs.MaxText = "";
    // Two digits from state 0 give the lower bound 10 plus an offset of 0.
    EXPECT_EQ(NextNumber(inputs, source), "10");
}

// Inputs the window cannot deliver still have defined results.
TEST(NextNumber, DigitCountsOutsideOneToNine)
{
    RandomSource source;
    EXPECT_EQ(NextNumber(Digits(0, ""), source), "0");    // lower 0, upper 1
    EXPECT_EQ(NextNumber(Digits(-5, "-1"), source), "0"); // upper 0.1 rounds to 0
    // 10^10 keeps its low 32 bits, 1410065408, as the lower bound; the upper is 10^9, so the
    // count wraps to 2^32 - 410065408 and the result wraps with it.
    RandomSource fresh;
    EXPECT_EQ(NextNumber(Digits(11, "9"), fresh), "1410065408");
    // The second state, 134775814, times the wrapped count gives 121907986 in its high 32 bits.
    // Adding 1410065408 gives 1531973394.
    EXPECT_EQ(NextNumber(Digits(11, "9"), fresh), "1531973394");
}

// 10^19 is above the largest signed 64-bit value, so the "19" text and a count of 20 both throw.
TEST(NextNumber, BoundsBeyondTheSixtyFourBitRangeFail)
{
    RandomSource source;
    RandomSource twin;
    EXPECT_THROW(NextNumber(Digits(1, "19"), source), std::out_of_range);
    EXPECT_THROW(NextNumber(Digits(20, "9"), source), std::out_of_range);
    EXPECT_THROW(NextNumber(Digits(2147483647, "9"), source), std::out_of_range);
    EXPECT_THROW(NextNumber(Digits(1, "99999999999999999999"), source), std::out_of_range);
    // None of the throwing calls moved the source.
    EXPECT_EQ(source.Draw(0xFFFFFFFFu), twin.Draw(0xFFFFFFFFu));
    // 10^18 is the largest bound that fits; its low 32 bits are 2808348672.
    EXPECT_NO_THROW(NextNumber(Digits(1, "18"), source));
}

TEST(NextNumber, ProcessWideFormDrawsFromTheProcessSource)
{
    RandomSource& process = belmira::ProcessRandomSource();
    process.Reseed();
    // The copy is taken after Reseed, so it and the process source start from the same state. The
    // form without a source must then draw what the copy draws.
    RandomSource copy = process;
    EXPECT_EQ(NextNumber(Range("0", "1000000")), NextNumber(Range("0", "1000000"), copy));
}

} // namespace

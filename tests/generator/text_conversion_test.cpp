/*
 * Tables of texts for ReadInteger and ReadFloat, each row run as its own gtest case. Accepted
 * texts come with the value they must yield, and refused ones with the exact ConversionError they
 * must raise. The integer cases pin down leading blanks, a sign, decimal or hexadecimal with $, x,
 * X or 0x, and the 32-bit range. The float cases cover texts led by 1e.
 */
#include "generator/conversion_error.h"
#include "generator/text_conversion.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using belmira::ConversionError;
using belmira::ReadFloat;
using belmira::ReadInteger;

struct IntegerCase
{
    const char* text;
    std::int32_t value;
};

class ReadIntegerAccepts : public testing::TestWithParam<IntegerCase>
{
};

TEST_P(ReadIntegerAccepts, Value)
{
    EXPECT_EQ(ReadInteger(GetParam().text), GetParam().value);
}

// Blanks may lead but not trail, and a sign comes before any hex prefix. Hex takes up to 32
// significant bits as the int's bit pattern: $FFFFFFFF is -1, and -$FFFFFFFF negates that to 1.
// Leading zeros never count toward the limit. -2147483647 - 1 spells the lowest int, whose
// magnitude does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadIntegerAccepts,
    testing::Values(IntegerCase{"0", 0}, IntegerCase{"1000", 1000}, IntegerCase{" 12", 12},
                    IntegerCase{"   -7", -7}, IntegerCase{"+5", 5}, IntegerCase{"007", 7},
                    IntegerCase{"-0", 0}, IntegerCase{"00000000000000000000042", 42},
                    IntegerCase{"2147483647", 2147483647},
                    IntegerCase{"-2147483648", -2147483647 - 1}, IntegerCase{"$1A", 26},
                    IntegerCase{"x1A", 26}, IntegerCase{"X1a", 26}, IntegerCase{"0x1A", 26},
                    IntegerCase{"0X1a", 26}, IntegerCase{"-$1A", -26}, IntegerCase{"+0x10", 16},
                    IntegerCase{"$FFFFFFFF", -1}, IntegerCase{"-$FFFFFFFF", 1},
                    IntegerCase{"$7FFFFFFF", 2147483647},
                    IntegerCase{"-$80000000", -2147483647 - 1}, IntegerCase{"$000000000001", 1}));

class ReadIntegerRefuses : public testing::TestWithParam<std::string>
{
};

TEST_P(ReadIntegerRefuses, WithTheWholeTextQuoted)
{
    const std::string& text = GetParam();
    try {
        ReadInteger(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const ConversionError& error) {
        // The text sits between two apostrophes on each side, so an empty text gives four in a
        // row.
        const std::string expected = "''" + text + "'' is not a valid integer value";
        EXPECT_EQ(error.message(), expected);
        // EXPECT_STREQ stops at the first NUL, so for the "1\0" row only what() up to it is
        // compared, while message() was checked whole above.
        EXPECT_STREQ(error.what(), expected.c_str()); // up to a NUL in the text
        EXPECT_EQ(error.kind(), ConversionError::Kind::NotInteger);
        EXPECT_EQ(error.text(), text);
    }
}

// Decimal values one past either end of the range are refused, as are hex values past 32 bits.
// Tabs, newlines, non-ASCII digits, an embedded NUL and invalid UTF-8 are refused too.
INSTANTIATE_TEST_SUITE_P(Texts, ReadIntegerRefuses,
                         testing::Values("", " ", "   ", "+", "-", "12 ", "1 2", "\t12", "12\n",
                                         "2147483648", "-2147483649", "99999999999999999999", "$",
                                         "0x", "x", "-$", "+-1", "--1", "$-1", "0x+1", "$100000000",
                                         "$1G", "1.5", "1e3", "abc", "٣", std::string("1\0", 2),
                                         "\xff\xfe", "<b>1</b>"));

TEST(ReadInteger, EmptyTextMessageHasFourApostrophes)
{
    EXPECT_THROW(
        {
            try {
                ReadInteger("");
            } catch (const ConversionError& error) {
                EXPECT_STREQ(error.what(), "'''' is not a valid integer value");
                // Rethrown so that EXPECT_THROW, which only sees what leaves the block, passes.
                throw;
            }
        },
        ConversionError);
}

struct FloatCase
{
    const char* text;
    double value;
};

class ReadFloatAccepts : public testing::TestWithParam<FloatCase>
{
};

TEST_P(ReadFloatAccepts, Value)
{
    EXPECT_EQ(ReadFloat(GetParam().text), GetParam().value);
}

// An exponent that is empty, a bare sign or followed only by spaces reads as zero, so those texts
// give 1. Leading zeros in it are ignored. Exponents out of range saturate: 1e400 gives HUGE_VAL
// and a hugely negative one underflows to 0.
INSTANTIATE_TEST_SUITE_P(Texts, ReadFloatAccepts,
                         testing::Values(FloatCase{"1e", 1}, FloatCase{"1e+", 1},
                                         FloatCase{"1e-", 1}, FloatCase{"1e ", 1},
                                         FloatCase{"1e0", 1}, FloatCase{"1e1", 10},
                                         FloatCase{"1e9", 1e9}, FloatCase{"1e+3  ", 1e3},
                                         FloatCase{"1e-2", 0.01}, FloatCase{"1e0009", 1e9},
                                         FloatCase{"1e22", 1e22}, FloatCase{"1e23", 1e23},
                                         FloatCase{"1e308", 1e308}, FloatCase{"1e400", HUGE_VAL},
                                         FloatCase{"1e99999999999999999999999", HUGE_VAL},
                                         FloatCase{"1e-99999999999999999999999", 0.0}));

class ReadFloatRefuses : public testing::TestWithParam<std::string>
{
};

TEST_P(ReadFloatRefuses, WithTheWholeTextQuotedOnce)
{
    const std::string& text = GetParam();
    try {
        ReadFloat(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const ConversionError& error) {
        // Unlike the integer message, this one quotes with a single apostrophe on each side.
        EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid floating point value");
        EXPECT_EQ(error.kind(), ConversionError::Kind::NotFloat);
        EXPECT_EQ(error.text(), text);
    }
}

// Anything after the exponent other than trailing spaces is refused. So are a bare 1, a mantissa
// other than 1, an upper-case E and a leading blank.
INSTANTIATE_TEST_SUITE_P(Texts, ReadFloatRefuses,
                         testing::Values("1e.", "1e,", "1ea", "1e+-1", "1e--", "1e 1", "1e1.",
                                         "1e\t", "1e1x", "", "1", "2e3", "1E3", " 1e3",
                                         "1e\xc3\xa9"));

} // namespace

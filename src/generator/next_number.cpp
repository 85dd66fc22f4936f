#include "generator/next_number.h"

#include "generator/random_source.h"
#include "generator/text_conversion.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

namespace belmira {
namespace {

// Rounds half to even, then keeps the low 32 bits of the 64-bit integer. A value at or beyond
// 2^63 (an exponent of 19 or more, which the window cannot produce) has no 64-bit integer to
// take bits from, and converting it would be undefined, so it fails instead.
std::uint32_t RoundBound(double value, std::string_view exponentText)
{
    constexpr double kTwoTo63 = 9223372036854775808.0;
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -kTwoTo63 && rounded < kTwoTo63)) {
        std::string message = "The bound 1e";
        message.append(exponentText).append(" lies outside the 64-bit integer range");
        throw std::out_of_range(message);
    }
    return static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(rounded)));
}

std::string_view FloatText(std::string& buffer, std::string_view suffix)
{
    buffer.assign("1e").append(suffix);
    return buffer;
}

// 0 for one digit or fewer, else 10^(count-1): every result then has exactly `count` digits.
std::uint32_t LowerBound(std::int32_t count)
{
    if (count <= 1) {
        return 0;
    }
    const std::string exponent = std::to_string(static_cast<std::int64_t>(count) - 1);
    std::string text;
    return RoundBound(ReadFloat(FloatText(text, exponent)), exponent);
}

std::string ToDecimal(std::uint32_t bits)
{
    return std::to_string(static_cast<std::int32_t>(bits));
}

} // namespace

std::string NextNumber(const NumberInputs& inputs, RandomSource& source)
{
    if (inputs.RangeMode) {
        const auto max = static_cast<std::uint32_t>(ReadInteger(inputs.MaxText));
        const auto min = static_cast<std::uint32_t>(ReadInteger(inputs.MinText));
        const std::uint32_t count = max + 1u - min;
        return ToDecimal(min + source.Draw(count));
    }
    const std::uint32_t lower = LowerBound(inputs.DigitCount);
    std::string text;
    const std::uint32_t upper =
        RoundBound(ReadFloat(FloatText(text, inputs.DigitText)), inputs.DigitText);
    return ToDecimal(lower + source.Draw(upper - lower));
}

std::string NextNumber(const NumberInputs& inputs)
{
    return NextNumber(inputs, ProcessRandomSource());
}

} // namespace belmira

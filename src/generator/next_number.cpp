#include "generator/next_number.h"

#include "generator/random_source.h"
#include "generator/text_conversion.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace belmira {
namespace {

[[noreturn]] void ThrowBeyond64Bits(std::string_view exponentText)
{
    std::string message = "The bound 1e";
    message.append(exponentText).append(" lies outside the 64-bit integer range");
    throw std::out_of_range(message);
}

// Rounds half to even, then keeps the low 32 bits of the 64-bit integer. A value at or beyond
// 2^63 (an exponent of 19 or more, which the window cannot produce) has no 64-bit integer to
// take bits from, and converting it would be undefined, so it fails instead.
std::uint32_t RoundBound(double value, std::string_view exponentText)
{
    constexpr double kTwoTo63 = 9223372036854775808.0;
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -kTwoTo63 && rounded < kTwoTo63)) {
        ThrowBeyond64Bits(exponentText);
    }
    return static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(rounded)));
}

// "1e" followed by a suffix. The window's suffixes are one character, so the text stays on the
// stack: a std::string built for it cost a third of each digits-mode number.
class FloatText
{
public:
    explicit FloatText(std::string_view suffix)
    {
        if (suffix.size() <= m_short.size() - 2) {
            m_short[0] = '1';
            m_short[1] = 'e';
            suffix.copy(m_short.data() + 2, suffix.size());
            m_text = std::string_view(m_short.data(), suffix.size() + 2);
        } else {
            m_long.assign("1e").append(suffix);
            m_text = m_long;
        }
    }
    FloatText(const FloatText&) = delete;
    FloatText& operator=(const FloatText&) = delete;

    std::string_view Text() const { return m_text; }
    std::string_view Suffix() const { return m_text.substr(2); }

private:
    std::array<char, 24> m_short; // written before it is read
    std::string m_long;
    std::string_view m_text;
};

// 0 for one digit or fewer, else 10^(count-1): every result then has exactly `count` digits.
// Powers of ten are exact in a double up to 10^22, so plain integers give the same bound as
// reading "1e<count-1>", without the text.
std::uint32_t LowerBound(std::int32_t count)
{
    if (count <= 1) {
        return 0;
    }
    if (count > 19) {
        ThrowBeyond64Bits(std::to_string(static_cast<std::int64_t>(count) - 1));
    }
    std::uint64_t power = 1;
    for (std::int32_t i = 1; i < count; ++i) {
        power *= 10;
    }
    return static_cast<std::uint32_t>(power);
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
        // A count that wraps to 0 stands for all 2^32 values (the full range, or min = max + 1),
        // not for none.
        return ToDecimal(min + (count == 0 ? source.DrawAll() : source.Draw(count)));
    }
    const std::uint32_t lower = LowerBound(inputs.DigitCount);
    const FloatText text(inputs.DigitText);
    const std::uint32_t upper = RoundBound(ReadFloat(text.Text()), text.Suffix());
    return ToDecimal(lower + source.Draw(upper - lower));
}

std::string NextNumber(const NumberInputs& inputs)
{
    return NextNumber(inputs, ProcessRandomSource());
}

} // namespace belmira

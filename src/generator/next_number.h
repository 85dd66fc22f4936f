#pragma once

#include <cstdint>
#include <string>

namespace belmira {

class RandomSource;

// The inputs of one number, as the window holds them at the moment of an action.
struct NumberInputs
{
    bool RangeMode;
    std::string MaxText;
    std::string MinText;
    std::int32_t DigitCount;
    std::string DigitText;
};

// One pseudo-random number as decimal text. Range mode draws from MinText..MaxText inclusive,
// with 32-bit wrap-around (min > max wraps the range past 2147483647; a count of 2^32, which
// wraps to 0, covers every 32-bit value). Digits mode draws from
// 10^(DigitCount-1) (0 for one digit) up to, not including, 10^DigitText. Every input is
// converted before the single draw, so a failure (ConversionError) draws nothing. Never reseeds.
std::string NextNumber(const NumberInputs& inputs, RandomSource& source);
// The same with the process-wide source.
std::string NextNumber(const NumberInputs& inputs);

} // namespace belmira

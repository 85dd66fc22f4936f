#include "generator/text_conversion.h"

#include "generator/conversion_error.h"

#include <array>
#include <cstdlib>
#include <string>

namespace belmira {
namespace {

[[noreturn]] void ThrowNotInteger(std::string_view text)
{
    throw ConversionError(ConversionError::Kind::NotInteger, text);
}

[[noreturn]] void ThrowNotFloat(std::string_view text)
{
    throw ConversionError(ConversionError::Kind::NotFloat, text);
}

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Every power of ten up to 1e22 is exact in a double, and a table keeps the window's exponents
// (0 to 9) off the slower general path.
constexpr std::array<double, 23> kExactPowers = [] {
    std::array<double, 23> powers{};
    double value = 1.0;
    for (double& power : powers) {
        power = value;
        value *= 10.0;
    }
    return powers;
}();

// Beyond this many the exponent's value no longer matters: 1e±400 is already infinity or 0.
constexpr long kExponentCeiling = 100000;

} // namespace

std::int32_t ReadInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size()) {
        ThrowNotInteger(text); // nothing, a sign alone or a prefix without digits
    }

    if (hex) {
        std::uint32_t value = 0;
        int significant = 0;
        for (; i < text.size(); ++i) {
            const int digit = HexDigitValue(text[i]);
            if (digit < 0 || (significant == 8)) {
                ThrowNotInteger(text);
            }
            if (significant > 0 || digit != 0) {
                ++significant;
            }
            value = (value << 4) | static_cast<std::uint32_t>(digit);
        }
        if (negative) {
            value = 0u - value; // unsigned, so "-$80000000" wraps to itself
        }
        return static_cast<std::int32_t>(value);
    }

    // The magnitude stops growing past 2^31, so any number of digits cannot overflow it.
    constexpr std::uint64_t kLimit = 2147483648u;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDecimalDigit(text[i])) {
            ThrowNotInteger(text);
        }
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (magnitude > kLimit) {
            ThrowNotInteger(text);
        }
    }
    if (magnitude == kLimit && !negative) {
        ThrowNotInteger(text);
    }
    const auto bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

double ReadFloat(std::string_view text)
{
    if (text.size() < 2 || text[0] != '1' || text[1] != 'e') {
        ThrowNotFloat(text);
    }
    std::size_t i = 2;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long exponent = 0;
    for (; i < text.size() && IsDecimalDigit(text[i]); ++i) {
        if (exponent < kExponentCeiling) {
            exponent = exponent * 10 + (text[i] - '0');
        }
    }
    for (; i < text.size(); ++i) {
        if (text[i] != ' ') {
            ThrowNotFloat(text);
        }
    }

    if (!negative && exponent < static_cast<long>(kExactPowers.size())) {
        return kExactPowers[static_cast<std::size_t>(exponent)];
    }
    // strtod rounds correctly; the text it reads is ours and carries no decimal separator, so the
    // locale cannot change it.
    const std::string normalized = (negative ? "1e-" : "1e") + std::to_string(exponent);
    return std::strtod(normalized.c_str(), nullptr);
}

} // namespace belmira

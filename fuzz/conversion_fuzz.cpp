// Checks the text conversions and NextNumber against plain models of the rules they follow, for
// any input. The input is "<digit count><max text>|<min text>|<digit text>": its first byte picks
// a digit count from 1 to 9 ('1' to '9' stand for themselves) and the rest splits at '|'.

#include "generator/conversion_error.h"
#include "generator/next_number.h"
#include "generator/random_source.h"
#include "generator/text_conversion.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using belmira::ConversionError;
using belmira::NextNumber;
using belmira::NumberInputs;
using belmira::RandomSource;

// Aborts, so the fuzzer records the input as a crash; the detail goes through %.*s because a
// string_view need not end in a null.
void Require(bool holds, const char* what, std::string_view detail = {})
{
    if (!holds) {
        std::fprintf(stderr, "property failed: %s [%.*s]\n", what, static_cast<int>(detail.size()),
                     detail.data());
        std::abort();
    }
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Gives true for empty text, so the callers below test for emptiness themselves.
template <typename Predicate> bool All(std::string_view text, Predicate predicate)
{
    for (char c : text) {
        if (!predicate(c)) {
            return false;
        }
    }
    return true;
}

// ReadInteger's expected refusal wraps the text in doubled single quotes, unlike FloatMessage's
// single ones.
std::string IntegerMessage(std::string_view text)
{
    return "''" + std::string(text) + "'' is not a valid integer value";
}

std::string FloatMessage(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid floating point value";
}

// What ReadInteger must give for `text`, worked out from its rules with the standard library.
std::optional<std::int32_t> ModelInteger(std::string_view text)
{
    // Only spaces count as leading blanks; trailing blanks or any other stray character refuse the
    // text, and an empty or all-space text is refused.
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = text.substr(start);
    // Taken before the sign is dropped: only the hexadecimal branch negates by hand, while strtoll
    // reads the sign itself.
    const bool negative = rest.front() == '-';
    if (rest.front() == '+' || rest.front() == '-') {
        rest.remove_prefix(1);
    }
    std::size_t prefix = 0;
    // A hexadecimal prefix is '$', 'x' or 'X' alone, or '0x' or '0X'; a lone '0' stays decimal
    // because the second test needs two characters.
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        prefix = 1;
    } else if (rest.size() > 1 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        prefix = 2;
    }

    if (prefix == 0) {
        if (rest.empty() || !All(rest, IsDigit)) {
            return std::nullopt;
        }
        // Plain decimal: strtoll reads it, blanks and sign included.
        const std::string copy(text);
        // Cleared first because strtoll sets errno only on overflow, and a stale ERANGE would
        // refuse a good text.
        errno = 0;
        const long long value = std::strtoll(copy.c_str(), nullptr, 10);
        // Values beyond 32 bits are refused as well: '2147483647' and '-2147483648' read,
        // '2147483648' does not.
        if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(value);
    }

    std::string_view digits = rest.substr(prefix);
    if (digits.empty() || !All(digits, IsHexDigit)) {
        return std::nullopt;
    }
    // Leading zeros are dropped before the length test, so nine-digit '$000000001' reads as 1;
    // '$000' leaves nothing, and from_chars on an empty range leaves bits at 0.
    const std::size_t significant = digits.find_first_not_of('0');
    digits.remove_prefix(significant == std::string_view::npos ? digits.size() : significant);
    if (digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
    // The sign negates modulo 2^32 and the bits are read as two's complement: '-$1' and
    // '$FFFFFFFF' both give -1, '-$80000000' gives INT32_MIN.
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

// ReadInteger of `text`, checked against the model; the value, or nothing when it is refused.
std::optional<std::int32_t> CheckReadInteger(std::string_view text)
{
    const std::optional<std::int32_t> expected = ModelInteger(text);
    std::int32_t value = 0;
    try {
        value = belmira::ReadInteger(text);
    } catch (const ConversionError& error) {
        Require(!expected.has_value(), "ReadInteger refused a text it must accept", text);
        Require(error.message() == IntegerMessage(text), "ReadInteger's message is wrong", text);
        Require(error.kind() == ConversionError::Kind::NotInteger && error.text() == text,
                "ReadInteger's refusal carries the wrong kind or text", text);
        return std::nullopt;
    }
    Require(expected.has_value(), "ReadInteger accepted a text it must refuse", text);
    Require(value == *expected, "ReadInteger read the wrong value", text);

    // Any refusal here escapes and ends the run as a crash.
    Require(belmira::ReadInteger(std::to_string(value)) == value,
            "the decimal text of a value reads back differently", text);
    // '$' and at most eight lowercase hexadecimal digits fit in sixteen bytes; the unsigned cast
    // writes -1 as '$ffffffff', which the wrapping read turns back into -1.
    char hex[16] = "$";
    const auto end =
        std::to_chars(hex + 1, hex + sizeof hex, static_cast<std::uint32_t>(value), 16).ptr;
    Require(belmira::ReadInteger(std::string_view(hex, static_cast<std::size_t>(end - hex))) ==
                value,
            "the hexadecimal text of a value reads back differently", text);
    return value;
}

// Whether ReadFloat must accept `text`: "1e", an optional sign, digits, then blanks.
bool ModelFloatAccepts(std::string_view text)
{
    // Accepts '1e' with an empty, signed or plain exponent: '1e', '1e+' and '1e12  ' pass, while '
    // 1e3' and '2e3' do not.
    if (text.substr(0, 2) != "1e") {
        return false;
    }
    std::string_view suffix = text.substr(2);
    if (!suffix.empty() && (suffix[0] == '+' || suffix[0] == '-')) {
        suffix.remove_prefix(1);
    }
    const std::size_t blanks = suffix.find_first_not_of("0123456789");
    return blanks == std::string_view::npos ||
           All(suffix.substr(blanks), [](char c) { return c == ' '; });
}

// ReadFloat of `text`, checked against the model and strtod; the value, or nothing when refused.
std::optional<double> CheckReadFloat(std::string_view text)
{
    // Worked out before the try so both branches test the same answer; a failed Require aborts
    // rather than throws, so the catch never sees it.
    const bool accepts = ModelFloatAccepts(text);
    try {
        const double value = belmira::ReadFloat(text);
        Require(accepts, "ReadFloat accepted a text it must refuse", text);
        // strtod stops at whatever it cannot read, which here is only a dangling "e", sign or
        // blanks.
        const std::string copy(text);
        Require(value == std::strtod(copy.c_str(), nullptr), "ReadFloat differs from strtod", text);
        // Both comparisons are false for NaN, so NaN fails too; an exponent too large gives
        // infinity, which passes.
        Require(value == 0.0 || value > 0.0, "ReadFloat gave a value below zero or NaN", text);
        return value;
    } catch (const ConversionError& error) {
        Require(!accepts, "ReadFloat refused a text it must accept", text);
        Require(error.message() == FloatMessage(text), "ReadFloat's message is wrong", text);
        Require(error.kind() == ConversionError::Kind::NotFloat && error.text() == text,
                "ReadFloat's refusal carries the wrong kind or text", text);
        return std::nullopt;
    }
}

// Two sources in the same state, so that one can follow what NextNumber did with the other.
struct TwinSources
{
    explicit TwinSources(std::uint64_t seed)
        : used([seed] { return seed; }), model([seed] { return seed; })
    {
        used.Reseed();
        model.Reseed();
    }

    // One draw from each with the same bound; after a check, equal values show that NextNumber
    // advanced its source as often as the model advanced its own.
    bool InStep() { return used.Draw(0xFFFFFFFFu) == model.Draw(0xFFFFFFFFu); }

    RandomSource used;
    RandomSource model;
};

// The value of a result, which must be canonical decimal text of a 32-bit integer.
std::int32_t CheckedResult(const std::string& text)
{
    std::int32_t value = 0;
    // from_chars must use the whole text without overflow, and the round trip through to_string
    // then refuses forms such as '007' or '-0'.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    Require(error == std::errc() && end == text.data() + text.size(),
            "the result is not a 32-bit decimal", text);
    Require(std::to_string(value) == text, "the result is not canonical decimal text", text);
    return value;
}

void CheckRangeMode(std::string_view maxText, std::string_view minText, std::uint64_t seed)
{
    const std::optional<std::int32_t> max = CheckReadInteger(maxText);
    const std::optional<std::int32_t> min = CheckReadInteger(minText);
    // Range mode: only the max and min texts vary, while the digit count and digit text are fixed.
    const NumberInputs inputs{true, std::string(maxText), std::string(minText), 1, "1"};
    TwinSources sources(seed);
    try {
        const std::int32_t value = CheckedResult(NextNumber(inputs, sources.used));
        Require(max && min, "range mode gave a number for a text that does not convert");
        // The range size in unsigned 32-bit arithmetic: min 0 and max 9 give 10; min INT32_MIN and
        // max INT32_MAX give 2^32, which wraps to 0; min 5 and max 2 give 2^32 - 2.
        const std::uint32_t count =
            static_cast<std::uint32_t>(*max) + 1u - static_cast<std::uint32_t>(*min);
        // When min exceeds max the range wraps through the ends of the 32-bit values, so only the
        // gap strictly between them is ruled out; a count of 0 allows any value.
        if (count != 0 && *min <= *max) {
            Require(value >= *min && value <= *max, "the result lies outside min..max");
        } else if (count != 0) {
            Require(!(value > *max && value < *min),
                    "the result lies strictly between max and min");
        }
        // A count that wraps to 0 stands for all 2^32 values: min plus the whole new state.
        const std::uint32_t offset =
            count == 0 ? sources.model.DrawAll() : sources.model.Draw(count);
        const auto drawn = static_cast<std::uint32_t>(*min) + offset;
        Require(value == static_cast<std::int32_t>(drawn), "the result is not min plus one draw");
    } catch (const ConversionError& error) {
        Require(!max || !min, "range mode failed although both texts convert");
        // When both texts fail, the message must name max's text, so max is expected to be read
        // first.
        const std::string expected = IntegerMessage(!max ? maxText : minText);
        Require(error.message() == expected, "range mode names the wrong text", error.message());
    }
    Require(sources.InStep(), "range mode must draw once on success and never on failure");
}

void CheckDigitsMode(std::int32_t digitCount, std::string_view digitText, std::uint64_t seed)
{
    // The digit text is the exponent of a power of ten: '3' gives an upper bound of 1e3 = 1000.
    const std::string floatText = "1e" + std::string(digitText);
    const std::optional<double> upperValue = CheckReadFloat(floatText);
    const NumberInputs inputs{false, "1000", "0", digitCount, std::string(digitText)};
    TwinSources sources(seed);
    try {
        const std::int32_t value = CheckedResult(NextNumber(inputs, sources.used));
        Require(upperValue.has_value(),
                "digits mode gave a number for a text that does not convert");
        // nearbyint uses the current rounding mode, by default nearest with ties to even; the
        // bound must stay below 2^63 because the int64 cast below is undefined from there on.
        const double rounded = std::nearbyint(*upperValue);
        Require(rounded < 9223372036854775808.0,
                "digits mode gave a number for a bound beyond 2^63");

        // The lower bound is 0 for one digit and 10^(n-1) otherwise: 2 digits give 10, 9 give
        // 100000000.
        std::uint32_t lower = 0;
        for (std::int32_t i = 1; i < digitCount; ++i) {
            lower = lower == 0 ? 10 : lower * 10;
        }
        // Truncated to 32 bits, with count and offset taken modulo 2^32: 3 digits and '1e3' give
        // lower 100 and count 900, so results lie in 100..999; '1e1' gives count 10 - 100, which
        // wraps to 2^32 - 90.
        const auto upper = static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded));
        const std::uint32_t count = upper - lower;
        const std::uint32_t offset = static_cast<std::uint32_t>(value) - lower;
        Require(count == 0 ? offset == 0 : offset < count, "the result lies outside [lower, upper)",
                floatText);
        Require(offset == sources.model.Draw(count), "the result is not lower plus one draw",
                floatText);
    } catch (const ConversionError& error) {
        Require(!upperValue.has_value(), "digits mode failed although its text converts",
                floatText);
        Require(error.message() == FloatMessage(floatText), "digits mode's message is wrong",
                floatText);
    } catch (const std::out_of_range&) {
        // A bound of 2^63 or more has no 32-bit reading; the program leaves that case open.
        Require(upperValue && !(std::nearbyint(*upperValue) < 9223372036854775808.0),
                "digits mode refused a bound within 64 bits", floatText);
    }
    Require(sources.InStep(), "digits mode must draw once on success and never on failure");
}

std::uint64_t Fnv1a(const std::uint8_t* data, std::size_t size)
{
    // The 64-bit FNV-1a offset basis and prime; hashing the whole input makes the seed, and so
    // every draw, repeat for the same input.
    std::uint64_t hash = 14695981039346656037u;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 1099511628211u;
    }
    return hash;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // Any byte maps to 1..9, and the +5 lines up the ASCII digits: '1' (49) gives 54 % 9 = 0, so
    // 1; '9' (57) gives 62 % 9 = 8, so 9.
    const std::int32_t digitCount = 1 + static_cast<std::int32_t>((data[0] + 5u) % 9u); // '1' is 1
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string_view fields[3];
    // Each field takes the text up to the next '|'; missing bars leave later fields empty and text
    // after a third bar is dropped, so '3a|b|c|d' gives 'a', 'b' and 'c'.
    for (std::string_view& field : fields) {
        const std::size_t bar = rest.find('|');
        field = rest.substr(0, bar);
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    const std::uint64_t seed = Fnv1a(data, size);

    CheckRangeMode(fields[0], fields[1], seed);
    CheckDigitsMode(digitCount, fields[2], seed);
    CheckReadFloat(fields[0]); // texts that need not start with "1e"
    return 0;
}

#pragma once

#include <cstdint>
#include <string_view>

namespace belmira {

// Reads a signed 32-bit integer: leading blanks, one optional sign, then decimal digits or
// hexadecimal digits after "$", "x", "X", "0x" or "0X", and nothing after them. Hexadecimal takes
// at most 8 significant digits as two's complement ("$FFFFFFFF" is -1); a "-" negates with
// wrap-around. Throws ConversionError "''<text>'' is not a valid integer value".
std::int32_t ReadInteger(std::string_view text);

// Reads "1e" followed by an optional sign, decimal digits and trailing blanks as 10 raised to
// that exponent ("1e" alone is 1). An exponent beyond the double range gives infinity or 0.
// Throws ConversionError "'<text>' is not a valid floating point value".
double ReadFloat(std::string_view text);

} // namespace belmira

// The decimal text-to-integer conversion of the length fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelmar {

// Leading white space skipped, an optional sign, then digits up to the first non-digit; no
// leading digits give 0. Digits beyond the signed 32-bit range saturate to its bound.
std::int32_t parseLengthText(std::string_view text);

// A length field is read as a byte-text window reads it, into a buffer of 100 bytes: at most its
// first 99 bytes of code page 932.
inline constexpr std::size_t kLengthFieldBytes = 99;

// The value of a length field that shows this text (UTF-16, whatever the platform).
std::int32_t lengthFieldValue(std::u16string_view fieldText);

}  // namespace zelmar

// The decimal text-to-integer conversion of the length fields.
#pragma once

#include <cstdint>
#include <string_view>

namespace zelmar {

// Leading white space skipped, an optional sign, then digits up to the first non-digit; no
// leading digits give 0. Digits beyond the signed 32-bit range saturate to its bound.
std::int32_t parseLengthText(std::string_view text);

}  // namespace zelmar

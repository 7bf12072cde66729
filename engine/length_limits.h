// The lengths a password may have: the length fields, zelmar -l and a site's rule all keep within
// them.
#pragma once

#include <cstdint>

namespace zelmar {

inline constexpr std::int32_t kShortestLength = 1;
inline constexpr std::int32_t kLongestLength = 99;

}  // namespace zelmar

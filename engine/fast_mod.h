// Exact remainder by a divisor fixed for a whole command (Lemire's 64-bit method), so that the
// hot loops of the random method need no division.
#pragma once

#include <cstdint>
#include <limits>

namespace zelmar {

struct FastMod {
    std::uint64_t multiplier = 0;
    std::uint32_t divisor = 1;
};

// divisor must be at least 1; a divisor of 1 gives the multiplier 0 and so always 0.
constexpr FastMod makeFastMod(std::uint32_t divisor) {
    return {std::numeric_limits<std::uint64_t>::max() / divisor + 1, divisor};
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 FastModWide;

constexpr std::uint32_t remainderOf(std::uint32_t value, const FastMod& mod) {
    const std::uint64_t fraction = mod.multiplier * value;
    return static_cast<std::uint32_t>((static_cast<FastModWide>(fraction) * mod.divisor) >> 64);
}
#else
constexpr std::uint32_t remainderOf(std::uint32_t value, const FastMod& mod) {
    return value % mod.divisor;
}
#endif

}  // namespace zelmar

// Choices among weights that are not whole counts, as the counting samplers' tables give them.
#pragma once

#include <cstdint>

#include "random_source.h"

namespace zelmar {

// Rejection keeps a distribution exactly but spends the draws of every attempt it throws away;
// where fewer than this share of attempts would be kept, passwords are drawn by counting instead.
inline constexpr double kLeastRejectionAcceptance = 0.25;

// A point drawn uniformly in [0, total) from two draws (53 bits), so that a choice by weights
// meets each weight to within 2^-53 of the total.
template <RandomSource Random>
double uniformPoint(Random& random, double total) {
    const std::uint64_t high = random.draw() >> 6;  // 26 bits
    const std::uint64_t low = random.draw() >> 5;   // 27 bits
    const double unit = static_cast<double>((high << 27) | low) * 0x1p-53;
    return unit * total;
}

}  // namespace zelmar

// Choices among weights that are not whole counts, as the counting samplers' tables give them.
#pragma once

#include <cstddef>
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

// The index whose weight the point falls in, scanning weight(0..count) in order, and the point
// left within that weight; rounding that leaves the point past the last weight takes the last
// one above 0. count when none is above 0.
template <class Weight>
std::size_t pickByWeight(double& point, std::size_t count, const Weight& weight) {
    std::size_t picked = count;
    for (std::size_t j = 0; j < count; ++j) {
        const double w = weight(j);
        if (w > 0) {
            picked = j;
            if (point < w) {
                break;
            }
            point -= w;
        }
    }
    return picked;
}

}  // namespace zelmar

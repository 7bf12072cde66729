// The rearrange method's permutation into buffers the caller keeps, so that a batch allocates
// once.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "random_source.h"

namespace zelmar {

// How many pool units are not yet taken, as a Fenwick tree over the pool's places: entry j
// (from 1) counts the places j - lowbit(j) to j - 1. Finding and taking the i-th remaining unit
// then costs O(log n), where erasing it from a string of the remaining units costs O(n).
using RemainingPlaces = std::vector<std::uint32_t>;

// One draw per pool unit, each taking the unit at draw mod (units left) among those not yet
// taken, in pool order.
template <class Unit, RandomSource Random>
void rearrangeInto(std::basic_string_view<Unit> pool, Random& random, RemainingPlaces& remaining,
                   std::basic_string<Unit>& password) {
    const std::size_t size = pool.size();
    password.resize(size);
    // Every place is still there: each entry counts exactly the places it covers.
    remaining.resize(size + 1);
    for (std::size_t j = 1; j <= size; ++j) {
        remaining[j] = static_cast<std::uint32_t>(j & (~j + 1));
    }
    const std::size_t widest = std::bit_floor(size);
    for (std::size_t k = 0; k < size; ++k) {
        const auto left = static_cast<std::uint32_t>(size - k);
        std::uint32_t before = random.draw() % left;  // remaining units in front of the one taken
        // The longest prefix of places holding no more than `before` remaining units ends just in
        // front of the unit taken.
        std::size_t place = 0;
        for (std::size_t step = widest; step != 0; step >>= 1) {
            const std::size_t next = place + step;
            if (next <= size && remaining[next] <= before) {
                place = next;
                before -= remaining[next];
            }
        }
        password[k] = pool[place];
        for (std::size_t j = place + 1; j <= size; j += j & (~j + 1)) {
            --remaining[j];
        }
    }
}

}  // namespace zelmar

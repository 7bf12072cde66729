// Twelve classes whose characters each sit in exactly three of them: the request that made the
// every-class entropy exponential before it was counted by sets of classes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "generation.h"

namespace zelmar::bench {

using Triple = std::array<std::size_t, 3>;

inline Triple turned(Triple t, std::size_t turn) {
    for (std::size_t& order : t) {
        order = (order + turn) % kClassCount;
    }
    std::sort(t.begin(), t.end());
    return t;
}

// Twelve classes of 50 characters, every character in exactly three of them (200 characters:
// the twelve turns round the class order of 16 triples, the four triples i, i+4, i+8 and the
// four runs of three), frequencies 1 to 5.
inline GenerationRequest triplesRequest(GenerationRequest request) {
    std::vector<Triple> triples;
    for (std::size_t a = 1; a < kClassCount; ++a) {
        for (std::size_t b = a + 1; b < kClassCount && triples.size() < 16 * kClassCount; ++b) {
            const Triple first{0, a, b};
            bool smallestTurn = b != 2 * a || a != 4;  // 0, 4, 8 has four turns only
            for (std::size_t turn = 1; turn < kClassCount; ++turn) {
                smallestTurn = smallestTurn && !(turned(first, turn) < first);
            }
            for (std::size_t turn = 0; smallestTurn && turn < kClassCount; ++turn) {
                triples.push_back(turned(first, turn));
            }
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        triples.push_back({i, i + 4, i + 8});
        triples.push_back({3 * i, 3 * i + 1, 3 * i + 2});
    }
    for (std::size_t order = 0; order < kClassCount; ++order) {
        (isFixedClass(order) ? request.classCharacters[order] : request.freeText).clear();
        request.classFrequencies[order] = static_cast<std::uint32_t>(order % 5 + 1);
    }
    for (std::size_t c = 0; c < triples.size(); ++c) {
        const auto character = static_cast<char16_t>(0x4E00 + c);
        for (const std::size_t order : triples[c]) {
            (isFixedClass(order) ? request.classCharacters[order] : request.freeText) += character;
        }
    }
    return request;
}

}  // namespace zelmar::bench

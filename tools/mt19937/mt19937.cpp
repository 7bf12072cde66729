/*
 * Fills and refills the 624-word block that draw() reads through index_. After seed, index_ is
 * 624, so the next draw regenerates first; after seedState it is 0, so the given words are used
 * first.
 */
#include "mt19937.h"

namespace zelmar {
namespace {

constexpr std::size_t kN = MT19937::kStateWords;
constexpr std::size_t kM = 397;
constexpr std::uint32_t kUpperMask = 0x80000000u;
constexpr std::uint32_t kLowerMask = 0x7FFFFFFFu;

constexpr std::uint32_t twist(std::uint32_t current, std::uint32_t next, std::uint32_t far) {
    const std::uint32_t y = (current & kUpperMask) | (next & kLowerMask);
    // 0 - 1 wraps to all ones, so an odd y mixes in the constant and an even y adds nothing,
    // without a branch.
    return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908B0DFu);
}

}  // namespace

void MT19937::seed(std::uint32_t value) {
    state_[0] = value;
    for (std::uint32_t i = 1; i < kN; ++i) {
        const std::uint32_t previous = state_[i - 1];
        state_[i] = 1812433253u * (previous ^ (previous >> 30)) + i;
    }
    index_ = kN;
}

void MT19937::seedState(std::span<const std::uint32_t, kStateWords> words) {
    bool stuck = (words[0] & kUpperMask) == 0;
    for (std::size_t i = 0; i < kN; ++i) {
        state_[i] = words[i];
        if (i > 0 && words[i] != 0) {
            stuck = false;
        }
    }
    if (stuck) {
        state_[0] |= kUpperMask;
    }
    index_ = 0;
}

// In place and in increasing order, split where (k + 397) and (k + 1) wrap so that the loops
// need no modulo.
void MT19937::regenerate() {
    if (index_ == kN + 1) {
        seed(kDefaultSeed);
    }
    std::size_t k = 0;
    for (; k < kN - kM; ++k) {
        state_[k] = twist(state_[k], state_[k + 1], state_[k + kM]);
    }
    for (; k < kN - 1; ++k) {
        state_[k] = twist(state_[k], state_[k + 1], state_[k + kM - kN]);
    }
    // The last word pairs with state_[0], which this pass has already replaced.
    state_[kN - 1] = twist(state_[kN - 1], state_[0], state_[kM - 1]);
    index_ = 0;
}

}  // namespace zelmar

// The program's one random source: the published 32-bit Mersenne Twister.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace zelmar {

class MT19937 {
public:
    static constexpr std::uint32_t kDefaultSeed = 5489;
    static constexpr std::size_t kStateWords = 624;

    // Reference single-integer seeding (multiplier 1812433253).
    void seed(std::uint32_t value);

    // Installs a whole state (for example from a cryptographic source). A state that the twist
    // could never leave (all zero apart from the low 31 bits of word 0) is made valid.
    void seedState(std::span<const std::uint32_t, kStateWords> words);

    // The next tempered output. An unseeded generator first seeds itself with 5489.
    std::uint32_t draw();

private:
    void regenerate();

    std::array<std::uint32_t, kStateWords> state_{};
    std::uint32_t index_ = kStateWords + 1;  // 625: never seeded
};

}  // namespace zelmar

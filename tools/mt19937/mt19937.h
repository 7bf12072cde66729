// The published 32-bit Mersenne Twister: the reproducible source of engine-transcript, the engine's
// tests and the benchmark. It is no source for passwords (its outputs are linear in its state, so
// 624 of them give away every later one); the program draws from the system (system_random.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zelmar {

class MT19937 {
public:
    static constexpr std::uint32_t kDefaultSeed = 5489;
    static constexpr std::size_t kStateWords = 624;

    MT19937() = default;
    explicit MT19937(std::uint32_t value) { seed(value); }

    // Reference single-integer seeding (multiplier 1812433253); the next draw regenerates.
    void seed(std::uint32_t value);

    // Installs a whole block (for example scripted draws, untempered): the next 624 draws are
    // these words tempered, then the block is regenerated as usual. A state that the twist could
    // never leave (all zero apart from the low 31 bits of word 0) is made valid by setting the top
    // bit of word 0, as the reference array seeding does.
    void seedState(std::span<const std::uint32_t, kStateWords> words);

    // The next tempered output. An unseeded generator first seeds itself with 5489.
    std::uint32_t draw() {
        if (index_ >= kStateWords) [[unlikely]] {
            regenerate();
        }
        return temper(state_[index_++]);
    }

private:
    static constexpr std::uint32_t temper(std::uint32_t y) {
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        y ^= y >> 18;
        return y;
    }
    void regenerate();

    std::array<std::uint32_t, kStateWords> state_{};
    std::size_t index_ = kStateWords + 1;  // 625: never seeded
};

}  // namespace zelmar

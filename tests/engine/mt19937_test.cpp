#include "mt19937.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace zelmar {
namespace {

TEST(MT19937, PublishedValuesForTheDefaultSeed) {
    MT19937 random(5489);
    EXPECT_EQ(random.draw(), 3499211612u);
    EXPECT_EQ(random.draw(), 581869302u);
    EXPECT_EQ(random.draw(), 3890346734u);
    EXPECT_EQ(random.draw(), 3586334585u);
    for (int i = 5; i < 10000; ++i) {
        random.draw();
    }
    EXPECT_EQ(random.draw(), 4123659995u);
}

TEST(MT19937, SeedOne) {
    MT19937 random(1);
    EXPECT_EQ(random.draw(), 1791095845u);
}

TEST(MT19937, UnseededBehavesAsSeeded5489) {
    MT19937 unseeded;
    MT19937 seeded(MT19937::kDefaultSeed);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(unseeded.draw(), seeded.draw()) << "draw " << i;
    }
}

TEST(MT19937, InstalledStateIsDrawnBeforeTheFirstRegeneration) {
    // The first block of seed 5489, taken from a generator that has just regenerated it, must
    // continue exactly as that generator does once installed elsewhere.
    MT19937 reference(MT19937::kDefaultSeed);
    std::array<std::uint32_t, MT19937::kStateWords> words{};
    words[0] = 5489;
    for (std::uint32_t i = 1; i < words.size(); ++i) {
        words[i] = 1812433253u * (words[i - 1] ^ (words[i - 1] >> 30)) + i;
    }
    MT19937 installed;
    installed.seedState(words);
    MT19937 seeded(MT19937::kDefaultSeed);
    // Installed words are drawn as they are; seeding regenerates them first.
    for (int i = 0; i < 624; ++i) {
        installed.draw();
    }
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(installed.draw(), seeded.draw()) << "draw " << i;
    }
}

TEST(MT19937, StuckStateIsMadeValid) {
    // All zero but the low bits of word 0: the twist alone would give zero for ever.
    std::array<std::uint32_t, MT19937::kStateWords> words{};
    words[0] = 0x7FFFFFFFu;
    MT19937 random;
    random.seedState(words);
    for (int i = 0; i < 624; ++i) {
        random.draw();
    }
    int nonZero = 0;
    for (int i = 0; i < 624; ++i) {
        nonZero += random.draw() != 0 ? 1 : 0;
    }
    EXPECT_GT(nonZero, 0);
}

TEST(MT19937, ValidStateIsKeptAsGiven) {
    std::array<std::uint32_t, MT19937::kStateWords> words{};
    words[623] = 1;  // enough for the twist to leave zero
    MT19937 random;
    random.seedState(words);
    EXPECT_EQ(random.draw(), 0u);  // word 0 untouched
}

}  // namespace
}  // namespace zelmar

#include "mt19937.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace zelmar {
namespace {

TEST(MT19937, PublishedValuesForTheDefaultSeed) {
    MT19937 random;
    random.seed(5489);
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
    MT19937 random;
    random.seed(1);
    EXPECT_EQ(random.draw(), 1791095845u);
}

TEST(MT19937, UnseededBehavesAsSeeded5489) {
    MT19937 unseeded;
    MT19937 seeded;
    seeded.seed(MT19937::kDefaultSeed);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(unseeded.draw(), seeded.draw()) << "draw " << i;
    }
}

}  // namespace
}  // namespace zelmar

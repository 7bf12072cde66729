/*
 * Pins down the table of character classes: its order, keys and labels, the exact default
 * characters, and their code page 932 bytes. Other code addresses classes by index, so the order
 * is part of what is fixed here. The expected characters are mostly given as code points, which
 * keeps look-alike full-width and half-width forms apart.
 */
#include "character_classes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "cp932.h"

namespace zelmar {
namespace {

// Both ends are included. Last must be below 0xFFFF: there the 16-bit counter would wrap to 0 and
// the loop would not end.
std::u16string range(char16_t first, char16_t last) {
    std::u16string text;
    for (char16_t c = first; c <= last; ++c) {
        text.push_back(c);
    }
    return text;
}

// The key must be a known one; an unknown key yields kClassCount, which is past the last class.
const CharacterClass& byKey(std::string_view key) {
    return kCharacterClasses[classIndexOfKey(key)];
}

TEST(CharacterClasses, KeysLabelsAndPathInClassOrder) {
    const std::vector<std::string_view> keys{"AllEngSma", "AllEngBig", "AllNum",    "AllSig",
                                             "AllKana",   "AllHira",   "HalEngSma", "HalEngBig",
                                             "HalNum",    "HalSig",    "HalKana",   "Free"};
    const std::vector<std::u16string_view> labels{u"全英小", u"全英大", u"全数",   u"全記",
                                                  u"全カ",   u"全ひ",   u"半英小", u"半英大",
                                                  u"半数",   u"半記",   u"半カ",   u"Free"};
    for (std::size_t i = 0; i < kClassCount; ++i) {
        const CharacterClass& c = kCharacterClasses[i];
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.order, i);
        EXPECT_EQ(c.key, keys[i]);
        EXPECT_EQ(c.label, labels[i]);
        EXPECT_EQ(classIndexOfKey(keys[i]), i);
        // The byte path offers the half-width classes and Free, which are those from index 6 on.
        EXPECT_EQ(c.offeredOnBytePath, i >= 6);
        EXPECT_EQ(isFixedClass(i), i != kFreeClass);
    }
    // A key without a class gives the class count itself, an index no class has.
    EXPECT_EQ(classIndexOfKey("Form"), kClassCount);
}

TEST(CharacterClasses, DefaultCodePoints) {
    EXPECT_EQ(byKey("AllEngSma").defaultCharacters, range(0xFF41, 0xFF5A));
    EXPECT_EQ(byKey("AllEngBig").defaultCharacters, range(0xFF21, 0xFF3A));
    // The digits run from 1 to 9 with 0 at the end, so the zero is appended after the range.
    EXPECT_EQ(byKey("AllNum").defaultCharacters, range(0xFF11, 0xFF19) + u'\xFF10');
    EXPECT_EQ(byKey("AllSig").defaultCharacters,
              (std::u16string{0xFF01, 0x201D, 0xFF03, 0xFF04, 0xFF05, 0xFF06, 0x2019, 0xFF08,
                              0xFF09, 0xFF1D, 0xFF5E, 0xFF5C, 0xFF5B, 0x2018, 0xFF0B, 0xFF0A,
                              0xFF5D, 0xFF3F, 0xFF1F, 0xFF1E, 0xFF1C, 0xFF0D, 0xFF3E, 0xFFE5,
                              0x300C, 0xFF20, 0x300D, 0xFF1A, 0xFF1B, 0x30FB, 0x3002, 0x3001}));
    const std::u16string hiragana{0x3042, 0x3044, 0x3046, 0x3048, 0x304A, 0x304B, 0x304D, 0x304F,
                                  0x3051, 0x3053, 0x3055, 0x3057, 0x3059, 0x305B, 0x305D, 0x305F,
                                  0x3061, 0x3064, 0x3066, 0x3068, 0x306A, 0x306B, 0x306C, 0x306D,
                                  0x306E, 0x306F, 0x3072, 0x3075, 0x3078, 0x307B, 0x307E, 0x307F,
                                  0x3080, 0x3081, 0x3082, 0x3084, 0x3086, 0x3088, 0x3089, 0x308A,
                                  0x308B, 0x308C, 0x308D, 0x308F, 0x3092, 0x3093};
    EXPECT_EQ(byKey("AllHira").defaultCharacters, hiragana);
    std::u16string katakana = hiragana;
    for (char16_t& c : katakana) {
        // Each katakana lies 0x60 above its hiragana in Unicode, for example 0x3042 + 0x60 =
        // 0x30A2, so one list serves both classes.
        c = static_cast<char16_t>(c + 0x60);
    }
    EXPECT_EQ(byKey("AllKana").defaultCharacters, katakana);
    EXPECT_EQ(byKey("HalEngSma").defaultCharacters, range(u'a', u'z'));
    EXPECT_EQ(byKey("HalEngBig").defaultCharacters, range(u'A', u'Z'));
    EXPECT_EQ(byKey("HalNum").defaultCharacters, u"1234567890");
    EXPECT_EQ(byKey("HalSig").defaultCharacters,
              (std::u16string{0x21, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x3D, 0x7E, 0x7C, 0x7B,
                              0x60, 0x2B, 0x2A, 0x7D, 0x5F, 0x3F, 0x3E, 0x3C, 0x2D, 0x5E}));
    // The range holds 44 characters; the two appended after it, one from below the range and one
    // from just above, make 46.
    EXPECT_EQ(byKey("HalKana").defaultCharacters, range(0xFF71, 0xFF9C) + u"\xFF66\xFF9D");
    EXPECT_TRUE(byKey("Free").defaultCharacters.empty());
}

TEST(CharacterClasses, DefaultCountsAndBytes) {
    const std::vector<std::size_t> counts{26, 26, 10, 32, 46, 46, 26, 26, 10, 21, 46};
    // Full-width characters take two bytes each, so the first six counts are double those above
    // and the half-width ones are equal.
    const std::vector<std::size_t> byteCounts{52, 52, 20, 64, 92, 92, 26, 26, 10, 21, 46};
    std::size_t total = 0;
    for (std::size_t i = 0; i < kFixedClassCount; ++i) {
        const CharacterClass& c = kCharacterClasses[i];
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.defaultCharacters.size(), counts[i]);
        EXPECT_EQ(c.defaultBytes.size(), byteCounts[i]);
        EXPECT_EQ(c.defaultBytes, toCp932(c.defaultCharacters));
        EXPECT_TRUE(isCp932Representable(c.defaultCharacters));
        // Every default holds each of its characters once.
        std::u16string sorted(c.defaultCharacters);
        // Sorting a copy brings equal characters together, so adjacent_find reaching the end
        // proves there is no duplicate.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        total += c.defaultCharacters.size();
    }
    // 186 full-width and 129 half-width characters.
    EXPECT_EQ(total, 315u);
    std::string kanaBytes;
    // Half-width katakana from 0xFF71 to 0xFF9C map to the bytes 0xB1 to 0xDC in the same order.
    // The counter is an int because char may be signed and could not hold these values.
    for (int b = 0xB1; b <= 0xDC; ++b) {
        kanaBytes.push_back(static_cast<char>(b));
    }
    kanaBytes += "\xA6\xDD";
    EXPECT_EQ(byKey("HalKana").defaultBytes, kanaBytes);
}

}  // namespace
}  // namespace zelmar

// The one rule of characters that no one can see or type, over both text paths.
#include "unusable_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace zelmar {
namespace {

TEST(UnusableCharacters, RefusesEveryKindAndNothingThatShows) {
    const char16_t refused[] = {
        0x0000, 0x0007, 0x0009, 0x001B, 0x001F,  // C0 controls: NUL, BEL, TAB, ESC
        0x007F, 0x0080, 0x0085, 0x009B, 0x009F,  // DEL, C1 controls (NEL, CSI)
        0x2028, 0x2029,                          // line and paragraph separators
        0x200B, 0x200C, 0x200D, 0x2060, 0xFEFF,  // zero-width characters
        0x202A, 0x202D, 0x202E, 0x2066, 0x2069,  // embeddings, overrides, isolates
        0x200E, 0x200F, 0x061C,                  // directional marks
        0xFFFE, 0xFFFF, 0xFDD0, 0xFDEF,          // noncharacters
        0xD800, 0xDFFF,                          // surrogates alone
    };
    for (const char16_t unit : refused) {
        SCOPED_TRACE(static_cast<unsigned>(unit));
        const std::u16string text = u"ab" + std::u16string(1, unit) + u"c";
        EXPECT_EQ(findUnusableCharacter(text), 2u);
        EXPECT_TRUE(holdsUnusableCharacter<char16_t>(text));
    }
    const std::u16string_view shown[] =
        {
            u" ",      u"~",      u"\u00A0", u"\u00A5",     u"あ",
            u"ｱ",      u"\u3000", u"\u2027", u"\u202F",     u"\u2061",
            u"\uFDCF", u"\uFDF0", u"\uFFFD", u"\U0001F600",  // a pair: one character
        };
    for (const std::u16string_view text : shown) {
        EXPECT_EQ(findUnusableCharacter(text), kNoUnusableCharacter) << codePointName(text);
    }
    EXPECT_TRUE(holdsUnusableCharacter<char16_t>(u"a\U0001FFFE"));  // every plane's last two
    EXPECT_TRUE(holdsUnusableCharacter<char16_t>(u"\U0010FFFF"));
    EXPECT_FALSE(holdsUnusableCharacter<char16_t>(u""));
}

TEST(UnusableCharacters, ReadsCodePage932BytesAsTheirCharacters) {
    EXPECT_TRUE(holdsUnusableCharacter<char>("ab\x1b[2J"));
    EXPECT_TRUE(holdsUnusableCharacter<char>("\x82\xa0\x07"));
    EXPECT_TRUE(holdsUnusableCharacter<char>(std::string_view("a\0b", 3)));
    EXPECT_TRUE(holdsUnusableCharacter<char>("\x7f"));
    // 0x7F and the controls never occur as a trail byte: the kana and the sign stay whole.
    EXPECT_FALSE(holdsUnusableCharacter<char>("\x83\x7e\x81\x40\xb1 ~"));
}

TEST(UnusableCharacters, SpacesOnlyIsAnyMixOfSpacesAndNothingElse) {
    EXPECT_TRUE(isSpacesOnly<char16_t>(u" "));
    EXPECT_TRUE(isSpacesOnly<char16_t>(u" \u3000\u00A0 "));
    EXPECT_FALSE(isSpacesOnly<char16_t>(u""));
    EXPECT_FALSE(isSpacesOnly<char16_t>(u" a "));
    EXPECT_TRUE(isSpacesOnly<char>("  \x81\x40"));  // the ideographic space in code page 932
    EXPECT_FALSE(isSpacesOnly<char>(" \x82\xa0"));
    EXPECT_FALSE(isSpacesOnly<char>(""));
}

TEST(UnusableCharacters, NamesTheCharacterByItsCodePoint) {
    EXPECT_EQ(codePointName(u"\u200B"), "U+200B");
    EXPECT_EQ(codePointName(u"\x1b"), "U+001B");
    EXPECT_EQ(codePointName(u"\U0001FFFEx"), "U+1FFFE");
}

}  // namespace
}  // namespace zelmar

// Reading and writing code points in UTF-16: pairs, surrogates alone, and the text's end.
#include "utf16_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zelmar {
namespace {

struct ReadCase {
    std::u16string_view text;
    std::size_t at;
    char32_t code;
    std::size_t size;
};

TEST(Utf16Text, ReadsACharacterAtAPlace) {
    const ReadCase cases[] = {
        {u"a", 0, U'a', 1},
        {u"\uFFFF", 0, 0xFFFF, 1},
        {u"\U00010000", 0, 0x10000, 2},  // the pairs' first and last
        {u"\U0010FFFF", 0, 0x10FFFF, 2},
        {u"x\U0001F600y", 1, 0x1F600, 2},
        {u"x\U0001F600y", 2, 0xDE00, 1},  // from within a pair: its low half alone
        {u"\xD800"
         u"a",
         0, 0xD800, 1},                   // high alone, before another character
        {u"\xDBFF\xD800", 0, 0xDBFF, 1},  // high, then high
        {u"a\xD83D", 1, 0xD83D, 1},       // high alone at the end
        {u"\xDC00\xD800", 0, 0xDC00, 1},  // low, then high: no pair
        {u"a\xDFFF", 1, 0xDFFF, 1},       // low alone at the end
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        const Utf16Character read = utf16CharacterAt(c.text, c.at);
        EXPECT_EQ(read.code, c.code);
        EXPECT_EQ(read.size, c.size);
    }
    static_assert(utf16CharacterAt(u"\U0001F600", 0).code == 0x1F600);
}

TEST(Utf16Text, CountsAPairAsOneCharacter) {
    EXPECT_EQ(codePointsOf(u"a\U0001F600\xD800\xDC00\xDBFF"
                           u"b\xDC00"),
              (std::u32string{U'a', 0x1F600, 0x10000, 0xDBFF, U'b', 0xDC00}));
    EXPECT_EQ(codePointsOf(u""), U"");
}

TEST(Utf16Text, WritesWhatItReads) {
    const char32_t codes[] = {U'a',   0xD7FF, 0xD800,  0xDBFF,  0xDC00,  0xDFFF,
                              0xE000, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF};
    for (const char32_t code : codes) {
        SCOPED_TRACE(static_cast<unsigned>(code));
        std::u16string text = u"<";
        appendUtf16(text, code);
        EXPECT_EQ(text.size(), code >= 0x10000 ? 3u : 2u);
        const Utf16Character read = utf16CharacterAt(text, 1);
        EXPECT_EQ(read.code, code);
        EXPECT_EQ(read.size, text.size() - 1);
    }
    std::u16string text;
    appendUtf16(text, 0x1F600);
    EXPECT_EQ(text, u"\xD83D\xDE00");
}

}  // namespace
}  // namespace zelmar

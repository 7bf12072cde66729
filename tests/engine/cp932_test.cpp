#include "cp932.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zelmar {
namespace {

struct UnitCase {
    char16_t unit;
    const char* bytes;  // nullptr: no code page 932 form
};

TEST(Cp932, UnitsConvertOnlyWhenTheyConvertBack) {
    const UnitCase cases[] = {
        {u'A', "A"},          {u'\\', "\\"},     // the code page keeps ASCII's backslash and tilde
        {u'~', "~"},          {0xFF71, "\xB1"},  // half-width katakana: one byte
        {0xFF21, "\x82\x60"},                    // full-width Latin
        {0x3042, "\x82\xA0"},                    // hiragana
        {0xFF5E, "\x81\x60"},                    // full-width tilde
        {0xFFE5, "\x81\x8F"},                    // full-width yen
        {0x2170, "\xFA\x40"},  // small roman numeral one: the IBM row, not the NEC selected 0xEEEF
        {0x7E8A, "\xFA\x5C"},  // a kanji of both extension rows: likewise
        {0xFFE2, "\x81\xCA"},  // a sign of JIS X 0208 and the IBM row keeps its JIS code
        {0x00A5, nullptr},     // yen sign: 0x5C maps back to the backslash
        {0x20AC, nullptr},     // euro sign
        {0x2212, nullptr},     // minus sign: 0x817C maps back to U+FF0D
        {0x301C, nullptr},     // wave dash: 0x8160 maps back to U+FF5E
        {0xAC00, nullptr},     // Hangul
        {0xD800, nullptr},     // lone surrogates
        {0xDFFF, nullptr},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.unit));
        const std::u16string text(1, c.unit);
        const Cp932Code& code = cp932Table()[c.unit];
        if (c.bytes == nullptr) {
            EXPECT_EQ(code.size, 0);
            EXPECT_FALSE(fitsCp932(c.unit));
            EXPECT_FALSE(isCp932Representable(text));
            EXPECT_EQ(toCp932(text), "?");
        } else {
            EXPECT_EQ(std::string(code.bytes.data(), code.size), c.bytes);
            EXPECT_TRUE(fitsCp932(c.unit));
            EXPECT_TRUE(isCp932Representable(text));
            EXPECT_EQ(toCp932(text), c.bytes);
        }
    }
}

TEST(Cp932, EveryTableEntryDecodesToItsUnit) {
    const Cp932Table& table = cp932Table();
    std::size_t doubleByte = 0;
    for (std::uint32_t u = 0; u <= 0xFFFF; ++u) {
        const Cp932Code& code = table[u];
        if (code.size == 0) {
            continue;
        }
        ASSERT_LE(code.size, 2);
        doubleByte += code.size == 2 ? 1 : 0;
        const auto back = fromCp932(std::string_view(code.bytes.data(), code.size));
        ASSERT_TRUE(back.has_value()) << u;
        ASSERT_EQ(*back, std::u16string(1, static_cast<char16_t>(u))) << u;
    }
    // JIS X 0208 and the vendor rows alone give well over 7000 double-byte characters.
    EXPECT_GT(doubleByte, 7000u);
}

TEST(Cp932, TextConversion) {
    EXPECT_EQ(toCp932(u""), "");
    EXPECT_EQ(toCp932(u"aあ\u20ACｱ\xD800z"), "a\x82\xA0?\xB1?z");
    EXPECT_FALSE(isCp932Representable(u"ab\u00A5"));
    EXPECT_TRUE(isCp932Representable(u""));
    EXPECT_EQ(findUnitWithoutCp932(u"aあ\u20ACｱ\xD800z"), 2u);
    EXPECT_EQ(findUnitWithoutCp932(u"aあｱ"), std::u16string_view::npos);
}

TEST(Cp932, LeadBytes) {
    for (const char lead : {'\x81', '\x82', '\x9F', '\xE0', '\xEA', '\xFC'}) {
        EXPECT_TRUE(isCp932LeadByte(lead)) << int(lead & 0xFF);
    }
    for (const char other : {'\0', 'a', '\x80', '\xA0', '\xB1', '\xDF', '\xFD', '\xFF'}) {
        EXPECT_FALSE(isCp932LeadByte(other)) << int(other & 0xFF);
    }
#ifdef _WIN32
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(isCp932LeadByte(static_cast<char>(byte)),
                  IsDBCSLeadByteEx(932, static_cast<BYTE>(byte)) != 0)
            << byte;
    }
#endif
}

// Text that strict decoding refuses still decodes; where the platform has no decoder of its own
// for it, each such character is U+30FB.
TEST(Cp932, LenientDecoding) {
    EXPECT_EQ(decodeCp932("a\x82\xA0\xB1"), u"aあｱ");
    EXPECT_EQ(decodeCp932(""), u"");
#ifndef _WIN32
    EXPECT_EQ(decodeCp932("a\x82\x20"
                          "b"),
              u"a\u30FBb");
    EXPECT_EQ(decodeCp932("a\x82"), u"a\u30FB");
#endif
}

TEST(Cp932, StrictDecoding) {
    EXPECT_EQ(fromCp932(""), std::u16string());
    EXPECT_EQ(fromCp932("a\x82\xA0\xB1"), u"aあｱ");
    EXPECT_EQ(fromCp932("\x82"), std::nullopt);      // lone lead byte
    EXPECT_EQ(fromCp932("\x82\x20"), std::nullopt);  // lead byte before a space
}

}  // namespace
}  // namespace zelmar

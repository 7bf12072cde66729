// The settings file's texts: where a stored or typed text is cut when it exceeds its room, and
// how stored bytes become UTF-16. (Under Wine the profile and window functions drop a trailing
// lone lead byte themselves, so the end-to-end tests cannot tell a split cut from a whole one.)
#include "stored_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zelmar {
namespace {

struct CutCase {
    std::string bytes;
    std::size_t room;
    std::string expected;
};

TEST(WholeCharacterPrefix, NeverEndsInsideADoubleByteCharacter) {
    const CutCase cases[] = {
        {"", 10, ""},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"a\x82\xA0", 3, "a\x82\xA0"},                // あ fits
        {"ab\x82\xA0", 3, "ab"},                      // あ would be split
        {"ab\x82", 3, "ab"},                          // a read already split it
        {"\x81\x81\x81\x81x", 3, "\x81\x81"},         // trail bytes in the lead-byte range
        {"\x81\x40\xB1\xDD", 3, "\x81\x40\xB1"},      // half-width katakana are single bytes
        {"\xE0\x40\xFC\x40", 4, "\xE0\x40\xFC\x40"},  // the upper lead-byte range
        {"\x9F\x40\xA0\x40", 3, "\x9F\x40\xA0"},      // 0xA0 is no lead byte
        {"\xFD\xFE\xFF", 2, "\xFD\xFE"},              // nor is anything above 0xFC
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(wholeCharacterPrefix(c.bytes, c.room), c.expected)
            << "room " << c.room << " for " << ::testing::PrintToString(c.bytes);
    }
}

TEST(StoredText, DecodesCodePage932AndDropsALeadByteCutOffAtTheEnd) {
    EXPECT_EQ(decodeStoredText(""), u"");
    EXPECT_EQ(decodeStoredText("a\x82\xA0\xB1\x81\x40"), u"aあｱ　");
    EXPECT_EQ(decodeStoredText("ab\x82"), u"ab");
    EXPECT_EQ(encodeStoredText(u"aあ\u20AC", 10), "a\x82\xA0?");
    EXPECT_EQ(encodeStoredText(u"aあ", 2), "a");
}

}  // namespace
}  // namespace zelmar

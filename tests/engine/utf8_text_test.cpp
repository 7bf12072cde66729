// UTF-8 to UTF-16 and back: pairs, surrogates alone, and what strict decoding refuses.
#include "utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zelmar {
namespace {

TEST(Utf8Text, WritesAPairAsOneCodeAndASurrogateAloneAsTheReplacement) {
    EXPECT_EQ(utf8FromUtf16(u"a\u00E9\u3042\U0001F600"), "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8FromUtf16(u"\xD83D"
                            u"a"),
              "\xEF\xBF\xBD"
              "a");                                                         // high alone
    EXPECT_EQ(utf8FromUtf16(u"\xDE00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // low, then high
    EXPECT_EQ(utf8FromUtf16(u"a\xD83D"), "a\xEF\xBF\xBD");                  // high alone at the end
}

TEST(Utf8Text, ReadsStrictly) {
    EXPECT_EQ(utf16FromUtf8("a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"),
              std::u16string(u"a\u00E9\u3042\U0001F600\U0010FFFF"));
    const std::string refused[] = {
        "\xED\xA0\x80",      // a surrogate's code
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xF0\x8F\xBF\xBF",  // overlong
        "\xF0\x9F\x98",      // cut
    };
    for (const std::string& bytes : refused) {
        EXPECT_FALSE(utf16FromUtf8(bytes).has_value()) << testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace zelmar

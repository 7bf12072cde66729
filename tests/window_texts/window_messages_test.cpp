#include <gtest/gtest.h>

#include <string>

#include "cp932.h"
#include "decimal_text.h"
#include "rule_counting.h"
#include "window_messages.h"

namespace zelmar {
namespace {

// Every outcome has its box on both paths: the byte form is the code page 932 form of the wide
// one, except the free-text message, whose byte form has always had its particle twice.
TEST(WindowMessages, EveryOutcomeHasItsBoxOnBothTextPaths) {
    for (std::size_t i = 0; i < kOutcomeKindCount; ++i) {
        const auto kind = static_cast<OutcomeKind>(i);
        SCOPED_TRACE(i);
        const WindowMessage message = windowMessage(kind);
        ASSERT_FALSE(message.text.wide.empty());
        const std::u16string_view shownOnBytes =
            kind == OutcomeKind::FreeTextTooLong
                ? u"フリースペースに入力された文字がが50字を超えています"
                : message.text.wide;
        EXPECT_EQ(message.text.bytes, toCp932(shownOnBytes));
        EXPECT_EQ(message.caption.bytes, toCp932(message.caption.wide));
        // Only the notice is a confirmation; a refusal or failure is an error.
        EXPECT_EQ(message.caption.wide,
                  kind == OutcomeKind::FormLengthCorrected ? u"確認" : u"エラー");
    }
}

// The window's box names the most clauses that the engine counts.
TEST(WindowMessages, TooManyClausesNamesTheMost) {
    const std::u16string_view text = windowMessage(OutcomeKind::RuleTooManyClauses).text.wide;
    const std::u16string most = decimalText<char16_t>(kMostCountedClauses);
    const std::size_t at = text.find(most);
    ASSERT_NE(at, std::u16string_view::npos);
    EXPECT_EQ(text.substr(at + most.size()), u"個まで）");
}

// The window's own refusal, on both paths too.
TEST(WindowMessages, NothingToDrawHasItsBoxOnBothTextPaths) {
    EXPECT_EQ(kNothingToDrawMessage.text.wide, u"文字の種類を1つ以上選んでください");
    EXPECT_EQ(kNothingToDrawMessage.text.bytes, toCp932(kNothingToDrawMessage.text.wide));
    EXPECT_EQ(kNothingToDrawMessage.caption.wide, u"エラー");
    EXPECT_EQ(kNothingToDrawMessage.caption.bytes, toCp932(u"エラー"));
}

}  // namespace
}  // namespace zelmar

#include "length_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace zelmar {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(LengthText, DecimalConversion) {
    const struct {
        std::string_view text;
        std::int32_t value;
    } cases[] = {
        {"8", 8},
        {"007", 7},
        {"150", 150},
        {"  12x", 12},
        {"\t\n\v\f\r 42", 42},
        {"1 2", 1},
        {"+3", 3},
        {"-5", -5},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {" - 5", 0},
        {"x12", 0},
        {"2147483647", kMax},
        {"2147483648", kMax},  // beyond the range: saturates
        {"99999999999999999999999", kMax},
        {"-2147483648", kMin},
        {"-2147483649", kMin},
        {"-99999999999999999999999", kMin},
        {"0000000000000000000000012", 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseLengthText(c.text), c.value) << '"' << c.text << '"';
    }
}

// A field's text counts in code page 932 bytes, of which the first 99 are read.
TEST(LengthText, FieldValueReadsNinetyNineBytesOfCodePage932) {
    const std::u16string zeros(98, u'0');
    const std::u16string blanks(98, u' ');
    const struct {
        std::u16string text;
        std::int32_t value;
    } cases[] = {
        {u"12", 12},
        {u"", 0},
        {zeros + u"7", 7},
        {zeros + u"12", 1},  // the 100th byte is not read
        {blanks + u"7", 7},
        {blanks + u" 7", 0},
        {std::u16string(49, u'あ') + u"5", 0},  // 98 bytes of text before the digit
        {u"１２", 0},                           // full-width digits are no digits
        {u"€5", 0},                             // no code page 932 form: '?'
        {std::u16string(120, u'9'), kMax},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lengthFieldValue(c.text), c.value) << c.text.size() << " units";
    }
}

}  // namespace
}  // namespace zelmar

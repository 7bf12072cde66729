#include "length_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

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

}  // namespace
}  // namespace zelmar

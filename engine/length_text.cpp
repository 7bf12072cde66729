/*
 * Reads a length field's text as a 32-bit number: lengthFieldValue() converts it to code page 932
 * and cuts it, then parseLengthText() scans it from left to right.
 */
#include "length_text.h"

#include <limits>
#include <string>

#include "cp932.h"

namespace zelmar {
namespace {

constexpr bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::int32_t parseLengthText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a magnitude that stops growing at the bound, so no digit count overflows.
    const std::int64_t bound =
        negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                 : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // Cannot overflow 64 bits, since magnitude is at most 2147483648 before each step. For
        // "21474836480", the tenth digit is capped to 2147483647, and the eleventh is capped
        // again.
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > bound) {
            magnitude = bound;
        }
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t lengthFieldValue(std::u16string_view fieldText) {
    const std::string bytes = toCp932(fieldText);
    // The cut counts bytes, not characters, so two-byte characters use up the limit twice as fast.
    return parseLengthText(std::string_view(bytes).substr(0, kLengthFieldBytes));
}

}  // namespace zelmar

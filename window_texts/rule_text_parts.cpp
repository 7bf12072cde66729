#include "rule_text_parts.h"

#include "cp932.h"
#include "decimal_text.h"
#include "utf16_text.h"

namespace zelmar {

std::u16string numberText(std::int64_t value) {
    const std::u16string digits = decimalText<char16_t>(
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
    return value < 0 ? concat({u"-", digits}) : digits;
}

std::u16string charactersOf(const AsciiSet& set) {
    std::u16string text;
    for (std::size_t c = 0; c < set.size(); ++c) {
        if (set.test(c)) {
            text.push_back(static_cast<char16_t>(c));
        }
    }
    return text;
}

std::u16string concat(std::initializer_list<std::u16string_view> parts) {
    std::size_t size = 0;
    for (const std::u16string_view part : parts) {
        size += part.size();
    }
    std::u16string text;
    text.reserve(size);
    for (const std::u16string_view part : parts) {
        text += part;
    }
    return text;
}

namespace {

// Controls, and characters that code page 932 lacks (the byte-text path would show '?'), are
// named by their code.
bool shownAsItself(char32_t c) {
    return (c > U' ' && c < 0x7F) ||
           (c >= 0xA0 && c <= 0xFFFF && fitsCp932(static_cast<char16_t>(c)));
}

std::u16string codeOf(char32_t c) {
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string digits;
    for (char32_t rest = c; rest != 0 || digits.size() < 4; rest >>= 4) {
        digits.insert(digits.begin(), kHex[rest & 0xF]);
    }
    return concat({u"U+", digits});
}

}  // namespace

std::u16string characterText(char32_t c) {
    if (!shownAsItself(c)) {
        return codeOf(c);
    }
    std::u16string text;
    appendUtf16(text, c);
    return text;
}

std::u16string characterName(char32_t c) {
    switch (c) {
        case U' ':
        case U'\u3000':
            return u"空白";
        case U'\t':
            return u"タブ";
        case U'\n':
        case U'\r':
            return u"改行";
        default:
            break;
    }
    return shownAsItself(c) ? concat({u"「", characterText(c), u"」"})
                            : concat({codeOf(c), u" の文字"});
}

}  // namespace zelmar

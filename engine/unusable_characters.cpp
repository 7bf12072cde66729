#include "unusable_characters.h"

#include <type_traits>

#include "cp932.h"

namespace zelmar {
namespace {

constexpr bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The character at text[at] and the units it takes; a lone surrogate stands for itself.
struct Character {
    char32_t code;
    std::size_t size;
};

Character characterAt(std::u16string_view text, std::size_t at) {
    const char16_t unit = text[at];
    if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
        const char32_t code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                              (static_cast<char32_t>(text[at + 1]) - 0xDC00);
        return {code, 2};
    }
    return {unit, 1};
}

bool isRefused(Character c) {
    return isUnusableCharacter(c.code) || (c.size == 1 && c.code >= 0xD800 && c.code <= 0xDFFF);
}

template <class Unit>
std::u16string_view asUtf16(std::basic_string_view<Unit> text, std::u16string& decoded) {
    if constexpr (std::is_same_v<Unit, char16_t>) {
        return text;
    } else {
        decoded = decodeCp932(text);
        return decoded;
    }
}

}  // namespace

std::size_t findUnusableCharacter(std::u16string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Character c = characterAt(text, at);
        if (isRefused(c)) {
            return at;
        }
        at += c.size;
    }
    return kNoUnusableCharacter;
}

template <class Unit>
bool holdsUnusableCharacter(std::basic_string_view<Unit> text) {
    std::u16string decoded;
    return findUnusableCharacter(asUtf16(text, decoded)) != kNoUnusableCharacter;
}

template <class Unit>
bool isSpacesOnly(std::basic_string_view<Unit> text) {
    std::u16string decoded;
    const std::u16string_view units = asUtf16(text, decoded);
    if (units.empty()) {
        return false;
    }
    for (std::size_t at = 0; at < units.size();) {
        const Character c = characterAt(units, at);
        if (!isSpaceCharacter(c.code)) {
            return false;
        }
        at += c.size;
    }
    return true;
}

template bool holdsUnusableCharacter<char16_t>(std::u16string_view);
template bool holdsUnusableCharacter<char>(std::string_view);
template bool isSpacesOnly<char16_t>(std::u16string_view);
template bool isSpacesOnly<char>(std::string_view);

std::string codePointName(std::u16string_view text) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    const char32_t code = text.empty() ? 0 : characterAt(text, 0).code;
    std::string digits;
    for (char32_t rest = code; rest != 0 || digits.size() < 4; rest >>= 4) {
        digits.insert(digits.begin(), kDigits[rest & 0xF]);
    }
    return "U+" + digits;
}

}  // namespace zelmar

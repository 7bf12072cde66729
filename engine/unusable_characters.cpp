/*
 * Scans text for characters that a password may not hold, or for nothing but spaces, and names a
 * character by its code. Byte text is first decoded from code page 932 to UTF-16, so both kinds go
 * through the same scans. These step by whole characters, so a surrogate pair is judged by its
 * combined code, not by its halves.
 */
#include "unusable_characters.h"

#include <type_traits>

#include "cp932.h"
#include "utf16_text.h"

namespace zelmar {
namespace {

// A surrogate can only be one alone: a pair reads as the code beyond the basic plane.
bool isRefused(Utf16Character c) {
    return isUnusableCharacter(c.code) || isSurrogate(c.code);
}

// For byte text the returned view points into decoded, so the caller's string must outlive it;
// UTF-16 text is passed through and decoded stays untouched.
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
        const Utf16Character c = utf16CharacterAt(text, at);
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
        const Utf16Character c = utf16CharacterAt(units, at);
        if (!isSpaceCharacter(c.code)) {
            return false;
        }
        at += c.size;
    }
    return true;
}

// The template bodies are in this source file, so callers elsewhere can link only with the unit
// types instantiated here.
template bool holdsUnusableCharacter<char16_t>(std::u16string_view);
template bool holdsUnusableCharacter<char>(std::string_view);
template bool isSpacesOnly<char16_t>(std::u16string_view);
template bool isSpacesOnly<char>(std::string_view);

std::string codePointName(std::u16string_view text) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    const char32_t code = text.empty() ? 0 : utf16CharacterAt(text, 0).code;
    std::string digits;
    // Takes the lowest hex digit first and puts each next one in front, with zeros up to four
    // digits: 0x7 gives U+0007, 0x1F600 gives U+1F600.
    for (char32_t rest = code; rest != 0 || digits.size() < 4; rest >>= 4) {
        digits.insert(digits.begin(), kDigits[rest & 0xF]);
    }
    return "U+" + digits;
}

}  // namespace zelmar

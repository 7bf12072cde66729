// Code points in UTF-16 text: the one place where surrogates are paired and split.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelmar {

constexpr bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr bool isSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// A code point and the UTF-16 units it takes.
struct Utf16Character {
    char32_t code;
    std::size_t size;
};

// The character that begins at text[at] (at < text.size()): a surrogate pair is one character of
// two units; a surrogate alone stands for itself, in one unit, so that a caller can refuse it.
constexpr Utf16Character utf16CharacterAt(std::u16string_view text, std::size_t at) {
    const char32_t unit = text[at];
    if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
        return {0x10000 + ((unit - 0xD800) << 10) + (char32_t{text[at + 1]} - 0xDC00), 2};
    }
    return {unit, 1};
}

// Every character of the text, as utf16CharacterAt reads them, so that the n-th is the n-th of
// the text counted with a surrogate pair as one.
inline std::u32string codePointsOf(std::u16string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf16Character c = utf16CharacterAt(text, at);
        characters.push_back(c.code);
        at += c.size;
    }
    return characters;
}

// A code beyond the basic plane as a surrogate pair, any other (a surrogate too) as one unit.
inline void appendUtf16(std::u16string& text, char32_t c) {
    if (c >= 0x10000) {
        text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
        text.push_back(static_cast<char16_t>(c));
    }
}

}  // namespace zelmar

// Characters that no password may hold because no one can see or type them: controls, line
// breaks of other names, zero-width and bidirectional formatting, noncharacters. Every text
// that the user gives the generator (class characters, the free text, the form pattern) is
// held to this one rule, on the command line, in the windows and when the settings file is read.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zelmar {

struct CharacterRange {
    char32_t first;
    char32_t last;
};

// clang-format off
inline constexpr std::array kUnusableCharacters{
    CharacterRange{0x0000, 0x001F},  // C0 controls: a terminal's escapes, BEL, line breaks
    CharacterRange{0x007F, 0x009F},  // DEL and the C1 controls (NEL U+0085, CSI U+009B)
    CharacterRange{0x061C, 0x061C},  // Arabic letter mark
    CharacterRange{0x200B, 0x200F},  // zero-width space, non-joiner, joiner; LRM, RLM
    CharacterRange{0x2028, 0x202E},  // line and paragraph separators; embeddings, overrides
    CharacterRange{0x2060, 0x2060},  // word joiner
    CharacterRange{0x2066, 0x2069},  // bidirectional isolates
    CharacterRange{0xFDD0, 0xFDEF},  // noncharacters
    CharacterRange{0xFEFF, 0xFEFF},  // zero-width no-break space, the byte-order mark
};

// What a text of nothing else would look like: nothing, yet not empty.
inline constexpr std::array kSpaceCharacters{
    CharacterRange{0x0020, 0x0020},
    CharacterRange{0x00A0, 0x00A0},
    CharacterRange{0x1680, 0x1680},
    CharacterRange{0x2000, 0x200A},
    CharacterRange{0x202F, 0x202F},
    CharacterRange{0x205F, 0x205F},
    CharacterRange{0x3000, 0x3000},  // the ideographic space
};
// clang-format on

namespace detail {
template <std::size_t Count>
constexpr bool inRanges(const std::array<CharacterRange, Count>& ranges, char32_t c) {
    for (const CharacterRange& range : ranges) {
        if (c >= range.first && c <= range.last) {
            return true;
        }
    }
    return false;
}
}  // namespace detail

// The rule itself. The last two code points of every plane are noncharacters too.
constexpr bool isUnusableCharacter(char32_t c) {
    return detail::inRanges(kUnusableCharacters, c) || (c & 0xFFFE) == 0xFFFE;
}

constexpr bool isSpaceCharacter(char32_t c) {
    return detail::inRanges(kSpaceCharacters, c);
}

inline constexpr std::size_t kNoUnusableCharacter = std::u16string_view::npos;

// Where the first character that the rule refuses begins, or kNoUnusableCharacter. A surrogate
// pair is one character; a surrogate alone is none and is refused.
std::size_t findUnusableCharacter(std::u16string_view text);

// Over either text of the generator: UTF-16 units, or code page 932 bytes (the byte-text path),
// which are read as the platform decodes them.
template <class Unit>
bool holdsUnusableCharacter(std::basic_string_view<Unit> text);

// A text of one or more spaces and nothing else: a class that looks empty.
template <class Unit>
bool isSpacesOnly(std::basic_string_view<Unit> text);

// The character at the start of text as "U+XXXX", for messages that must show it without
// printing it.
std::string codePointName(std::u16string_view text);

}  // namespace zelmar

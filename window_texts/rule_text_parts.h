// The pieces that the rule texts are made of.
//
// How the rule texts name one character of what the user typed: "「；」", "空白", "タブ", or by
// its code ("U+00A0 の文字") where it is invisible or code page 932 does not hold it, so that
// every text shows the same on both of the window's text paths.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "site_rule.h"

namespace zelmar {

std::u16string characterName(char32_t c);

// The character itself where characterName would quote it, otherwise its code: "§", "U+00E4".
std::u16string characterText(char32_t c);

// The set's characters in code order, e.g. "#+-./:_".
std::u16string charactersOf(const AsciiSet& set);

// Decimal digits, with a '-' below 0.
std::u16string numberText(std::int64_t value);

// The parts one after the other. (Not operator+ on a literal and a temporary, of which the
// cross compiler's GCC 12 warns wrongly.)
std::u16string concat(std::initializer_list<std::u16string_view> parts);

}  // namespace zelmar

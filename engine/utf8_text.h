// UTF-8 <-> UTF-16, for the texts of tools and of the command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelmar {

// Strict decoding: nullopt for bytes that are not UTF-8 (a cut or overlong sequence, a
// surrogate's code, a code beyond U+10FFFF).
std::optional<std::u16string> utf16FromUtf8(std::string_view text);

// A lone surrogate becomes U+FFFD, since UTF-8 cannot carry it.
std::string utf8FromUtf16(std::u16string_view text);
void appendUtf8(std::string& out, std::u16string_view text);

}  // namespace zelmar

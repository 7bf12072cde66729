// UTF-8 <-> UTF-16 for the tool's JSON texts.
#pragma once

#include <string>
#include <string_view>

namespace zelmar::transcript {

// The input is valid UTF-8 (the JSON parser checked it).
std::u16string utf16FromUtf8(std::string_view text);

// A lone surrogate becomes U+FFFD, since UTF-8 cannot carry it.
std::string utf8FromUtf16(std::u16string_view text);

}  // namespace zelmar::transcript

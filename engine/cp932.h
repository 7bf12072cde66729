// Code page 932 (Shift JIS, Windows variant) conversion, with the code page's own mapping only:
// a character counts as convertible only when it converts back to itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelmar {

// Every UTF-16 unit without a code page 932 form (a lone surrogate included) becomes '?'.
std::string toCp932(std::u16string_view text);

// True when every unit of the text has a code page 932 form.
bool isCp932Representable(std::u16string_view text);

// Strict decoding; nullopt for bytes that are not code page 932 text.
std::optional<std::u16string> fromCp932(std::string_view bytes);

}  // namespace zelmar

// Texts as the settings file holds them: code page 932 bytes on every system, whatever its ANSI
// code page, converted explicitly to and from the UTF-16 of the windows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelmar {

// The longest prefix of whole code page 932 characters that fits in maxBytes. A lead byte whose
// trail byte is missing (a profile read can cut between the two) is no whole character.
std::string_view wholeCharacterPrefix(std::string_view bytes, std::size_t maxBytes);

// The text's code page 932 form ('?' for a character without one), cut after the last whole
// character that fits in maxBytes.
std::string encodeStoredText(std::u16string_view text, std::size_t maxBytes);

// Stored bytes as UTF-16. Bytes that are no code page 932 text decode as decodeCp932 has them; a
// lead byte cut off at the end is dropped.
std::u16string decodeStoredText(std::string_view bytes);

// The value as written to the file: inside one pair of double quotes when the profile reader
// would otherwise change it (blanks around it, or one pair of enclosing quotes), else unchanged.
std::string protectedValue(std::string_view bytes);

}  // namespace zelmar

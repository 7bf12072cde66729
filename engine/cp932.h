// Code page 932 (Shift JIS, Windows variant) conversion, with the code page's own mapping only:
// a character counts as convertible only when it converts back to itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelmar {

// The code page 932 form of one UTF-16 unit; size 0 when it has none.
struct Cp932Code {
    std::array<char, 2> bytes{};
    std::uint8_t size = 0;
};

using Cp932Table = std::array<Cp932Code, 65536>;

// Every UTF-16 unit's form, built on first use (thread-safe) and kept for the run.
const Cp932Table& cp932Table();

// Every UTF-16 unit without a code page 932 form (a lone surrogate included) becomes '?'.
std::string toCp932(std::u16string_view text);
// The same, appended to out.
void appendCp932(std::string& out, std::u16string_view text);

// Whether this UTF-16 unit has a code page 932 form: what every text that the settings file or
// a batch file holds is checked by.
bool fitsCp932(char16_t unit);

// The first unit of the text without a code page 932 form; npos when every unit has one.
std::size_t findUnitWithoutCp932(std::u16string_view text);

// True when every unit of the text has a code page 932 form.
bool isCp932Representable(std::u16string_view text);

// Strict decoding; nullopt for bytes that are not code page 932 text.
std::optional<std::u16string> fromCp932(std::string_view bytes);

// Any bytes: code page 932 text as fromCp932 decodes it, anything else as the platform has it
// (Windows: its own code page 932 decoder; elsewhere U+30FB for each character, one byte or a
// lead byte and the next, that does not decode).
std::u16string decodeCp932(std::string_view bytes);

// The first byte of a double-byte character.
constexpr bool isCp932LeadByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return (value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC);
}

namespace detail {
// The platform's converter: fills in every unit that converts to code page 932 and back to
// itself; the table comes in all unconvertible.
void fillCp932Table(Cp932Table& table);
}  // namespace detail

}  // namespace zelmar

// The tool's output: one compact JSON object per event, members in a fixed order, non-ASCII text
// as UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generation.h"

namespace zelmar::transcript {

std::string warningLine(std::u16string_view text, std::u16string_view caption);
// The field is named by the number that the documents give it: the main window's control id.
std::string lengthFieldLine(LengthField field, std::u16string_view text);
// units: the password as lower-case hex, 4 digits per UTF-16 unit or 2 per byte.
std::string passwordLine(std::string_view units);
// file: the output file's bytes as lower-case hex, nullopt when there is no file; fileShown false
// leaves out the "file" member altogether.
std::string openOutputFileLine(bool fileShown, const std::optional<std::string>& file);
std::string endLine(std::uint32_t nextDraw);

template <class Unit>
std::string hexUnits(std::basic_string_view<Unit> units);

}  // namespace zelmar::transcript

// The values of zelmar's options, each read and checked on its own: class names, numbers,
// ranges and texts. A refusal names the option and what it takes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "character_classes.h"
#include "failure.h"
#include "options.h"

namespace zelmar::cli {

// The class with this short name or settings key (either in any case) or this class button
// label; kClassCount when there is none.
std::size_t classOfName(std::string_view name);

// "fw-lower (全英小), fw-upper (全英大), ..., free (Free)": what a refusal of a class offers.
std::string classNameList();

// One line per class, indented: its short name, label and settings key in aligned columns.
std::string classTable();

std::optional<Failure> parseClassList(std::string_view option, std::string_view list,
                                      std::array<bool, kClassCount>& classes);

// Decimal digits only, from lowest to highest.
std::optional<Failure> parseWholeNumber(std::string_view option, std::string_view text,
                                        std::int64_t lowest, std::int64_t highest,
                                        std::int64_t& value);

// N or N-M, each from 1 to 99.
std::optional<Failure> parseLengthRange(std::string_view option, std::string_view text,
                                        LengthRange& range);

// A text of shortest to longest UTF-16 units, which a password line can hold: UTF-8, nothing
// beyond U+FFFF (the generator takes units, not characters), no character that cannot be seen
// or typed, and not spaces alone. where names the text in the messages.
std::optional<Failure> parseText(std::string_view where, std::string_view utf8,
                                 std::size_t shortest, std::size_t longest, std::u16string& text);

// KEY=VALUE at the first '='; false when there is none.
bool splitKeyValue(std::string_view text, std::string_view& key, std::string_view& value);

}  // namespace zelmar::cli

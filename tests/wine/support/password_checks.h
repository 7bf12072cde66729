// Checks of what the main window shows, for every suite that drives it: the timed title and the
// characters of a password.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <regex>
#include <string_view>
#include <type_traits>

#include "driver.h"

namespace zelmar::test {

inline bool isTimedTitle(std::u16string_view title) {
    static const std::regex kTimed("Zelmarquintos [0-9]+ms");
    return std::regex_match(driver::toUtf8(title), kTimed);
}

// Every unit of text is one of allowed.
template <class Unit>
::testing::AssertionResult onlyFrom(std::basic_string_view<Unit> text,
                                    std::basic_string_view<Unit> allowed) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (allowed.find(text[i]) == std::basic_string_view<Unit>::npos) {
            return ::testing::AssertionFailure()
                   << "unit " << i << " (0x" << std::hex
                   << static_cast<unsigned>(static_cast<std::make_unsigned_t<Unit>>(text[i]))
                   << ") is not an allowed character";
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult onlyFrom(std::u16string_view text, std::u16string_view allowed) {
    return onlyFrom<char16_t>(text, allowed);
}

}  // namespace zelmar::test

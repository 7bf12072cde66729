// What the main window's end-to-end tests share: checking passwords and titles.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <string_view>

#include "character_classes.h"
#include "class_controls.h"
#include "dialog_checks.h"
#include "driver.h"
#include "resource_ids.h"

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

inline std::u16string_view defaultCharacters(std::string_view key) {
    return kCharacterClasses[classIndexOfKey(key)].defaultCharacters;
}

// Presses 生成 and waits until the command has ended (it shows no message box).
inline void generate(HWND mainWindow) {
    driver::click(mainWindow, IDC_GENERATE);
}

inline std::u16string password(HWND mainWindow) {
    return driver::text(mainWindow, IDC_OUTPUT);
}

}  // namespace zelmar::test

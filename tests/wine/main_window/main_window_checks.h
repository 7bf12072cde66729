// What the main window's end-to-end tests share: checking passwords and titles.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "character_classes.h"
#include "class_controls.h"
#include "dialog_checks.h"
#include "driver.h"
#include "password_checks.h"
#include "resource_ids.h"

namespace zelmar::test {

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

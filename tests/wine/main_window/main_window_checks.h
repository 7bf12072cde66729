// What the main window's end-to-end tests share: checking passwords, titles and warnings.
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

// The progress window: the dialog owned by the main window with a progress bar.
inline bool isProgressWindow(HWND dialog) {
    return FindWindowExW(dialog, nullptr, L"msctls_progress32", nullptr) != nullptr;
}

inline HWND progressWindowOf(HWND mainWindow) {
    for (const HWND dialog : driver::ownedDialogs(mainWindow)) {
        if (isProgressWindow(dialog)) {
            return dialog;
        }
    }
    return nullptr;
}

// Presses 生成, which answers with a warning box (caption, text and OK as expectWarningBox
// checks them), and presses OK; false when no box opened or it would not close. A batch that
// takes half a second, as one may on a busy disk, shows the progress window first: not the box.
inline bool generateExpectingWarning(HWND mainWindow, std::u16string_view caption,
                                     std::u16string_view text) {
    driver::clickPosted(mainWindow, IDC_GENERATE);
    HWND box = nullptr;
    const bool shown = driver::waitUntil(
        [&] {
            for (const HWND dialog : driver::ownedDialogs(mainWindow)) {
                if (!isProgressWindow(dialog)) {
                    box = dialog;
                    return true;
                }
            }
            return false;
        },
        "a message box owned by the main window");
    if (!shown || !driver::settle(box)) {
        return false;
    }
    expectWarningBox(box, caption, text);
    return driver::answer(box, IDOK);
}

// Presses 生成 for a batch whose file could pass 1 GiB and answers はい to the question that
// comes first; false when no such question came or it would not close.
inline bool startLargeBatch(HWND mainWindow) {
    driver::clickPosted(mainWindow, IDC_GENERATE);
    const HWND box = driver::waitForOwnedDialog(mainWindow);
    if (box == nullptr || !driver::settle(box)) {
        return false;
    }
    const driver::MessageBoxInfo shown = driver::readMessageBox(box);
    EXPECT_EQ(shown.caption, u"確認");
    EXPECT_NE(shown.text.find(u"のファイルになります。作成しますか？"), std::u16string::npos)
        << driver::toUtf8(shown.text);
    return driver::answer(box, IDYES);
}

inline std::u16string password(HWND mainWindow) {
    return driver::text(mainWindow, IDC_OUTPUT);
}

}  // namespace zelmar::test

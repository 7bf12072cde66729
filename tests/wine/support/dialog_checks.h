// Checks that the end-to-end tests of every dialog share: where a dialog opens, and what the
// program's message boxes show.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "driver.h"

namespace zelmar::test {

inline constexpr char16_t kErrorCaption[] = u"エラー";
inline constexpr char16_t kOutputNotWritten[] = u"「Zelmarquintos.txt」に書き込めませんでした";

// The window stands in the middle of the work area (signed division, truncated).
inline ::testing::AssertionResult isCentred(HWND window, const RECT& work) {
    RECT outer{};
    GetWindowRect(window, &outer);
    const long x = (work.left + work.right - (outer.right - outer.left)) / 2;
    const long y = (work.top + work.bottom - (outer.bottom - outer.top)) / 2;
    if (outer.left == x && outer.top == y) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "at " << outer.left << "," << outer.top << " instead of " << x << "," << y;
}

// ... of the primary monitor, the only one of the suite's display.
inline ::testing::AssertionResult isCentred(HWND window) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return isCentred(window, work);
}

// The message box shows this caption and text, these buttons and the warning icon.
inline void expectWarningBox(HWND box, std::u16string_view caption, std::u16string_view text,
                             const std::vector<int>& buttons = {IDOK}) {
    const driver::MessageBoxInfo info = driver::readMessageBox(box);
    EXPECT_EQ(driver::toUtf8(info.caption), driver::toUtf8(caption));
    EXPECT_EQ(driver::toUtf8(info.text), driver::toUtf8(text));
    EXPECT_EQ(info.buttons, buttons);
    EXPECT_EQ(driver::iconOf(box), driver::BoxIcon::Warning);
}

}  // namespace zelmar::test

// A dialog as the dialog manager built it from its template: every control in window order (the
// tab order), with its id, class, text and the style bits that make its kind.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver.h"

namespace zelmar::test {

inline constexpr int kNoId = -1;  // IDC_STATIC; a 16-bit template gives 0xFFFF

struct ExpectedControl {
    int id;  // kNoId for the static controls without one
    std::wstring_view className;
    std::optional<std::u16string_view> text;  // nullopt: not compared
    DWORD type;                               // the bits under the class's type mask
    DWORD style = 0;                          // further bits that must be set
    DWORD absent = 0;                         // bits that must not be
};

// The type bits of buttons and statics. The dialog manager gives the default button
// BS_DEFPUSHBUTTON while no other button has the focus, so a push button may show either type.
// An edit field has a frame: the border of a dialog's edit field turns into a client edge as it
// is created.
inline ::testing::AssertionResult isOfType(HWND control, std::wstring_view className, DWORD type) {
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    bool ok = type == 0;
    if (className == L"Button") {
        const DWORD actual = style & BS_TYPEMASK;
        ok = actual == type || (type == BS_PUSHBUTTON && actual == BS_DEFPUSHBUTTON);
    } else if (className == L"Static") {
        ok = (style & SS_TYPEMASK) == type;
    } else if (className == L"Edit") {
        ok = type == 0 &&
             ((style & WS_BORDER) || (GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
    }
    if (ok) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "style 0x" << std::hex << style;
}

inline void expectControls(HWND dialog, const std::vector<ExpectedControl>& expected) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        controls.push_back(child);
    }
    ASSERT_EQ(controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ExpectedControl& e = expected[i];
        SCOPED_TRACE("control " + std::to_string(i) + " id " + std::to_string(e.id) +
                     (e.text ? " \"" + driver::toUtf8(*e.text) + "\"" : std::string()));
        const HWND control = controls[i];
        const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
        const int id = GetDlgCtrlID(control);
        EXPECT_TRUE(id == e.id || (e.id == kNoId && id == 0xFFFF)) << id;
        std::array<wchar_t, 64> name{};
        GetClassNameW(control, name.data(), static_cast<int>(name.size()));
        const std::wstring className = name.data();
        EXPECT_EQ(driver::toUtf8(driver::fromWide(className)),
                  driver::toUtf8(driver::fromWide(e.className)));
        if (e.text) {
            EXPECT_EQ(driver::toUtf8(driver::text(control)), driver::toUtf8(*e.text));
        }
        EXPECT_TRUE(isOfType(control, e.className, e.type));
        EXPECT_EQ(style & e.style, e.style) << std::hex << style;
        EXPECT_EQ(style & e.absent, 0u) << std::hex << style;
    }
}

}  // namespace zelmar::test

// Where the windows open on two monitors: the main window on the monitor that holds the cursor,
// every dialog on the monitor that holds most of its owner. Runs on the display and prefix of
// run-on-two-monitors.sh.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dialog_checks.h"
#include "driver.h"
#include "resource_ids.h"

namespace zelmar::test {
namespace {

struct Monitor {
    RECT area{};
    RECT work{};
    bool primary = false;
};

BOOL CALLBACK addMonitor(HMONITOR handle, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(handle, &info) != FALSE) {
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
            {info.rcMonitor, info.rcWork, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

// The primary first.
std::vector<Monitor> monitors() {
    std::vector<Monitor> found;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&found));
    std::stable_partition(found.begin(), found.end(), [](const Monitor& m) { return m.primary; });
    return found;
}

POINT middleOf(const RECT& area) {
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// Moves a window of the program, as a user dragging its caption would, and waits for it.
bool moveTo(HWND window, POINT topLeft) {
    SetWindowPos(window, nullptr, topLeft.x, topLeft.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return driver::waitUntil(
        [&] {
            RECT now{};
            GetWindowRect(window, &now);
            return now.left == topLeft.x && now.top == topLeft.y;
        },
        "the window at its new place");
}

HWND openOwned(HWND owner, int buttonId) {
    driver::clickPosted(owner, buttonId);
    return driver::waitForOwnedDialog(owner);
}

class TwoMonitors : public ::testing::Test {
protected:
    void SetUp() override {
        screens = monitors();
        ASSERT_EQ(screens.size(), 2u) << "this suite runs on two monitors";
        ASSERT_TRUE(screens[0].primary);
    }

    std::vector<Monitor> screens;
};

TEST_F(TwoMonitors, TheMainWindowOpensOnTheMonitorThatHoldsTheCursor) {
    for (const Monitor& screen : {screens[1], screens[0]}) {
        SCOPED_TRACE(screen.primary ? "primary" : "second");
        const POINT middle = middleOf(screen.area);
        ASSERT_TRUE(SetCursorPos(middle.x, middle.y));
        const auto dir = driver::freshWorkDir();
        driver::Program program = driver::launch(dir);
        ASSERT_TRUE(program);
        EXPECT_TRUE(isCentred(program.window, screen.work));
        EXPECT_EQ(driver::closeAndWait(program), 0u);
    }
}

// The owner decides, not the cursor: it rests on the primary monitor throughout.
TEST_F(TwoMonitors, DialogsOpenOnTheMonitorThatHoldsMostOfTheirOwner) {
    ASSERT_TRUE(SetCursorPos(10, 10));
    const auto dir = driver::freshWorkDir();
    driver::Program program = driver::launch(dir);
    ASSERT_TRUE(program);
    RECT outer{};
    GetWindowRect(program.window, &outer);
    const LONG width = outer.right - outer.left;
    const Monitor& second = screens[1];

    // Wholly on the second monitor, then a third of it there and the rest on the primary.
    const struct {
        const char* where;
        POINT topLeft;
        const Monitor& expected;
    } places[] = {
        {"on the second", {second.area.left + 40, second.area.top + 30}, second},
        {"mostly on the primary", {second.area.left - width * 2 / 3, 100}, screens[0]},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        ASSERT_TRUE(moveTo(program.window, place.topLeft));

        const HWND about = openOwned(program.window, IDC_VERSION_BUTTON);
        ASSERT_TRUE(about);
        EXPECT_TRUE(isCentred(about, place.expected.work));
        ASSERT_TRUE(driver::click(about, IDC_ABOUT_OK));
        ASSERT_TRUE(driver::waitUntilGone(about));

        const HWND details = openOwned(program.window, IDC_DETAILS_BUTTON);
        ASSERT_TRUE(details);
        EXPECT_TRUE(isCentred(details, place.expected.work));
        for (const int editorButton : {IDC_EDIT_CHARACTERS, IDC_EDIT_FREQUENCIES}) {
            const HWND editor = openOwned(details, editorButton);
            ASSERT_TRUE(editor);
            EXPECT_TRUE(isCentred(editor, place.expected.work));
            driver::clickPosted(editor, IDCANCEL);
            ASSERT_TRUE(driver::waitUntilGone(editor));
        }
        // Moved to the other monitor, the details dialog takes its editor there.
        const Monitor& other = &place.expected == &second ? screens[0] : second;
        ASSERT_TRUE(moveTo(details, {other.work.left + 10, other.work.top + 10}));
        const HWND editor = openOwned(details, IDC_EDIT_FREQUENCIES);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(isCentred(editor, other.work));
        driver::clickPosted(editor, IDCANCEL);
        ASSERT_TRUE(driver::waitUntilGone(editor));
        driver::clickPosted(details, IDCANCEL);
        ASSERT_TRUE(driver::waitUntilGone(details));
    }
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test

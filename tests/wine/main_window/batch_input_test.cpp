// Clicks of the system's own input on the main window while a batch runs: they reach no control,
// neither at once nor after the batch. The driver's clicks are messages that a control takes
// whatever its window's state; the user's clicks go where the system's hit test sends them.
// They move the display's one pointer, so these tests run alone.
#include <chrono>

#include "batch_watch.h"

namespace zelmar::test {
namespace {

// The centre of the window, on the screen.
POINT centreOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Moves the pointer to the point and presses and releases the left button there.
bool userClick(POINT point) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = point.x * 65535 / (width - 1);
        input.mi.dy = point.y * 65535 / (height - 1);
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    return SendInput(3, inputs, sizeof(INPUT)) == 3;
}

using LongBatchInput = driver::ProgramTest;

TEST_F(LongBatchInput, ClicksOnTheWindowChangeNothing) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nPlural=1\r\nN=2147483647\r\nHalNum=1\r\n"}));
    const HWND window = program.window;
    const HWND free = driver::control(window, IDC_CLASS_FREE);
    const HWND generateButton = driver::control(window, IDC_GENERATE);
    // The clicks work: on the idle window this one checks Free, and a second one unchecks it.
    ASSERT_TRUE(userClick(centreOf(free)));
    ASSERT_TRUE(driver::waitUntil([&] { return driver::isChecked(free); }, "Free checked"));
    ASSERT_TRUE(userClick(centreOf(free)));
    ASSERT_TRUE(driver::waitUntil([&] { return !driver::isChecked(free); }, "Free unchecked"));

    ASSERT_TRUE(startLargeBatch(window));
    const HWND progress = waitForProgressWindow(window);
    ASSERT_TRUE(progress);
    // Out of the way of the main window's buttons, which it covers.
    ASSERT_TRUE(SetWindowPos(progress, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    for (const HWND button : {free, generateButton}) {
        const POINT point = centreOf(button);
        // The system's hit test stops at the disabled window: its controls get nothing.
        EXPECT_EQ(WindowFromPoint(point), window);
        ASSERT_TRUE(userClick(point));
    }
    // The system's input comes in the order it was made: once this click has stopped the batch,
    // the two before it have been handled.
    ASSERT_TRUE(userClick(centreOf(driver::control(progress, IDCANCEL))));
    const BatchWatch watch = watchBatch(window);
    ASSERT_TRUE(watch.ended);
    EXPECT_EQ(watch.title, kStoppedTitle);
    EXPECT_FALSE(driver::isChecked(free));
    EXPECT_FALSE(driver::isEnabled(window, IDC_FREE_TEXT));
    // No second batch: nothing disabled the window again, and nothing was handed to the shell.
    EXPECT_TRUE(driver::handledWithoutOwnedDialog(window));
    EXPECT_TRUE(driver::isEnabled(window));
    EXPECT_TRUE(driver::readShellOpens(dir).empty());
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    EXPECT_NE(driver::readSettings(dir).value_or("").find("Free=0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zelmar::test

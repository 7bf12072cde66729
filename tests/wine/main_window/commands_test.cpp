// The main window's commands other than generation: the method and Free buttons, the keys,
// and the about box.
#include <array>
#include <cstring>

#include "main_window_checks.h"

namespace zelmar::test {
namespace {

using MainWindowCommands = driver::ProgramTest;
using MainWindowKeys = driver::ProgramTest;
using AboutBox = driver::ProgramTest;

// A length field takes two digits, as many as the longest length has: a paste of 30,000 keeps
// the first two, and a digit typed after them is refused.
TEST_F(MainWindowCommands, LengthFieldsTakeAtMostTwoDigitsEvenFromALongPaste) {
    ASSERT_TRUE(start());
    const HWND field = driver::control(program.window, IDC_LENGTH_FIRST);
    // One digit repeated, so the expected "77" tells how many characters were kept.
    const std::wstring digits(30000, L'7');
    // The clipboard is the session's: the same test on the other code page stage must not put
    // its own text there in between.
    const HANDLE clipboardTurn = CreateMutexW(nullptr, FALSE, L"ZelmarquintosTestClipboard");
    ASSERT_TRUE(clipboardTurn);
    // The wait is bounded: after 30 seconds it returns WAIT_TIMEOUT, which fails the check below
    // instead of hanging the run.
    const DWORD turn = WaitForSingleObject(clipboardTurn, 30000);
    ASSERT_TRUE(turn == WAIT_OBJECT_0 || turn == WAIT_ABANDONED)
        << turn;  // abandoned: a failed twin
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // SetClipboardData needs movable global memory, and CF_UNICODETEXT a closing null: 30,001
    // characters of 2 bytes, 60,002 bytes.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (digits.size() + 1) * sizeof(wchar_t));
    ASSERT_TRUE(memory);
    std::memcpy(GlobalLock(memory), digits.c_str(), (digits.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    // Once this succeeds the system owns the memory, so it is not freed here.
    ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, memory));
    // Closed before the paste, because the field belongs to another process and cannot open the
    // clipboard while this one holds it.
    CloseClipboard();

    // Emptied first, so that both digits must come from the paste.
    driver::setText(field, u"");
    // Sent, not posted: the call returns after the field has handled the paste, so the turn can be
    // given up right after it.
    SendMessageW(field, WM_PASTE, 0, 0);
    ReleaseMutex(clipboardTurn);
    CloseHandle(clipboardTurn);
    EXPECT_EQ(driver::text(field), u"77");
    driver::typeText(field, u"7");
    EXPECT_EQ(driver::text(field), u"77");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    EXPECT_NE(driver::readSettings(dir)->find("Number1=77\r\n"), std::string::npos);
}

TEST_F(MainWindowCommands, MethodButtonsDisableAndEnableTheLengthFieldsKeepingTheirTexts) {
    ASSERT_TRUE(start());
    const HWND window = program.window;
    driver::setText(window, IDC_LENGTH_FIRST, u"0");
    // Three digits, one more than can be typed, so that a correction of the field would show.
    driver::setText(window, IDC_LENGTH_SECOND, u"150");

    driver::click(window, IDC_METHOD_REARRANGE);
    EXPECT_FALSE(driver::isChecked(window, IDC_METHOD_RANDOM));
    for (int id :
         {IDC_LENGTH_FIRST, IDC_LENGTH_FIRST_SPIN, IDC_LENGTH_SECOND, IDC_LENGTH_SECOND_SPIN}) {
        EXPECT_FALSE(driver::isEnabled(window, id)) << id;
    }
    // The rearrange method neither reads nor corrects the length fields.
    driver::click(window, IDC_CLASS_HAL_NUM);
    generate(window);
    std::u16string sorted = password(window);
    // The order may be anything, so the characters are sorted first. Ten digits used once each
    // always give 0123456789; one used twice or left out would not.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, u"0123456789");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"0");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_SECOND), u"150");

    driver::click(window, IDC_METHOD_RANDOM);
    EXPECT_FALSE(driver::isChecked(window, IDC_METHOD_REARRANGE));
    for (int id :
         {IDC_LENGTH_FIRST, IDC_LENGTH_FIRST_SPIN, IDC_LENGTH_SECOND, IDC_LENGTH_SECOND_SPIN}) {
        EXPECT_TRUE(driver::isEnabled(window, id)) << id;
    }
    // Enabling the field again does not correct its text either.
    EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"0");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(MainWindowCommands, FreeButtonEnablesTheFreeField) {
    ASSERT_TRUE(start());
    const HWND window = program.window;
    driver::click(window, IDC_CLASS_FREE);
    EXPECT_TRUE(driver::isEnabled(window, IDC_FREE_TEXT));
    // The second click takes the first one back, so the field has to follow the button both ways.
    driver::click(window, IDC_CLASS_FREE);
    EXPECT_FALSE(driver::isEnabled(window, IDC_FREE_TEXT));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(MainWindowKeys, EscapeDoesNothingAndEnterGenerates) {
    ASSERT_TRUE(start());
    const HWND window = program.window;
    // A class is chosen before either key is pressed: a generation started by Escape would then
    // have characters to show and could not pass unnoticed.
    driver::click(window, IDC_CLASS_HAL_ENG_BIG);

    driver::pressEscape(window, IDC_LENGTH_FIRST);
    EXPECT_TRUE(driver::handledWithoutOwnedDialog(window));
    EXPECT_TRUE(driver::isRunning(program));
    EXPECT_TRUE(IsWindowVisible(window));
    // A generation would change both the title and the output field, so both are checked.
    EXPECT_EQ(driver::text(window), u"Zelmarquintos");
    EXPECT_EQ(password(window), u"");

    driver::pressEnter(window, IDC_LENGTH_SECOND);
    const auto shown = driver::waitForText(
        driver::control(window, IDC_OUTPUT),
        [](std::u16string_view text) { return text.size() == 8; }, "an 8-character password");
    // Without a value there is no password to look at, so the test stops before the dereferences
    // below.
    ASSERT_TRUE(shown);
    EXPECT_TRUE(onlyFrom(*shown, defaultCharacters("HalEngBig")));
    EXPECT_TRUE(isTimedTitle(driver::text(window))) << driver::toUtf8(driver::text(window));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(AboutBox, ShowsTheVersionAndClosesWithOkEscapeOrTheCloseBox) {
    ASSERT_TRUE(start());
    const HWND window = program.window;

    // The click is posted so that the test does not wait inside it while the box is open, and can
    // go on to look for the box.
    driver::clickPosted(window, IDC_VERSION_BUTTON);
    HWND about = driver::waitForOwnedDialog(window);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(driver::text(about), u"バージョン情報");
    EXPECT_TRUE(isCentred(about));
    bool versionShown = false;
    bool iconShown = false;
    // Both flags only ever go from false to true, so the order of the child controls does not
    // matter.
    for (HWND child = GetWindow(about, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        versionShown |= driver::text(child) == u"Zelmarquintos Version 1.00";
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        // The mask leaves the static control's type without its other style bits. STM_GETICON
        // gives null when no icon is set, so an empty icon control does not count.
        iconShown |= (style & SS_TYPEMASK) == SS_ICON && SendMessageW(child, STM_GETICON, 0, 0);
    }
    EXPECT_TRUE(versionShown);
    EXPECT_TRUE(iconShown);
    driver::clickPosted(about, IDC_ABOUT_OK);
    // The old box has to be gone before the next one is opened, or the next search could find it
    // again.
    EXPECT_TRUE(driver::waitUntilGone(about));

    const std::array<void (*)(HWND), 2> otherWays{
        [](HWND box) { driver::pressEscape(box, IDC_ABOUT_OK); },
        [](HWND box) { driver::closeWindow(box); },
    };
    for (const auto close : otherWays) {
        // Each way of closing needs a fresh box, which also shows that the button works again
        // after the last one closed.
        driver::clickPosted(window, IDC_VERSION_BUTTON);
        about = driver::waitForOwnedDialog(window);
        ASSERT_NE(about, nullptr);
        close(about);
        EXPECT_TRUE(driver::waitUntilGone(about));
    }
    // Closing the box, by any of the three ways, must not close the main window's program with it.
    EXPECT_TRUE(driver::isRunning(program));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test

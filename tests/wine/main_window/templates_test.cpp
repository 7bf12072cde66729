// The main window and the about box as the dialog manager built them: every control in window
// order (the tab order), with its id, class, text and the style bits that make its kind.
#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <vector>

#include "main_window_checks.h"
#include "template_checks.h"

namespace zelmar::test {
namespace {

using MainWindowTemplate = driver::ProgramTest;
using AboutBoxTemplate = driver::ProgramTest;

// The length fields and their spin controls, created at run time, follow the top row of buttons.
TEST_F(MainWindowTemplate, ControlsInTabOrderWithTheirKindsAndTexts) {
    ASSERT_TRUE(start());
    const HWND window = program.window;
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    constexpr DWORD kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME;
    // Comparing with the whole mask demands every bit; a test for nonzero would pass with just one
    // of them. Further bits in the style do not matter.
    EXPECT_EQ(style & kFrame, kFrame);

    // Each row holds id, class, text, kind, the style bits that must be set and, last, those that
    // must be clear. The kind stands apart because button and static types are numbers, not flags:
    // BS_AUTORADIOBUTTON (9) shares a bit with BS_AUTOCHECKBOX (3). The rows follow window order,
    // which matters beyond tabbing: UDS_AUTOBUDDY takes the window just before the spin control as
    // its buddy, so each length field must come directly before its spin.
    std::vector<ExpectedControl> expected{
        {IDC_OUTPUT, L"Edit", u"", 0, ES_AUTOHSCROLL | WS_TABSTOP, WS_DISABLED | ES_READONLY},
        {IDC_GENERATE, L"Button", u"パスワード生成", BS_PUSHBUTTON, WS_TABSTOP},
        {IDC_DETAILS_BUTTON, L"Button", u"詳細", BS_PUSHBUTTON, WS_TABSTOP},
        {IDC_VERSION_BUTTON, L"Button", u"Version", BS_PUSHBUTTON, WS_TABSTOP},
        {IDC_LENGTH_FIRST, L"Edit", u"8", 0, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP},
        {IDC_LENGTH_FIRST_SPIN, UPDOWN_CLASSW, std::nullopt, 0,
         UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_TABSTOP},
        {IDC_LENGTH_SECOND, L"Edit", u"8", 0, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP},
        {IDC_LENGTH_SECOND_SPIN, UPDOWN_CLASSW, std::nullopt, 0,
         UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_TABSTOP},
        // The button control sets and clears the radio buttons' tab stops itself.
        {IDC_METHOD_RANDOM, L"Button", u"ランダム", BS_AUTORADIOBUTTON},
        {IDC_METHOD_REARRANGE, L"Button", u"並び替え", BS_AUTORADIOBUTTON},
    };
    // The class buttons are expected in the order of kCharacterClasses, so reordering that table
    // changes the tab order expected here.
    for (const CharacterClass& c : kCharacterClasses) {
        const std::u16string label(c.label);
        // No text in the row, as the label is compared just below. BS_PUSHLIKE makes a check box
        // look like a push button while it keeps its checked state.
        expected.push_back({controlsOf(c).buttonId, L"Button", std::nullopt, BS_AUTOCHECKBOX,
                            BS_PUSHLIKE | WS_TABSTOP});
        EXPECT_EQ(driver::toUtf8(driver::text(window, controlsOf(c).buttonId)),
                  driver::toUtf8(label));
    }
    // Disabled at the start but not read-only: the two are separate states, and the row checks
    // both.
    expected.push_back(
        {IDC_FREE_TEXT, L"Edit", u"", 0, ES_AUTOHSCROLL | WS_TABSTOP | WS_DISABLED, ES_READONLY});
    expected.push_back(
        {IDC_RULE_SWITCH, L"Button", u"ルールで生成する", BS_AUTOCHECKBOX, WS_TABSTOP});
    expected.push_back({IDC_RULE_BUTTON, L"Button", u"ルールの編集", BS_PUSHBUTTON, WS_TABSTOP});
    expected.push_back(
        {IDC_PROFILE_LIST, L"ComboBox", u"（現在の設定）", 0, CBS_DROPDOWNLIST | WS_TABSTOP});
    expected.push_back({IDC_PROFILE_SAVE, L"Button", u"保存", BS_PUSHBUTTON, WS_TABSTOP});
    // Disabled at the start, while the list shows the entry for the current settings.
    expected.push_back(
        {IDC_PROFILE_DELETE, L"Button", u"削除", BS_PUSHBUTTON, WS_TABSTOP | WS_DISABLED});
    // These labels and frames must not be tab stops. WS_GROUP starts a new group here, which ends
    // the one before it for the arrow keys.
    expected.push_back({kNoId, L"Static", u"―", SS_LEFTNOWORDWRAP, WS_GROUP, WS_TABSTOP});
    expected.push_back({kNoId, L"Button", u"文字数", BS_GROUPBOX, 0, WS_TABSTOP});
    expected.push_back({kNoId, L"Button", u"生成方法", BS_GROUPBOX, 0, WS_TABSTOP});
    // The text is left out because it depends on the chosen settings; strength_test.cpp checks it.
    expected.push_back({IDC_STRENGTH, L"Static", std::nullopt, SS_LEFTNOWORDWRAP, 0, WS_TABSTOP});
    // Last in window order, yet at the start Tab goes here straight from the save button: the
    // delete button is disabled and the rows between are no tab stops.
    expected.push_back({IDC_COPY, L"Button", u"コピー", BS_PUSHBUTTON, WS_TABSTOP});
    expectControls(window, expected);
    // The output field is the first tab stop in the list above.
    EXPECT_EQ(GetDlgCtrlID(driver::focusedControl(window)), IDC_OUTPUT);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(AboutBoxTemplate, VersionTextIconAndOk) {
    ASSERT_TRUE(start());
    // Posted so that the test can go on to find the box; a sent click would not return while a
    // modal box was open.
    driver::clickPosted(program.window, IDC_VERSION_BUTTON);
    const HWND about = driver::waitForOwnedDialog(program.window);
    ASSERT_NE(about, nullptr);
    const auto style = static_cast<DWORD>(GetWindowLongW(about, GWL_STYLE));
    constexpr DWORD kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    EXPECT_EQ(style & kFrame, kFrame);
    // Needs its own check, since the mask comparison above does not notice extra bits.
    EXPECT_EQ(style & WS_MINIMIZEBOX, 0u);
    // The version is spelled out here, so a new version number means changing this row too.
    expectControls(about, {{kNoId, L"Static", u"Zelmarquintos Version 1.00", SS_LEFTNOWORDWRAP},
                           {kNoId, L"Static", std::nullopt, SS_ICON},
                           {IDC_ABOUT_OK, L"Button", u"OK", BS_PUSHBUTTON}});
    // Waiting until the box is gone keeps the close below from reaching the main window while the
    // box is still open.
    driver::clickPosted(about, IDC_ABOUT_OK);
    EXPECT_TRUE(driver::waitUntilGone(about));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test

// The main window and the about box as the dialog manager built them: every control in window
// order (the tab order), with its id, class, text and the style bits that make its kind.
#include <windows.h>

#include <commctrl.h>

#include <array>
#include <string>
#include <vector>

#include "main_window_checks.h"

namespace zelmar::test {
namespace {

struct Expected {
    int id;  // kNoId for the static controls without one
    const wchar_t* className;
    const char16_t* text;  // nullptr: not compared
    DWORD type;            // the bits under the class's type mask (buttons and statics)
    DWORD style = 0;       // further bits that must be set
    DWORD absent = 0;      // bits that must not be
};

constexpr int kNoId = -1;  // IDC_STATIC; a 16-bit template would give 0xFFFF

std::wstring classOf(HWND window) {
    std::array<wchar_t, 64> name{};
    GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return name.data();
}

// The dialog manager gives the default button BS_DEFPUSHBUTTON while no other button has the
// focus, so a push button may show either type.
bool isType(const std::wstring& className, DWORD style, DWORD type) {
    if (lstrcmpiW(className.c_str(), L"Button") == 0) {
        const DWORD actual = style & BS_TYPEMASK;
        return actual == type || (type == BS_PUSHBUTTON && actual == BS_DEFPUSHBUTTON);
    }
    if (lstrcmpiW(className.c_str(), L"Static") == 0) {
        return (style & SS_TYPEMASK) == type;
    }
    return type == 0;
}

void expectChildren(HWND dialog, const std::vector<Expected>& expected) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    ASSERT_EQ(children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE("control " + std::to_string(i) + " id " + std::to_string(e.id));
        const auto style = static_cast<DWORD>(GetWindowLongW(children[i], GWL_STYLE));
        const std::wstring className = classOf(children[i]);
        const int id = GetDlgCtrlID(children[i]);
        EXPECT_TRUE(id == e.id || (e.id == kNoId && id == 0xFFFF)) << id;
        EXPECT_EQ(lstrcmpiW(className.c_str(), e.className), 0);
        if (e.text != nullptr) {
            EXPECT_EQ(driver::toUtf8(driver::text(children[i])), driver::toUtf8(e.text));
        }
        EXPECT_TRUE(isType(className, style, e.type)) << std::hex << style;
        EXPECT_EQ(style & e.style, e.style) << std::hex << style;
        EXPECT_EQ(style & e.absent, 0u) << std::hex << style;
    }
}

// The length fields and their spin controls, created at run time, follow the top row of buttons.
TEST(MainWindowTemplate, ControlsInTabOrderWithTheirKindsAndTexts) {
    const auto dir = driver::freshWorkDir();
    driver::Program program = driver::launch(dir);
    ASSERT_TRUE(program);
    const HWND window = program.window;
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    constexpr DWORD kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME;
    EXPECT_EQ(style & kFrame, kFrame);

    std::vector<Expected> expected{
        {IDC_OUTPUT, L"Edit", u"", 0, ES_AUTOHSCROLL | WS_TABSTOP, WS_DISABLED | ES_READONLY},
        {IDC_GENERATE, L"Button", u"パスワード生成", BS_PUSHBUTTON, WS_TABSTOP},
        {IDC_DETAILS_BUTTON, L"Button", u"詳細", BS_PUSHBUTTON, WS_TABSTOP},
        {IDC_VERSION_BUTTON, L"Button", u"Version", BS_PUSHBUTTON, WS_TABSTOP},
        {IDC_LENGTH_FIRST, L"Edit", u"8", 0, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP},
        {IDC_LENGTH_FIRST_SPIN, UPDOWN_CLASSW, nullptr, 0,
         UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_TABSTOP},
        {IDC_LENGTH_SECOND, L"Edit", u"8", 0, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP},
        {IDC_LENGTH_SECOND_SPIN, UPDOWN_CLASSW, nullptr, 0,
         UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_TABSTOP},
        // The button control sets and clears the radio buttons' tab stops itself.
        {IDC_METHOD_RANDOM, L"Button", u"ランダム", BS_AUTORADIOBUTTON},
        {IDC_METHOD_REARRANGE, L"Button", u"並び替え", BS_AUTORADIOBUTTON},
    };
    for (const CharacterClass& c : kCharacterClasses) {
        const std::u16string label(controlsOf(c).label);
        expected.push_back(
            {controlsOf(c).buttonId, L"Button", nullptr, BS_AUTOCHECKBOX, BS_PUSHLIKE | WS_TABSTOP});
        EXPECT_EQ(driver::toUtf8(driver::text(window, controlsOf(c).buttonId)), driver::toUtf8(label));
    }
    expected.push_back(
        {IDC_FREE_TEXT, L"Edit", u"", 0, ES_AUTOHSCROLL | WS_TABSTOP | WS_DISABLED, ES_READONLY});
    expected.push_back({kNoId, L"Static", u"―", SS_LEFTNOWORDWRAP, WS_GROUP, WS_TABSTOP});
    expected.push_back({kNoId, L"Button", u"文字数", BS_GROUPBOX, 0, WS_TABSTOP});
    expected.push_back({kNoId, L"Button", u"生成方法", BS_GROUPBOX, 0, WS_TABSTOP});
    expected.push_back({IDC_STRENGTH, L"Static", nullptr, SS_LEFTNOWORDWRAP, 0, WS_TABSTOP});
    expected.push_back({IDC_COPY, L"Button", u"コピー", BS_PUSHBUTTON, WS_TABSTOP});
    expectChildren(window, expected);
    EXPECT_EQ(GetDlgCtrlID(driver::focusedControl(window)), IDC_OUTPUT);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST(AboutBoxTemplate, VersionTextIconAndOk) {
    const auto dir = driver::freshWorkDir();
    driver::Program program = driver::launch(dir);
    ASSERT_TRUE(program);
    driver::clickPosted(program.window, IDC_VERSION_BUTTON);
    const HWND about = driver::waitForOwnedDialog(program.window);
    ASSERT_NE(about, nullptr);
    const auto style = static_cast<DWORD>(GetWindowLongW(about, GWL_STYLE));
    constexpr DWORD kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    EXPECT_EQ(style & kFrame, kFrame);
    EXPECT_EQ(style & WS_MINIMIZEBOX, 0u);
    expectChildren(about, {{kNoId, L"Static", u"Zelmarquintos Version 1.00", SS_LEFTNOWORDWRAP},
                           {kNoId, L"Static", nullptr, SS_ICON},
                           {IDC_ABOUT_OK, L"Button", u"OK", BS_PUSHBUTTON}});
    driver::clickPosted(about, IDC_ABOUT_OK);
    EXPECT_TRUE(driver::waitUntilGone(about));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test

// The three templates as the dialog manager built them: controls in template order (which is the
// tab order), with their ids, kinds, texts and the styles that the user sees.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "option_steps.h"

namespace zelmar::test {
namespace {

enum class Kind { PushButton, CheckBox, Edit, LeftText, RightText, Trackbar };

struct Expected {
    int id;  // -1 for the static texts
    Kind kind;
    std::u16string_view text;
    bool disabled = false;
};

std::wstring classOf(HWND window) {
    std::array<wchar_t, 64> name{};
    GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return name.data();
}

// Only the bits that make the kind; the dialog manager moves the default-button bit with the focus.
::testing::AssertionResult isKind(HWND control, Kind kind) {
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    const std::wstring name = classOf(control);
    const bool tabStop = (style & WS_TABSTOP) != 0;
    bool ok = false;
    switch (kind) {
        case Kind::PushButton:
            ok = name == L"Button" &&
                 ((style & BS_TYPEMASK) == BS_PUSHBUTTON ||
                  (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) &&
                 tabStop;
            break;
        case Kind::CheckBox:
            ok = name == L"Button" && (style & BS_TYPEMASK) == BS_AUTOCHECKBOX && tabStop;
            break;
        case Kind::Edit:
            // The border of a dialog's edit field turns into a client edge as it is created.
            ok = name == L"Edit" && (style & ES_AUTOHSCROLL) && tabStop &&
                 ((style & WS_BORDER) || (GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
            break;
        case Kind::LeftText:
            ok = name == L"Static" && (style & SS_TYPEMASK) == SS_LEFT && !tabStop;
            break;
        case Kind::RightText:
            ok = name == L"Static" && (style & SS_TYPEMASK) == SS_RIGHT && !tabStop;
            break;
        case Kind::Trackbar:
            ok = name == L"msctls_trackbar32" && (style & TBS_AUTOTICKS) && (style & TBS_TOP) &&
                 !(style & TBS_VERT) && tabStop;
            break;
    }
    if (ok) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "class " << driver::toUtf8(std::u16string(name.begin(), name.end())) << ", style 0x"
           << std::hex << style;
}

// The focus starts on the first tab stop, where the dialog manager puts it.
void expectControls(HWND dialog, const std::vector<Expected>& expected, int firstFocus) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        controls.push_back(child);
    }
    ASSERT_EQ(controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE("control " + std::to_string(i) + " \"" + driver::toUtf8(e.text) + "\"");
        const int id = GetDlgCtrlID(controls[i]);
        EXPECT_TRUE(id == e.id || (e.id == -1 && id == 0xFFFF)) << id;
        EXPECT_TRUE(isKind(controls[i], e.kind));
        EXPECT_EQ(driver::toUtf8(driver::text(controls[i])), driver::toUtf8(e.text));
        EXPECT_EQ(!driver::isEnabled(controls[i]), e.disabled);
    }
    EXPECT_EQ(LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)), IDOK);
    EXPECT_EQ(GetDlgCtrlID(driver::focusedControl(dialog)), firstFocus);
    const auto style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME),
              static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
}

constexpr std::u16string_view kCancel = u"ｷｬﾝｾﾙ";

// The Latin-letter rows' labels stand left-aligned, all others right-aligned.
Kind labelKind(const CharacterClass& c) {
    return c.key.find("Eng") != std::string_view::npos ? Kind::LeftText : Kind::RightText;
}

TEST(OptionTemplates, DetailsDialog) {
    const auto dir = driver::freshWorkDir();
    driver::Program program = driver::launch(dir);
    ASSERT_TRUE(program);
    HWND details = openDetails(program);
    ASSERT_TRUE(details);
    expectControls(details,
                   {{IDC_EDIT_CHARACTERS, Kind::PushButton, u"文字の編集"},
                    {IDC_EDIT_FREQUENCIES, Kind::PushButton, u"頻度の編集"},
                    {IDC_FORM_SWITCH, Kind::CheckBox, u"「形式」に基づいてパスワードを生成する"},
                    {-1, Kind::LeftText, u"（生成方法がランダムの場合のみ有効)"},
                    {IDC_FORM_PATTERN, Kind::Edit, u"", true},
                    {IDC_BATCH_SWITCH, Kind::CheckBox, u"パスワードを複数生成する"},
                    {-1, Kind::LeftText, u"（テキストファイルに書き出します）"},
                    {IDC_EVERY_CLASS_SWITCH, Kind::CheckBox, u"各種類を1文字以上含める"},
                    {IDOK, Kind::PushButton, u"OK"},
                    {IDCANCEL, Kind::PushButton, kCancel}},
                   IDC_EDIT_CHARACTERS);
}

TEST(OptionTemplates, CharsetEditor) {
    const auto dir = driver::freshWorkDir();
    driver::writeSettings(dir,
                          "[Character]\r\nAllEngSma=\r\nAllEngBig=\r\nAllNum=\r\nAllSig=\r\n"
                          "AllKana=\r\nAllHira=\r\nHalEngSma=\r\nHalEngBig=\r\nHalNum=\r\n"
                          "HalSig=\r\nHalKana=\r\n");
    auto [program, details, editor] = openOptions(driver::launch(dir), openCharsetEditor);
    ASSERT_TRUE(editor);
    std::vector<Expected> expected;
    for (const CharacterClass& c : kCharacterClasses) {
        if (isFixedClass(c.order)) {
            expected.push_back({-1, labelKind(c), controlsOf(c).label});
            expected.push_back({controlsOf(c).editorFieldId, Kind::Edit, u""});
        }
    }
    expected.push_back({IDOK, Kind::PushButton, u"OK"});
    expected.push_back({IDCANCEL, Kind::PushButton, kCancel});
    expectControls(editor, expected, IDC_CHARSET_ALL_ENG_SMA);
}

TEST(OptionTemplates, FrequencyEditor) {
    const auto dir = driver::freshWorkDir();
    auto [program, details, editor] = openOptions(driver::launch(dir), openFrequencyEditor);
    ASSERT_TRUE(editor);
    std::vector<Expected> expected;
    for (const CharacterClass& c : kCharacterClasses) {
        expected.push_back({controlsOf(c).trackbarId, Kind::Trackbar, u"Slider1"});
    }
    expected.push_back({IDOK, Kind::PushButton, u"OK"});
    expected.push_back({IDCANCEL, Kind::PushButton, kCancel});
    for (const CharacterClass& c : kCharacterClasses) {
        expected.push_back({-1, labelKind(c), controlsOf(c).frequencyLabel});
    }
    expectControls(editor, expected, IDC_FREQUENCY_ALL_ENG_SMA);
}

}  // namespace
}  // namespace zelmar::test

// The three templates as the dialog manager built them: controls in template order (which is the
// tab order), with their ids, kinds, texts and the styles that the user sees.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "option_steps.h"
#include "template_checks.h"

namespace zelmar::test {
namespace {

// Each value stands for one combination of window class, type value and style bits, worked out in
// asControl.
enum class Kind { PushButton, CheckBox, Edit, LeftText, RightText, Trackbar };

// One row of a template as a test writes it down; a row's place in the list is its expected place
// in the tab order.
struct Expected {
    int id;  // kNoId for the static texts
    Kind kind;
    std::u16string_view text;
    bool disabled = false;
};

// The bits that make each kind; whether it is disabled is a bit of its own.
ExpectedControl asControl(const Expected& e) {
    // Starts as a push button, so that case has nothing to change. Button types are numbers rather
    // than separate flags, which is why the type is kept apart from the style bits that must be
    // set.
    ExpectedControl control{e.id, L"Button", e.text, BS_PUSHBUTTON, WS_TABSTOP};
    // The cases that assign the whole of control replace its style and absent bits, so WS_DISABLED
    // may be added only after the switch.
    switch (e.kind) {
        case Kind::PushButton:
            break;
        case Kind::CheckBox:
            control.type = BS_AUTOCHECKBOX;
            break;
        case Kind::Edit:
            control = {e.id, L"Edit", e.text, 0, ES_AUTOHSCROLL | WS_TABSTOP};
            break;
        case Kind::LeftText:
            // The last value lists bits that must be clear: a label must not be a tab stop.
            control = {e.id, L"Static", e.text, SS_LEFT, 0, WS_TABSTOP};
            break;
        case Kind::RightText:
            control = {e.id, L"Static", e.text, SS_RIGHT, 0, WS_TABSTOP};
            break;
        case Kind::Trackbar:
            // TBS_HORZ is zero and cannot be tested as a bit, so a horizontal trackbar is
            // recognised by the absence of TBS_VERT.
            control = {e.id,    TRACKBAR_CLASSW, e.text, 0, TBS_AUTOTICKS | TBS_TOP | WS_TABSTOP,
                       TBS_VERT};
            break;
    }
    (e.disabled ? control.style : control.absent) |= WS_DISABLED;
    // WS_DISABLED is now in exactly one of the two sets, so a control that is wrongly enabled
    // fails as surely as one wrongly disabled.
    return control;
}

// The focus starts on the first tab stop, where the dialog manager puts it.
void expectOptionDialog(HWND dialog, const std::vector<Expected>& expected, int firstFocus) {
    std::vector<ExpectedControl> controls;
    for (const Expected& e : expected) {
        controls.push_back(asControl(e));
    }
    expectControls(dialog, controls);
    // The low word of the answer is the default button's id; without a default button the answer
    // is 0, which differs from IDOK.
    EXPECT_EQ(LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)), IDOK);
    EXPECT_EQ(GetDlgCtrlID(driver::focusedControl(dialog)), firstFocus);
    // GetWindowLongW returns a signed value and WS_POPUP is the top bit, hence the unsigned type
    // on both sides of the comparison.
    const auto style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
    // WS_CAPTION is two bits, so the masked value is compared whole; a nonzero test would pass
    // with one of them. Bits outside the mask are ignored.
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME),
              static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
}

constexpr std::u16string_view kCancel = u"ｷｬﾝｾﾙ";

// The Latin-letter rows' labels stand left-aligned, all others right-aligned.
Kind labelKind(const CharacterClass& c) {
    // A key such as HalEngSma gives LeftText, HalNum gives RightText.
    return c.key.find("Eng") != std::string_view::npos ? Kind::LeftText : Kind::RightText;
}

using OptionTemplates = OptionsTest;

TEST_F(OptionTemplates, DetailsDialog) {
    ASSERT_TRUE(startWithDetails());
    expectOptionDialog(
        details,
        {{IDC_EDIT_CHARACTERS, Kind::PushButton, u"文字の編集"},
         {IDC_EDIT_FREQUENCIES, Kind::PushButton, u"頻度の編集"},
         {IDC_FORM_SWITCH, Kind::CheckBox, u"「形式」に基づいてパスワードを生成する"},
         {kNoId, Kind::LeftText, u"（生成方法がランダムの場合のみ有効)"},
         {IDC_FORM_PATTERN, Kind::Edit, u"", true},
         {IDC_BATCH_SWITCH, Kind::CheckBox, u"パスワードを複数生成する"},
         {IDC_BATCH_COUNT, Kind::Edit, u"100", true},
         {kNoId, Kind::LeftText, u"個"},
         {kNoId, Kind::LeftText, u"（テキストファイルに書き出します）"},
         {IDC_EVERY_CLASS_SWITCH, Kind::CheckBox, u"各種類を1文字以上含める"},
         {IDOK, Kind::PushButton, u"OK"},
         {IDCANCEL, Kind::PushButton, kCancel}},
        IDC_EDIT_CHARACTERS);
}

TEST_F(OptionTemplates, CharsetEditor) {
    // The character keys are written with empty values so that the edits can be expected empty
    // below.
    ASSERT_TRUE(startWithEditor(
        openCharsetEditor,
        {.settings = "[Character]\r\nAllEngSma=\r\nAllEngBig=\r\nAllNum=\r\nAllSig=\r\n"
                     "AllKana=\r\nAllHira=\r\nHalEngSma=\r\nHalEngBig=\r\nHalNum=\r\n"
                     "HalSig=\r\nHalKana=\r\n"}));
    std::vector<Expected> expected;
    for (const CharacterClass& c : kCharacterClasses) {
        // A class that is not fixed adds neither label nor edit to the expected list.
        if (isFixedClass(c.order)) {
            expected.push_back({kNoId, labelKind(c), c.label});
            expected.push_back({controlsOf(c).editorFieldId, Kind::Edit, u""});
        }
    }
    expected.push_back({IDOK, Kind::PushButton, u"OK"});
    expected.push_back({IDCANCEL, Kind::PushButton, kCancel});
    expectOptionDialog(editor, expected, IDC_CHARSET_ALL_ENG_SMA);
}

TEST_F(OptionTemplates, FrequencyEditor) {
    ASSERT_TRUE(startWithEditor(openFrequencyEditor));
    std::vector<Expected> expected;
    for (const CharacterClass& c : kCharacterClasses) {
        expected.push_back({controlsOf(c).trackbarId, Kind::Trackbar, u"Slider1"});
    }
    expected.push_back({IDOK, Kind::PushButton, u"OK"});
    expected.push_back({IDCANCEL, Kind::PushButton, kCancel});
    // The labels need a second loop because this template puts them after the buttons, not beside
    // their trackbars.
    for (const CharacterClass& c : kCharacterClasses) {
        expected.push_back({kNoId, labelKind(c), frequencyLabelOf(c)});
    }
    expectOptionDialog(editor, expected, IDC_FREQUENCY_ALL_ENG_SMA);
}

}  // namespace
}  // namespace zelmar::test

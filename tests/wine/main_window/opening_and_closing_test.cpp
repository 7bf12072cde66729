// Opening without and with a settings file, and closing: the keys written and restored.
#include <array>
#include <cstdlib>

#include "main_window_checks.h"

namespace zelmar::test {
namespace {

using MainWindowOpening = driver::ProgramTest;
using MainWindowClosing = driver::ProgramTest;

// Both length fields and their spins. The tests check the four together because the method
// switches them as a group: enabled for random, disabled for rearrange.
constexpr std::array<int, 4> kLengthControls{IDC_LENGTH_FIRST, IDC_LENGTH_FIRST_SPIN,
                                             IDC_LENGTH_SECOND, IDC_LENGTH_SECOND_SPIN};

// Starts with no settings at all, so each value checked here is the program's own default: length
// 8 twice, the random method, no class chosen.
TEST_F(MainWindowOpening, WithoutSettingsFileShowsTheDefaults) {
    ASSERT_TRUE(start());
    const HWND window = program.window;

    EXPECT_EQ(driver::text(window), u"Zelmarquintos");
    EXPECT_TRUE(isCentred(window));
    EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"8");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_SECOND), u"8");
    EXPECT_TRUE(driver::isChecked(window, IDC_METHOD_RANDOM));
    EXPECT_FALSE(driver::isChecked(window, IDC_METHOD_REARRANGE));
    for (int id : kLengthControls) {
        EXPECT_TRUE(driver::isEnabled(window, id)) << id;
    }
    for (const CharacterClass& c : kCharacterClasses) {
        EXPECT_FALSE(driver::isChecked(window, controlsOf(c).buttonId)) << c.key;
        EXPECT_TRUE(driver::isEnabled(window, controlsOf(c).buttonId)) << c.key;
    }
    EXPECT_EQ(driver::text(window, IDC_FREE_TEXT), u"");
    // The free text field is enabled only with its class switched on, unlike the class buttons,
    // which stay enabled while unchecked.
    EXPECT_FALSE(driver::isEnabled(window, IDC_FREE_TEXT));
    EXPECT_EQ(driver::text(window, IDC_OUTPUT), u"");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The length fields are created in pixels at run time; they must land in the template's frame
// whatever the font's metrics.
TEST_F(MainWindowOpening, LengthFieldsSitInsideTheirGroupBoxEitherSideOfTheDash) {
    ASSERT_TRUE(start());
    const HWND window = program.window;
    RECT box{};
    RECT dash{};
    // The group box and the dash are found by their text among the window's direct children.
    // Reading rectangles in screen coordinates lets them be compared with those of the fields
    // below without conversion.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (driver::text(child) == u"文字数") {
            GetWindowRect(child, &box);
        } else if (driver::text(child) == u"―") {
            GetWindowRect(child, &dash);
        }
    }
    // Both rectangles start as zeros, so a label that was not found stops the test here instead of
    // giving meaningless comparisons further down.
    ASSERT_GT(box.right, box.left);
    ASSERT_GT(dash.right, dash.left);
    // Joins a field and its spin into one rectangle: left, top and bottom come from the field, the
    // right edge from the spin.
    const auto outer = [&](int editId, int spinId) {
        RECT edit{};
        RECT spin{};
        GetWindowRect(driver::control(window, editId), &edit);
        GetWindowRect(driver::control(window, spinId), &spin);
        // The spin control takes its place on the field's right edge, over its client edge.
        EXPECT_LE(std::abs(spin.left - edit.right), 4);
        return RECT{edit.left, edit.top, spin.right, edit.bottom};
    };
    const RECT first = outer(IDC_LENGTH_FIRST, IDC_LENGTH_FIRST_SPIN);
    const RECT second = outer(IDC_LENGTH_SECOND, IDC_LENGTH_SECOND_SPIN);
    // The frame comparisons are strict, so a field that merely touches the box's edge fails. The
    // two dash comparisons together require a vertical overlap, not an exact alignment.
    for (const RECT& field : {first, second}) {
        EXPECT_GT(field.left, box.left);
        EXPECT_LT(field.right, box.right);
        EXPECT_GT(field.top, box.top);
        EXPECT_LT(field.bottom, box.bottom);
        EXPECT_LT(field.top, dash.bottom);  // on the dash's line
        EXPECT_GT(field.bottom, dash.top);
    }
    EXPECT_LE(first.right, dash.left);
    EXPECT_GE(second.left, dash.right);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// One file covers both ends of the range and switch values other than 0 and 1.
TEST_F(MainWindowOpening, SpinControlsHoldStoredLengthsWithinOneToNinetyNine) {
    // 65636 = 0x10064: only the low 16 bits (100) count, and 100 is held at 99.
    ASSERT_TRUE(start({.settings = "[Setting]\r\nNumber1=0\r\nNumber2=65636\r\n"
                                   "Method=2\r\nHalNum=1\r\nAllSig=7\r\n"}));
    const HWND window = program.window;

    // A stored 0 is a number below the range and is raised to 1; it does not fall back to the
    // default 8, as an empty value does.
    EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"1");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_SECOND), u"99");
    EXPECT_TRUE(driver::isChecked(window, IDC_METHOD_REARRANGE));  // any Method but 1
    EXPECT_FALSE(driver::isChecked(window, IDC_METHOD_RANDOM));
    // Rearranging disables the length controls, but they still show the stored lengths, as the two
    // texts above prove.
    for (int id : kLengthControls) {
        EXPECT_FALSE(driver::isEnabled(window, id)) << id;
    }
    EXPECT_TRUE(driver::isChecked(window, IDC_CLASS_HAL_NUM));
    EXPECT_FALSE(driver::isChecked(window, IDC_CLASS_ALL_SIG));  // a switch is on only at 1
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// A round trip in one directory: the first session changes the form and closes, the file is
// compared, and a second session must show the same state. The inner block keeps the first
// session's window handle from being used after its program has ended.
TEST_F(MainWindowClosing, WritesItsKeysInOrderAndTheNextOpeningRestoresThem) {
    {
        ASSERT_TRUE(start());
        const HWND window = program.window;
        // The default 8 is cleared first, since it would take up one of the two digits. Of the
        // typed 1x50 the x is refused, 1 and 5 are taken, and the 0 is one digit too many, which
        // leaves 15.
        driver::setText(window, IDC_LENGTH_FIRST, u"");
        driver::typeText(driver::control(window, IDC_LENGTH_FIRST), u"1x50");  // two digits only
        driver::setText(window, IDC_LENGTH_SECOND, u"");
        driver::click(window, IDC_METHOD_REARRANGE);
        driver::click(window, IDC_CLASS_ALL_HIRA);
        driver::click(window, IDC_CLASS_HAL_NUM);
        // Switched on first, because the text field is disabled until then.
        driver::click(window, IDC_CLASS_FREE);
        driver::setText(window, IDC_FREE_TEXT, u"あいう xyz");
        driver::click(window, IDC_CLASS_FREE);  // off again: the text is saved all the same
        EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"15");
        EXPECT_EQ(driver::closeAndWait(program), 0u);
    }
    // The comparison is exact, so it fixes the order of the keys and also that closing adds no
    // others, such as Plural or Warning. The empty second length is saved as an empty value, and
    // rearranging as Method=0.
    EXPECT_EQ(driver::readSettings(dir),
              "[Setting]\r\n"
              "Number1=15\r\n"
              "Number2=\r\n"
              "Method=0\r\n"
              "AllEngSma=0\r\nAllEngBig=0\r\nAllNum=0\r\nAllSig=0\r\nAllKana=0\r\nAllHira=1\r\n"
              "HalEngSma=0\r\nHalEngBig=0\r\nHalNum=1\r\nHalSig=0\r\nHalKana=0\r\nFree=0\r\n"
              "Rule=0\r\n"
              "[Character]\r\n"
              "Free=あいう xyz\r\n");

    // No settings are passed this time, so the program reads the file that the first session left.
    ASSERT_TRUE(start());
    const HWND window = program.window;
    EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"15");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_SECOND), u"8");  // empty: the default
    EXPECT_TRUE(driver::isChecked(window, IDC_METHOD_REARRANGE));
    EXPECT_FALSE(driver::isEnabled(window, IDC_LENGTH_FIRST));
    for (const CharacterClass& c : kCharacterClasses) {
        // Only the two classes clicked once are on; the free class was clicked twice and is off
        // again.
        const bool stored = controlsOf(c).buttonId == IDC_CLASS_ALL_HIRA ||
                            controlsOf(c).buttonId == IDC_CLASS_HAL_NUM;
        EXPECT_EQ(driver::isChecked(window, controlsOf(c).buttonId), stored) << c.key;
    }
    EXPECT_EQ(driver::text(window, IDC_FREE_TEXT), u"あいう xyz");
    EXPECT_FALSE(driver::isEnabled(window, IDC_FREE_TEXT));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// Some names occur in two sections: HalNum under Frequency and Setting, Free as a switch under
// Setting and as text under Character. Closing must write to the right one.
TEST_F(MainWindowClosing, RewritesExistingKeysInPlaceAndKeepsOtherWritersKeys) {
    ASSERT_TRUE(start({.settings = "[Frequency]\r\nHalNum=5\r\n"
                                   "[Setting]\r\nPlural=0\r\nFree=1\r\nNumber1=12\r\n"
                                   "[Character]\r\nFree=abc\r\nForm=**\r\n"}));
    EXPECT_TRUE(driver::isEnabled(program.window, IDC_FREE_TEXT));
    EXPECT_EQ(driver::text(program.window, IDC_FREE_TEXT), u"abc");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    // Free and Number1 keep their places before the added keys. The missing keys follow at the end
    // of their section in the usual writing order, with Free left out there because it already
    // exists. Frequency, Plural and Form come through unchanged.
    EXPECT_EQ(driver::readSettings(dir),
              "[Frequency]\r\nHalNum=5\r\n"
              "[Setting]\r\nPlural=0\r\nFree=1\r\nNumber1=12\r\n"
              "Number2=8\r\nMethod=1\r\n"
              "AllEngSma=0\r\nAllEngBig=0\r\nAllNum=0\r\nAllSig=0\r\nAllKana=0\r\nAllHira=0\r\n"
              "HalEngSma=0\r\nHalEngBig=0\r\nHalNum=0\r\nHalSig=0\r\nHalKana=0\r\nRule=0\r\n"
              "[Character]\r\nFree=abc\r\nForm=**\r\n");
}

}  // namespace
}  // namespace zelmar::test

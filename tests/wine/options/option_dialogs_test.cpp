// What the three option dialogs have in common: they open centred and owned by their opener, and
// cancel, Escape and the close box end them without writing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "option_steps.h"

namespace zelmar::test {
namespace {

// Every dialog is crossed with every way of leaving it without OK. For each pair the fixture opens
// the dialog in a started program, change() alters its controls, and the dialog is then ended in
// the given way. The settings file, absent at the start, has to be absent still. The values of
// both enums also index the name arrays below.
enum class Dialog { Details, Charset, Frequency };
enum class Way { CancelButton, EscapeKey, CloseBox };

void PrintTo(Dialog which, std::ostream* out) {
    // Indexed by the enum's value, so the names have to stay in the order of the enumerators, and
    // a new enumerator needs a name here.
    static constexpr std::array<const char*, 3> kNames{"Details", "Charset", "Frequency"};
    *out << kNames[static_cast<std::size_t>(which)];
}

void PrintTo(Way way, std::ostream* out) {
    static constexpr std::array<const char*, 3> kNames{"Cancel", "Escape", "CloseBox"};
    *out << kNames[static_cast<std::size_t>(way)];
}

// A change to every kind of control the dialog has, so that a write would show.
void change(HWND dialog, Dialog which) {
    // The new values are ones that OK would accept, so a dialog that wrongly saved would leave a
    // file and not stop at a refusal.
    switch (which) {
        case Dialog::Details:
            driver::click(dialog, IDC_FORM_SWITCH);
            driver::click(dialog, IDC_BATCH_SWITCH);
            driver::setText(dialog, IDC_FORM_PATTERN, u"***");
            break;
        case Dialog::Charset:
            for (const CharacterClass& c : kCharacterClasses) {
                // Free has no text field in this editor.
                if (isFixedClass(c.order)) {
                    driver::setText(dialog, controlsOf(c).editorFieldId, u"x");
                }
            }
            break;
        case Dialog::Frequency:
            for (const CharacterClass& c : kCharacterClasses) {
                // 1 differs from the default position 3 and is within the range of 1 to 5.
                driver::setTrackbarPosition(driver::control(dialog, controlsOf(c).trackbarId), 1);
            }
            break;
    }
}

class OptionDialogs : public OptionsTest,
                      public ::testing::WithParamInterface<std::tuple<Dialog, Way>> {
protected:
    // The dialog under test, opened in a started program; nullptr when a step failed.
    HWND startWith(Dialog which) {
        // An editor is reached through the details dialog, so for those two cases both windows are
        // open afterwards.
        switch (which) {
            case Dialog::Details:
                return startWithDetails() ? details : nullptr;
            case Dialog::Charset:
                return startWithEditor(openCharsetEditor) ? editor : nullptr;
            case Dialog::Frequency:
                return startWithEditor(openFrequencyEditor) ? editor : nullptr;
        }
        return nullptr;
    }
};

TEST_P(OptionDialogs, OpenCentredAndEndWithoutWritingUnlessConfirmed) {
    const auto [which, way] = GetParam();
    const HWND dialog = startWith(which);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(isCentred(dialog));
    // This holds for the editors too: the details dialog beneath them keeps the main window
    // disabled.
    EXPECT_FALSE(IsWindowEnabled(program.window));

    change(dialog, which);
    switch (way) {
        case Way::CancelButton:
            driver::clickPosted(dialog, IDCANCEL);
            break;
        case Way::EscapeKey:
            driver::pressEscape(dialog, IDOK);
            break;
        case Way::CloseBox:
            driver::closeWindow(dialog);
            break;
    }
    ASSERT_TRUE(driver::waitUntilGone(dialog));
    // Ending an editor must return to a usable details dialog. When the details dialog is itself
    // under test its window is gone, so there is nothing to check.
    if (which != Dialog::Details) {
        EXPECT_TRUE(IsWindowVisible(details));
        EXPECT_TRUE(IsWindowEnabled(details));
    }
    EXPECT_EQ(settingsText(dir), "(absent)");
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Dialog, Way>>& param) {
    // PrintToString picks up the PrintTo overloads above, which gives names such as CharsetEscape.
    return ::testing::PrintToString(std::get<0>(param.param)) +
           ::testing::PrintToString(std::get<1>(param.param));
}

// Three dialogs by three ways make nine tests.
INSTANTIATE_TEST_SUITE_P(
    AllWays, OptionDialogs,
    ::testing::Combine(::testing::Values(Dialog::Details, Dialog::Charset, Dialog::Frequency),
                       ::testing::Values(Way::CancelButton, Way::EscapeKey, Way::CloseBox)),
    caseName);

}  // namespace
}  // namespace zelmar::test

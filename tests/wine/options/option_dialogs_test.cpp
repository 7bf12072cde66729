// What the three option dialogs have in common: they open centred and owned by their opener, and
// cancel, Escape and the close box end them without writing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "option_steps.h"

namespace zelmar::test {
namespace {

enum class Dialog { Details, Charset, Frequency };
enum class Way { CancelButton, EscapeKey, CloseBox };

void PrintTo(Dialog which, std::ostream* out) {
    static constexpr std::array<const char*, 3> kNames{"Details", "Charset", "Frequency"};
    *out << kNames[static_cast<std::size_t>(which)];
}

void PrintTo(Way way, std::ostream* out) {
    static constexpr std::array<const char*, 3> kNames{"Cancel", "Escape", "CloseBox"};
    *out << kNames[static_cast<std::size_t>(way)];
}

struct Opened {
    HWND details = nullptr;
    HWND dialog = nullptr;  // the one under test
};

Opened open(const driver::Program& program, Dialog which) {
    Opened opened;
    opened.details = openDetails(program);
    opened.dialog = opened.details;
    if (opened.details != nullptr && which == Dialog::Charset) {
        opened.dialog = openCharsetEditor(opened.details);
    } else if (opened.details != nullptr && which == Dialog::Frequency) {
        opened.dialog = openFrequencyEditor(opened.details);
    }
    return opened;
}

// A change to every kind of control the dialog has, so that a write would show.
void change(HWND dialog, Dialog which) {
    switch (which) {
        case Dialog::Details:
            driver::click(dialog, IDC_FORM_SWITCH);
            driver::click(dialog, IDC_BATCH_SWITCH);
            driver::setText(dialog, IDC_FORM_PATTERN, u"***");
            break;
        case Dialog::Charset:
            for (const CharacterClass& c : kCharacterClasses) {
                if (isFixedClass(c.order)) {
                    driver::setText(dialog, controlsOf(c).editorFieldId, u"x");
                }
            }
            break;
        case Dialog::Frequency:
            for (const CharacterClass& c : kCharacterClasses) {
                driver::setTrackbarPosition(driver::control(dialog, controlsOf(c).trackbarId), 1);
            }
            break;
    }
}

class OptionDialogs : public ::testing::TestWithParam<std::tuple<Dialog, Way>> {};

TEST_P(OptionDialogs, OpenCentredAndEndWithoutWritingUnlessConfirmed) {
    const auto [which, way] = GetParam();
    const auto dir = driver::freshWorkDir();
    driver::Program program = driver::launch(dir);
    ASSERT_TRUE(program);
    const Opened opened = open(program, which);
    ASSERT_TRUE(opened.dialog);
    EXPECT_TRUE(isCentred(opened.dialog));
    EXPECT_FALSE(IsWindowEnabled(program.window));

    change(opened.dialog, which);
    switch (way) {
        case Way::CancelButton:
            driver::clickPosted(opened.dialog, IDCANCEL);
            break;
        case Way::EscapeKey:
            driver::pressEscape(opened.dialog, IDOK);
            break;
        case Way::CloseBox:
            driver::closeWindow(opened.dialog);
            break;
    }
    ASSERT_TRUE(driver::waitUntilGone(opened.dialog));
    if (which != Dialog::Details) {
        EXPECT_TRUE(IsWindowVisible(opened.details));
        EXPECT_TRUE(IsWindowEnabled(opened.details));
    }
    EXPECT_EQ(settingsText(dir), "(absent)");
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Dialog, Way>>& param) {
    return ::testing::PrintToString(std::get<0>(param.param)) +
           ::testing::PrintToString(std::get<1>(param.param));
}

INSTANTIATE_TEST_SUITE_P(
    AllWays, OptionDialogs,
    ::testing::Combine(::testing::Values(Dialog::Details, Dialog::Charset, Dialog::Frequency),
                       ::testing::Values(Way::CancelButton, Way::EscapeKey, Way::CloseBox)),
    caseName);

}  // namespace
}  // namespace zelmar::test

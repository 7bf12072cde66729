// The main window's strength follows each option dialog's OK at once, the details dialog still
// open behind an editor.
#include "option_steps.h"
#include "strength_checks.h"

namespace zelmar::test {
namespace {

using StrengthAfterOptions = driver::ProgramTest;

TEST_F(StrengthAfterOptions, FollowsEachDialogsOk) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nHalNum=1\r\nHalEngBig=1\r\nNumber1=6\r\n"
                                   "Number2=10\r\n"}));
    const HWND window = program.window;
    // The request mirrors what the program should be using. Each step below changes a dialog,
    // confirms it, makes the same change here and compares again, so changes add up and a step
    // that lost an earlier one would show.
    GenerationRequest request = requestOf({"HalNum", "HalEngBig"}, 6, 10);
    EXPECT_TRUE(showsStrengthOf(window, request));

    HWND details = openDetails(program);
    ASSERT_TRUE(details);
    HWND editor = openFrequencyEditor(details);
    ASSERT_TRUE(editor);
    driver::setTrackbarPosition(driver::control(editor, IDC_FREQUENCY_HAL_NUM), 5);
    ASSERT_TRUE(confirm(editor));
    request.classFrequencies[classIndexOfKey("HalNum")] = 5;
    EXPECT_TRUE(showsStrengthOf(window, request));

    // The details dialog is still the one opened above; only the editor in front of it has
    // changed.
    editor = openCharsetEditor(details);
    ASSERT_TRUE(editor);
    driver::setText(editor, IDC_CHARSET_HAL_NUM, u"0123");
    ASSERT_TRUE(confirm(editor));
    request.classCharacters[classIndexOfKey("HalNum")] = u"0123";
    EXPECT_TRUE(showsStrengthOf(window, request));

    driver::click(details, IDC_EVERY_CLASS_SWITCH);
    // This OK belongs to the details dialog itself and ends it, which is why the next step opens
    // it anew.
    ASSERT_TRUE(confirm(details));
    request.everyClass = true;
    EXPECT_TRUE(showsStrengthOf(window, request));

    // The form's length, while the fields keep what they show.
    details = openDetails(program);
    ASSERT_TRUE(details);
    driver::click(details, IDC_FORM_SWITCH);
    driver::setText(details, IDC_FORM_PATTERN, u"ID-****-**");
    ASSERT_TRUE(confirm(details));
    // The pattern has ten characters, six of them '*'. From here the length comes from it and no
    // longer from the range of 6 to 10, which the two fields must still show.
    request.formEnabled = true;
    request.formPattern = u"ID-****-**";
    EXPECT_TRUE(showsStrengthOf(window, request));
    EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"6");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_SECOND), u"10");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test

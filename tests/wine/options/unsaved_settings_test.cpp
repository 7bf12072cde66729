// A settings file that cannot be written (here a directory in its place): the program opens with
// the defaults, and every operation that writes tells the user once that it could not save.
#include <gtest/gtest.h>

#include "option_steps.h"

namespace zelmar::test {
namespace {

constexpr std::u16string_view kNotSaved = u"「Zelmarquintos.ini」に設定を保存できませんでした";

// The program starts where a directory takes the settings file's place.
class UnsavedSettings : public OptionsTest {
protected:
    void SetUp() override { std::filesystem::create_directory(dir / driver::kSettingsFile); }
};

// The one message, owned by owner; answered.
void expectNotSavedBox(HWND owner) {
    HWND box = driver::waitForOwnedDialog(owner);
    ASSERT_TRUE(box);
    expectWarningBox(box, kErrorCaption, kNotSaved);
    ASSERT_TRUE(driver::answer(box, IDOK));
}

TEST_F(UnsavedSettings, OpeningGivesTheDefaultsWithoutAMessage) {
    ASSERT_TRUE(start());
    EXPECT_TRUE(driver::handledWithoutOwnedDialog(program.window));
    EXPECT_EQ(driver::text(program.window, IDC_LENGTH_FIRST), u"8");
    EXPECT_TRUE(driver::isChecked(program.window, IDC_METHOD_RANDOM));
    details = openDetails(program);
    ASSERT_TRUE(details);
    EXPECT_FALSE(driver::isChecked(details, IDC_FORM_SWITCH));
    EXPECT_EQ(driver::text(details, IDC_FORM_PATTERN), u"");
    driver::clickPosted(details, IDCANCEL);
    ASSERT_TRUE(driver::waitUntilGone(details));
    driver::closeWindow(program.window);
    expectNotSavedBox(program.window);
    EXPECT_EQ(driver::waitForExit(program), 0u);
}

// OK of each option dialog reports the failure once and leaves the dialog open, so that nothing
// typed is lost; Cancel still closes it.
TEST_F(UnsavedSettings, OkOfEveryOptionDialogReportsAndStaysOpen) {
    ASSERT_TRUE(startWithDetails());
    for (EditorOpener openEditor : {openCharsetEditor, openFrequencyEditor}) {
        editor = openEditor(details);
        ASSERT_TRUE(editor);
        driver::clickPosted(editor, IDOK);
        expectNotSavedBox(editor);
        EXPECT_TRUE(IsWindowVisible(editor));
        EXPECT_TRUE(driver::settle(editor));
        driver::clickPosted(editor, IDCANCEL);
        ASSERT_TRUE(driver::waitUntilGone(editor));
    }
    driver::click(details, IDC_FORM_SWITCH);
    driver::setText(details, IDC_FORM_PATTERN, u"**あ");
    driver::clickPosted(details, IDOK);
    expectNotSavedBox(details);
    EXPECT_TRUE(IsWindowVisible(details));
    EXPECT_EQ(driver::toUtf8(driver::text(details, IDC_FORM_PATTERN)), "**あ");
    driver::clickPosted(details, IDCANCEL);
    ASSERT_TRUE(driver::waitUntilGone(details));
    driver::closeWindow(program.window);
    expectNotSavedBox(program.window);
    EXPECT_EQ(driver::waitForExit(program), 0u);
}

}  // namespace
}  // namespace zelmar::test

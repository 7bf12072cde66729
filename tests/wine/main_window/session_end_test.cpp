// The end of the Windows session with the window open (log-off, shutdown): the choices are saved
// as closing saves them.
#include "main_window_checks.h"

namespace zelmar::test {
namespace {

using SessionEnd = driver::ProgramTest;

// The test compares the whole text, so section order, key order and line ends all count. Number2,
// HalNum and the Free text come from makeChoices; the other values are what a start without a
// settings file leaves.
constexpr char kClosingKeys[] =
    "[Setting]\r\n"
    "Number1=8\r\nNumber2=12\r\nMethod=1\r\n"
    "AllEngSma=0\r\nAllEngBig=0\r\nAllNum=0\r\nAllSig=0\r\nAllKana=0\r\nAllHira=0\r\n"
    "HalEngSma=0\r\nHalEngBig=0\r\nHalNum=1\r\nHalSig=0\r\nHalKana=0\r\nFree=0\r\nRule=0\r\n"
    "[Character]\r\nFree=かな\r\n";

// Each step shows up in kClosingKeys, as Number2=12, HalNum=1 and the Free text, so the two must
// change together. The Free class itself stays unchecked (Free=0), yet its text is still saved.
void makeChoices(HWND window) {
    driver::setText(window, IDC_LENGTH_SECOND, u"12");
    driver::click(window, IDC_CLASS_HAL_NUM);
    driver::setText(window, IDC_FREE_TEXT, u"かな");
}

// Empty when no answer came, which keeps a timeout apart from an answer of 0. ASSERT_TRUE on the
// result therefore asks only whether the window answered, not what it answered.
std::optional<LRESULT> sendWithin5s(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result) ==
        0) {
        return std::nullopt;
    }
    return static_cast<LRESULT>(result);
}

TEST_F(SessionEnd, AgreesToEndAndSavesWhatClosingSavesOnce) {
    ASSERT_TRUE(start());
    makeChoices(program.window);
    EXPECT_EQ(sendWithin5s(program.window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    EXPECT_FALSE(driver::readSettingsBytes(dir));  // asking is not ending
    // The call returns once the window has handled the message, so the file can be read straight
    // away.
    ASSERT_TRUE(sendWithin5s(program.window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF));
    EXPECT_EQ(driver::readSettings(dir), kClosingKeys);

    // Nothing is written twice, even when the window is closed after all.
    ASSERT_TRUE(std::filesystem::remove(dir / driver::kSettingsFile));
    // With the file deleted, a second save would show as the file coming back.
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    EXPECT_FALSE(driver::readSettingsBytes(dir));
}

TEST_F(SessionEnd, ASessionThatGoesOnSavesNothing) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(sendWithin5s(program.window, WM_ENDSESSION, FALSE, 0));
    EXPECT_FALSE(driver::readSettingsBytes(dir));
    // The choices are made after the FALSE message, so the close must still save them: a session
    // that goes on must not use up the one save.
    makeChoices(program.window);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    EXPECT_EQ(driver::readSettings(dir), kClosingKeys);
}

TEST_F(SessionEnd, ASettingsFileThatCannotBeWrittenIsReported) {
    // A directory under the settings file's name keeps the file from being written.
    std::filesystem::create_directory(dir / driver::kSettingsFile);
    ASSERT_TRUE(start());
    // Posted, not sent: the message box opens while the message is being handled, and a sent
    // message would not return until the box was answered.
    PostMessageW(program.window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    HWND box = driver::waitForOwnedDialog(program.window);
    ASSERT_TRUE(box);
    expectWarningBox(box, kErrorCaption, u"「Zelmarquintos.ini」に設定を保存できませんでした");
    ASSERT_TRUE(driver::answer(box, IDOK));
    driver::closeWindow(program.window);  // saved once already: no second message
    EXPECT_EQ(driver::waitForExit(program), 0u);
}

}  // namespace
}  // namespace zelmar::test

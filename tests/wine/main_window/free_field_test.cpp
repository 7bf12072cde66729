// The free field takes only what the settings file, in code page 932, can hold: a typed character
// without a form is refused and dropped from a paste, whose rest is kept, with a balloon tip.
#include "clipboard_checks.h"
#include "main_window_checks.h"

namespace zelmar::test {
namespace {

constexpr char16_t kBalloonText[] = u"「Zelmarquintos.ini」に保存できない文字は入力できません";

bool hideBalloon(const driver::Program& program, HWND field) {
    driver::send(field, EM_HIDEBALLOONTIP);
    return driver::waitUntil([&] { return balloonTips(program.processId).empty(); },
                             "the balloon tip to go");
}

using MainWindowFreeField = driver::ProgramTest;

TEST_F(MainWindowFreeField, RefusesWhatTheSettingsFileCannotHoldWithABalloon) {
    const ClipboardTurn turn;
    ASSERT_TRUE(turn);
    ASSERT_TRUE(start({.settings = "[Setting]\r\nFree=1\r\n"}));
    const HWND field = driver::control(program.window, IDC_FREE_TEXT);

    // What the file holds passes without a balloon.
    ASSERT_TRUE(putClipboardText(u"1ｱあ2"));
    driver::send(field, WM_PASTE);
    EXPECT_EQ(driver::text(field), u"1ｱあ2");
    EXPECT_TRUE(balloonTips(program.processId).empty());

    // Pasted between 1 and ｱ: the rest is kept, and the caret stays after it.
    driver::send(field, EM_SETSEL, 1, 1);
    ASSERT_TRUE(putClipboardText(u"aä€b\U0001F600～〜c"));
    driver::send(field, WM_PASTE);
    EXPECT_EQ(driver::toUtf8(driver::text(field)), "1ab～cｱあ2");
    EXPECT_TRUE(waitForBalloon(program.processId, kBalloonText));
    ASSERT_TRUE(hideBalloon(program, field));

    ASSERT_TRUE(driver::typeText(field, u"xéy"));
    EXPECT_EQ(driver::toUtf8(driver::text(field)), "1ab～cxyｱあ2");
    EXPECT_TRUE(waitForBalloon(program.processId, kBalloonText));

    EXPECT_EQ(driver::closeAndWait(program), 0u);
    const std::string settings = driver::readSettings(dir).value_or("");
    EXPECT_NE(settings.find("[Character]\r\nFree=1ab～cxyｱあ2\r\n"), std::string::npos) << settings;
}

}  // namespace
}  // namespace zelmar::test

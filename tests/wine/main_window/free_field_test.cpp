// The free field takes only what the settings file, in code page 932, can hold and a password may
// hold: a typed character without a form, or one that cannot be seen or typed, is refused and
// dropped from a paste, whose rest is kept, with a balloon tip; so is what goes past 50
// characters. Spaces alone are refused at the
// generate command, and a stored text with a control character at the start.
#include "clipboard_checks.h"
#include "main_window_checks.h"

namespace zelmar::test {
namespace {

constexpr char16_t kBalloonText[] = u"「Zelmarquintos.ini」に保存できない文字は入力できません";
constexpr char16_t kUnseenBalloonText[] = u"見えない文字や制御文字は入力できません";
constexpr char16_t kTooLongBalloonText[] = u"50文字までしか入力できません";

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

TEST_F(MainWindowFreeField, RefusesWhatCannotBeSeenOrTypedWithABalloon) {
    const ClipboardTurn turn;
    ASSERT_TRUE(turn);
    ASSERT_TRUE(start({.settings = "[Setting]\r\nFree=1\r\n"}));
    const HWND field = driver::control(program.window, IDC_FREE_TEXT);

    // A tab and DEL have code page 932 forms, a zero-width space and a bidirectional override
    // have none: each is dropped, and the balloon names what cannot be seen.
    ASSERT_TRUE(putClipboardText(u"a\tb\x7f\u200bc\u202ed"));
    driver::send(field, WM_PASTE);
    EXPECT_EQ(driver::text(field), u"abcd");
    EXPECT_TRUE(waitForBalloon(program.processId, kUnseenBalloonText));
    ASSERT_TRUE(hideBalloon(program, field));

    // DEL as Ctrl+Backspace types it; the next refusal of the other kind says its own text.
    ASSERT_TRUE(driver::typeText(field, u"\x7f"));
    EXPECT_EQ(driver::text(field), u"abcd");
    EXPECT_TRUE(waitForBalloon(program.processId, kUnseenBalloonText));
    ASSERT_TRUE(hideBalloon(program, field));
    ASSERT_TRUE(driver::typeText(field, u"€"));
    EXPECT_TRUE(waitForBalloon(program.processId, kBalloonText));
    EXPECT_EQ(driver::text(field), u"abcd");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(MainWindowFreeField, RefusesTheFiftyFirstCharacterTypedOrPastedWithABalloon) {
    const ClipboardTurn turn;
    ASSERT_TRUE(turn);
    ASSERT_TRUE(start({.settings = "[Setting]\r\nFree=1\r\n"}));
    const HWND field = driver::control(program.window, IDC_FREE_TEXT);

    // The 50th is typed, the 51st refused.
    const std::u16string fortyNine(49, u'ア');
    driver::setText(field, fortyNine);
    driver::send(field, EM_SETSEL, 49, 49);
    ASSERT_TRUE(driver::typeText(field, u"xy"));
    EXPECT_EQ(driver::text(field), fortyNine + u"x");
    EXPECT_TRUE(waitForBalloon(program.processId, kTooLongBalloonText));
    ASSERT_TRUE(hideBalloon(program, field));

    // At the limit a typed character may still replace a selected one.
    driver::send(field, EM_SETSEL, 0, 1);
    ASSERT_TRUE(driver::typeText(field, u"z"));
    EXPECT_EQ(driver::text(field), u"z" + std::u16string(48, u'ア') + u"x");
    EXPECT_TRUE(balloonTips(program.processId).empty());

    // A paste keeps what fits, from its start, and the text around it; a refused character
    // is dropped before the rest is counted, and its own balloon comes first.
    const std::u16string fortyFive(45, u'イ');
    driver::setText(field, fortyFive);
    driver::send(field, EM_SETSEL, 2, 2);
    ASSERT_TRUE(putClipboardText(u"0123456789"));
    driver::send(field, WM_PASTE);
    EXPECT_EQ(driver::text(field), u"イイ01234" + std::u16string(43, u'イ'));
    EXPECT_TRUE(waitForBalloon(program.processId, kTooLongBalloonText));
    ASSERT_TRUE(hideBalloon(program, field));

    driver::setText(field, fortyFive);
    driver::send(field, EM_SETSEL, 45, 45);
    ASSERT_TRUE(putClipboardText(u"ab€cde"));
    driver::send(field, WM_PASTE);
    EXPECT_EQ(driver::text(field), fortyFive + u"abcde");
    EXPECT_TRUE(waitForBalloon(program.processId, kBalloonText));
    ASSERT_TRUE(hideBalloon(program, field));
    ASSERT_TRUE(putClipboardText(u"f"));
    driver::send(field, WM_PASTE);
    EXPECT_EQ(driver::text(field), fortyFive + u"abcde");
    EXPECT_TRUE(waitForBalloon(program.processId, kTooLongBalloonText));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// A free text of spaces only would make passwords that look empty where it is drawn.
TEST_F(MainWindowFreeField, SpacesOnlyAreRefusedAtTheGenerateCommand) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nFree=1\r\n"}));
    const HWND window = program.window;
    driver::setText(window, IDC_FREE_TEXT, u" \u3000 ");
    ASSERT_TRUE(generateExpectingWarning(
        window, kErrorCaption, u"フリースペースに入力された文字が空白だけになっています"));
    ASSERT_TRUE(driver::settle(window));
    EXPECT_EQ(driver::text(window, IDC_OUTPUT), u"");

    driver::setText(window, IDC_FREE_TEXT, u" a ");  // spaces among others are kept
    generate(window);
    EXPECT_EQ(driver::text(window, IDC_OUTPUT).find_first_not_of(u" a"), std::u16string::npos);
    EXPECT_FALSE(driver::text(window, IDC_OUTPUT).empty());
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// ESC and BEL in the file would reach the batch file: the window names both keys once as it
// opens, shows and saves the defaults.
TEST_F(MainWindowFreeField, AStoredTextWithAControlCharacterIsNamedAndReplaced) {
    ASSERT_TRUE(start({.waitForWindow = false,
                       .settings = "[Setting]\r\nFree=1\r\nHalNum=1\r\n[Character]\r\n"
                                   "HalNum=12\x1b[2J\r\nFree=a\x07"
                                   "b\r\n"}));
    const HWND box = driver::waitForOwnedDialog(program.window);
    ASSERT_NE(box, nullptr);
    expectWarningBox(box, kErrorCaption,
                     u"「Zelmarquintos.ini」の [Character] HalNum、[Character] Free に見えない文字"
                     u"や制御文字が含まれているため、既定の値を使います");
    ASSERT_TRUE(driver::answer(box, IDOK));
    ASSERT_NE(driver::waitForMainWindow(program), nullptr);
    const HWND window = program.window;
    EXPECT_EQ(driver::text(window, IDC_FREE_TEXT), u"");
    driver::click(window, IDC_CLASS_FREE);  // the default digits alone
    driver::setText(window, IDC_LENGTH_FIRST, u"40");
    driver::setText(window, IDC_LENGTH_SECOND, u"40");
    generate(window);
    const std::u16string shown = driver::text(window, IDC_OUTPUT);
    EXPECT_EQ(shown.size(), 40u);
    EXPECT_EQ(shown.find_first_not_of(u"0123456789"), std::u16string::npos)
        << driver::toUtf8(shown);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    const std::string settings = driver::readSettings(dir).value_or("");
    EXPECT_NE(settings.find("Free=\r\n"), std::string::npos) << settings;
}

}  // namespace
}  // namespace zelmar::test

// Single generation from the main window: the request gathered from the controls and the
// settings file, the engine's corrections and messages as the user sees them, and the title.
#include <filesystem>
#include <set>

#include "main_window_checks.h"

namespace zelmar::test {
namespace {

using MainWindowGeneration = driver::ProgramTest;

TEST_F(MainWindowGeneration, EachClassAloneGivesOnlyItsCharacters) {
    ASSERT_TRUE(start());
    const HWND window = program.window;
    driver::setText(window, IDC_LENGTH_FIRST, u"30");
    driver::setText(window, IDC_LENGTH_SECOND, u"30");
    driver::setText(window, IDC_FREE_TEXT, u"ab");

    for (const CharacterClass& c : kCharacterClasses) {
        SCOPED_TRACE(std::string(c.key));
        const std::u16string_view characters = isFixedClass(c.order) ? c.defaultCharacters : u"ab";
        driver::click(window, controlsOf(c).buttonId);
        std::set<char16_t> seen;
        for (int i = 0; i < 3; ++i) {
            generate(window);
            const std::u16string shown = password(window);
            EXPECT_EQ(shown.size(), 30u);
            EXPECT_TRUE(onlyFrom(shown, characters));
            seen.insert(shown.begin(), shown.end());
        }
        // 90 picks from at least two characters cannot all be the same one.
        EXPECT_GT(seen.size(), 1u);
        driver::click(window, controlsOf(c).buttonId);
    }
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(MainWindowGeneration, StoredClassCharactersAndMixedClassesAreUsed) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nHalNum=1\r\nAllHira=1\r\n"
                                   "Number1=12\r\nNumber2=4\r\n"
                                   "[Character]\r\nAllHira=ゐゑ\r\nHalNum=7\r\n"}));
    const HWND window = program.window;
    std::set<std::size_t> lengths;
    std::set<char16_t> seen;
    for (int i = 0; i < 40; ++i) {
        generate(window);
        const std::u16string shown = password(window);
        lengths.insert(shown.size());
        EXPECT_TRUE(onlyFrom(shown, u"ゐゑ7"));
        seen.insert(shown.begin(), shown.end());
    }
    EXPECT_EQ(*lengths.begin() >= 4 && *lengths.rbegin() <= 12, true);
    EXPECT_GT(lengths.size(), 3u);
    EXPECT_EQ(seen, (std::set<char16_t>{u'ゐ', u'ゑ', u'7'}));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// A seed from the clock in seconds would give two copies started together the same passwords.
TEST_F(MainWindowGeneration, TwoCopiesStartedTogetherGiveDifferentPasswords) {
    std::filesystem::create_directories(dir / "first");
    std::filesystem::create_directories(dir / "second");
    constexpr std::string_view kSettings =
        "[Setting]\r\nHalEngSma=1\r\nNumber1=30\r\nNumber2=30\r\n";
    driver::Program first = driver::launch(dir / "first", {.settings = kSettings});
    driver::Program second = driver::launch(dir / "second", {.settings = kSettings});
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    generate(first.window);
    generate(second.window);
    EXPECT_EQ(password(first.window).size(), 30u);
    EXPECT_NE(password(first.window), password(second.window));
    EXPECT_EQ(driver::closeAndWait(first), 0u);
    EXPECT_EQ(driver::closeAndWait(second), 0u);
}

TEST_F(MainWindowGeneration, NoClassCheckedEmptiesTheOutputField) {
    ASSERT_TRUE(start());
    driver::setText(program.window, IDC_OUTPUT, u"old");
    generate(program.window);
    EXPECT_EQ(password(program.window), u"");
    EXPECT_TRUE(isTimedTitle(driver::text(program.window)));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(MainWindowGeneration, OutOfRangeLengthsAreCorrectedToNinetyNineAndOne) {
    ASSERT_TRUE(start());
    const HWND window = program.window;
    driver::click(window, IDC_CLASS_HAL_SIG);
    driver::setText(window, IDC_LENGTH_FIRST, u"150");
    driver::setText(window, IDC_LENGTH_SECOND, u"0");
    generate(window);
    EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"99");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_SECOND), u"1");
    const std::u16string shown = password(window);
    EXPECT_GE(shown.size(), 1u);
    EXPECT_LE(shown.size(), 99u);
    EXPECT_TRUE(onlyFrom(shown, defaultCharacters("HalSig")));
    EXPECT_TRUE(driver::handledWithoutOwnedDialog(window));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(MainWindowGeneration, FreeTextOverFiftyCharactersIsRefusedWithoutOtherEffect) {
    ASSERT_TRUE(start());
    const HWND window = program.window;
    driver::click(window, IDC_CLASS_FREE);
    const std::u16string fifty(50, u'ア');
    driver::setText(window, IDC_FREE_TEXT, fifty);
    generate(window);  // exactly 50 pass
    EXPECT_EQ(password(window), u"アアアアアアアア");

    driver::setText(window, IDC_FREE_TEXT, fifty + u"イ");
    driver::setText(window, IDC_LENGTH_FIRST, u"150");
    ASSERT_TRUE(generateExpectingWarning(window, kErrorCaption,
                                         u"フリースペースに入力された文字が50字を超えています"));
    ASSERT_TRUE(driver::settle(window));

    EXPECT_EQ(password(window), u"アアアアアアアア");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"150");
    EXPECT_TRUE(isTimedTitle(driver::text(window)));  // updated after the message too
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(MainWindowGeneration, FormFromTheSettingsFileCorrectsTheLengthsWithAConfirmation) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nForm=1\r\nHalNum=1\r\n"
                                   "[Character]\r\nForm=あ**z\r\n"}));
    const HWND window = program.window;
    ASSERT_TRUE(generateExpectingWarning(
        window, u"確認", u"「形式」が指定されているため、自動的に適した文字数に修正します"));

    const auto shown = driver::waitForText(
        driver::control(window, IDC_OUTPUT),
        [](std::u16string_view text) { return text.size() == 4; }, "a 4-character password");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->front(), u'あ');
    EXPECT_EQ(shown->back(), u'z');
    EXPECT_TRUE(onlyFrom(std::u16string_view(*shown).substr(1, 2), u"0123456789"));
    EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"4");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_SECOND), u"4");

    generate(window);  // the lengths now fit: no second message
    EXPECT_TRUE(driver::handledWithoutOwnedDialog(window));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test

// Single generation from the main window: the request gathered from the controls and the
// settings file, the engine's corrections and messages as the user sees them, and the title.
#include <filesystem>
#include <set>

#include "main_window_checks.h"

namespace zelmar::test {
namespace {

using MainWindowGeneration = driver::ProgramTest;

// Each class is checked alone by clicking its button, drawn from, and clicked again. Skipping the
// second click would leave it checked in the next round, whose passwords would then mix two
// classes and fail the onlyFrom check.
TEST_F(MainWindowGeneration, EachClassAloneGivesOnlyItsCharacters) {
    ASSERT_TRUE(start());
    const HWND window = program.window;
    driver::setText(window, IDC_LENGTH_FIRST, u"30");
    driver::setText(window, IDC_LENGTH_SECOND, u"30");
    // Typed once up front and left there while the other classes take their turn, so a fixed class
    // that wrongly drew from this field would be caught too, unless it holds a and b itself.
    driver::setText(window, IDC_FREE_TEXT, u"ab");

    for (const CharacterClass& c : kCharacterClasses) {
        SCOPED_TRACE(std::string(c.key));
        // A fixed class is held against its own default characters, since the program starts
        // without stored ones; the free class has no list and draws from the ab typed above.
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
    // The first length is larger than the second on purpose: 12 and 4 must act as the range 4 to
    // 12. The stored characters replace the classes' defaults, so 7 is the one digit that may
    // appear.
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
    // A std::set is sorted, so its first and last elements are the shortest and longest passwords
    // seen.
    EXPECT_EQ(*lengths.begin() >= 4 && *lengths.rbegin() <= 12, true);
    EXPECT_GT(lengths.size(), 3u);
    // Forty passwords of at least 4 characters give 160 picks or more, enough for each of the
    // three characters to turn up. Equality also proves that both checked classes feed the same
    // password.
    EXPECT_EQ(seen, (std::set<char16_t>{u'ゐ', u'ゑ', u'7'}));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// A seed from the clock in seconds would give two copies started together the same passwords.
TEST_F(MainWindowGeneration, TwoCopiesStartedTogetherGiveDifferentPasswords) {
    // A directory for each copy keeps their settings and output files apart, so the seed is what
    // the two could have in common.
    std::filesystem::create_directories(dir / "first");
    std::filesystem::create_directories(dir / "second");
    constexpr std::string_view kSettings =
        "[Setting]\r\nHalEngSma=1\r\nNumber1=30\r\nNumber2=30\r\n";
    // Both copies are launched before either is asked for a password, to keep their starts close
    // together.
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

// Settings under which a command could draw no character: the window says so and makes nothing,
// neither a password nor a batch file, and the strength row tells it beforehand.
struct NothingCase {
    const char* name;
    driver::Family family;
    std::string settings;
};

// Joins the program fixture, which supplies start, program and dir, with the GoogleTest interface
// that TEST_P needs for GetParam.
class MainWindowNothingToDraw : public driver::ProgramTest,
                                public ::testing::WithParamInterface<NothingCase> {};

TEST_P(MainWindowNothingToDraw, IsRefusedWithAMessageAndMakesNothing) {
    const bool wide = GetParam().family != driver::Family::Win98;
    ASSERT_TRUE(start({.family = GetParam().family, .settings = GetParam().settings}));
    const HWND window = program.window;
    // The dash differs by family: U+2015, which code page 932 can hold, for Windows 98, and U+2014
    // otherwise.
    EXPECT_EQ(driver::text(window, IDC_STRENGTH), wide ? u"強度 —" : u"強度 ―");
    // A marker text: an empty field could not show whether the refused command had cleared it.
    driver::setText(window, IDC_OUTPUT, u"old");
    ASSERT_TRUE(
        generateExpectingWarning(window, kErrorCaption, u"文字の種類を1つ以上選んでください"));
    // The command still has work to do once the message is answered, such as the title, so the
    // window is left to finish before its state is read.
    ASSERT_TRUE(driver::settle(window));
    EXPECT_EQ(password(window), u"old");
    EXPECT_TRUE(isTimedTitle(driver::text(window)));
    EXPECT_FALSE(std::filesystem::exists(dir / driver::kOutputFile));
    EXPECT_TRUE(driver::readShellOpens(dir).empty());

    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// In FormWithAWildcardFirst no class is checked, so the form stops at its first place and the
// fixed letters after it are not reached. The Windows 98 case does have a class checked, but a
// full-width one, which yields nothing there.
INSTANTIATE_TEST_SUITE_P(
    , MainWindowNothingToDraw,
    ::testing::Values(
        NothingCase{"NoClass", driver::Family::NT, ""},
        NothingCase{"FreeWithAnEmptyField", driver::Family::NT, "[Setting]\r\nFree=1\r\n"},
        NothingCase{"EmptyClassInABatch", driver::Family::NT,
                    "[Setting]\r\nHalEngSma=1\r\nPlural=1\r\n[Character]\r\nHalEngSma=\r\n"},
        NothingCase{"RearrangeBatchWithoutClass", driver::Family::NT,
                    "[Setting]\r\nMethod=0\r\nPlural=1\r\n"},
        NothingCase{"FormWithAWildcardFirst", driver::Family::NT,
                    "[Setting]\r\nForm=1\r\n[Character]\r\nForm=*ab\r\n"},
        NothingCase{"Win98FullWidthClassOnly", driver::Family::Win98,
                    "[Setting]\r\nWarning=1\r\nAllKana=1\r\n"}),
    [](const testing::TestParamInfo<NothingCase>& tested) {
        // GoogleTest builds the test name from this, so a case name must be unique and hold just
        // letters, digits or underscores.
        return std::string(tested.param.name);
    });

// The form's fixed characters are a password of their own: no class is needed for them.
TEST_F(MainWindowGeneration, FormCharactersAloneMakeAPassword) {
    // With no class to fill the wildcard, the password ends there: ab*c gives ab, without the c
    // and short of the set length of 4.
    ASSERT_TRUE(start({.settings = "[Setting]\r\nForm=1\r\nNumber1=4\r\nNumber2=4\r\n"
                                   "[Character]\r\nForm=ab*c\r\n"}));
    generate(program.window);
    EXPECT_EQ(password(program.window), u"ab");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(MainWindowGeneration, OutOfRangeLengthsAreCorrectedToNinetyNineAndOne) {
    ASSERT_TRUE(start());
    const HWND window = program.window;
    driver::click(window, IDC_CLASS_HAL_SIG);
    driver::setText(window, IDC_LENGTH_FIRST, u"150");
    driver::setText(window, IDC_LENGTH_SECOND, u"0");
    generate(window);
    // The corrected numbers are written back into the fields, 150 as 99 and 0 as 1, and no message
    // tells of it.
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
    // Eight characters is the length used when the settings give none; fifty equal characters make
    // the password predictable.
    EXPECT_EQ(password(window), u"アアアアアアアア");

    // Setting the text directly gets past the limit that typing and pasting meet, so the check
    // made by the generate command is what answers here.
    driver::setText(window, IDC_FREE_TEXT, fifty + u"イ");
    // A length that would be corrected to 99 if the command got that far. It still reads 150
    // below, so the free text is refused before any length is corrected.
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
    // Unlike the refusals, this message has a caption of its own and generation goes on once it is
    // answered.
    ASSERT_TRUE(generateExpectingWarning(
        window, u"確認", u"「形式」が指定されているため、自動的に適した文字数に修正します"));

    // The password appears only after the message closes, so the test polls for it; 4 is the
    // length of the form あ**z.
    const auto shown = driver::waitForText(
        driver::control(window, IDC_OUTPUT),
        [](std::u16string_view text) { return text.size() == 4; }, "a 4-character password");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->front(), u'あ');
    EXPECT_EQ(shown->back(), u'z');
    // The two wildcards are places 1 and 2, filled from the one checked class, the digits.
    EXPECT_TRUE(onlyFrom(std::u16string_view(*shown).substr(1, 2), u"0123456789"));
    EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"4");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_SECOND), u"4");

    generate(window);  // the lengths now fit: no second message
    EXPECT_TRUE(driver::handledWithoutOwnedDialog(window));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test

// The strength on the bottom row: the engine's exact entropy of what the window and the settings
// file choose, shown with one decimal, following every change without a generate.
#include "main_window_checks.h"
#include "strength_checks.h"

namespace zelmar::test {
namespace {

using MainWindowStrength = driver::ProgramTest;
using Win98MainWindowStrength = driver::ProgramTest;

TEST_F(MainWindowStrength, FollowsTheControlsWithoutAGenerate) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nHalNum=1\r\nNumber1=8\r\nNumber2=8\r\n"}));
    const HWND window = program.window;
    GenerationRequest request = requestOf({"HalNum"}, 8, 8);
    EXPECT_TRUE(showsStrengthOf(window, request));

    driver::click(window, IDC_CLASS_HAL_ENG_SMA);
    driver::click(window, IDC_CLASS_HAL_ENG_BIG);
    request = requestOf({"HalNum", "HalEngSma", "HalEngBig"}, 8, 8);
    EXPECT_TRUE(showsStrengthOf(window, request));

    driver::setText(window, IDC_LENGTH_FIRST, u"12");
    driver::setText(window, IDC_LENGTH_SECOND, u"16");
    request.lengthValues = {12, 16};
    EXPECT_TRUE(showsStrengthOf(window, request));

    // Clamped as the generator would, without the field being rewritten.
    driver::setText(window, IDC_LENGTH_SECOND, u"150");
    request.lengthValues = {12, 150};
    EXPECT_TRUE(showsStrengthOf(window, request));
    EXPECT_EQ(driver::text(window, IDC_LENGTH_SECOND), u"150");

    driver::click(window, IDC_CLASS_FREE);
    driver::setText(window, IDC_FREE_TEXT, u"あいう");
    request.checkedClasses[kFreeClass] = true;
    request.freeText = u"あいう";
    EXPECT_TRUE(showsStrengthOf(window, request));

    driver::click(window, IDC_METHOD_REARRANGE);
    request.method = Method::Rearrange;
    EXPECT_TRUE(showsStrengthOf(window, request));

    for (const std::string_view key : {"HalNum", "HalEngSma", "HalEngBig", "Free"}) {
        driver::click(window, controlsOf(kCharacterClasses[classIndexOfKey(key)]).buttonId);
    }
    EXPECT_TRUE(driver::waitForText(driver::control(window, IDC_STRENGTH), kNoStrength));

    // Free alone: its text is all there is to draw, and an empty one gives no password.
    driver::click(window, IDC_CLASS_FREE);
    request = requestOf({"Free"}, 12, 150);
    request.method = Method::Rearrange;
    request.freeText = u"あいう";
    EXPECT_TRUE(showsStrengthOf(window, request));
    driver::setText(window, IDC_FREE_TEXT, u"");
    EXPECT_TRUE(driver::waitForText(driver::control(window, IDC_STRENGTH), kNoStrength));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// Bits and their band for configurations of every band, from the settings file at opening, each
// in a directory of its own.
struct Band {
    const char* settings;
    const char16_t* band;
};

TEST(MainWindowStrengthBands, NamesTheBand) {
    const Band bands[] = {
        {"HalNum=1\r\nNumber1=1\r\nNumber2=1\r\n[Character]\r\nHalNum=7\r\n", u"危険"},
        {"HalNum=1\r\nNumber1=8\r\nNumber2=8\r\n", u"とても弱い"},
        {"HalEngSma=1\r\nHalEngBig=1\r\nHalNum=1\r\nNumber1=10\r\nNumber2=10\r\n", u"弱い"},
        {"HalEngSma=1\r\nHalEngBig=1\r\nHalNum=1\r\nNumber1=16\r\nNumber2=16\r\n", u"強い"},
        {"HalEngSma=1\r\nHalEngBig=1\r\nHalNum=1\r\nNumber1=20\r\nNumber2=20\r\n", u"とても強い"},
    };
    for (const Band& b : bands) {
        SCOPED_TRACE(b.settings);
        const auto dir = driver::freshWorkDir();
        driver::Program program =
            driver::launch(dir, {.settings = std::string("[Setting]\r\n") + b.settings});
        ASSERT_TRUE(program);
        const std::u16string shown = driver::text(program.window, IDC_STRENGTH);
        EXPECT_TRUE(shownBits(shown)) << driver::toUtf8(shown);
        EXPECT_TRUE(shown.ends_with(u"（" + std::u16string(b.band) + u"）"))
            << driver::toUtf8(shown);
        EXPECT_EQ(driver::closeAndWait(program), 0u);
    }
}

// On the byte-text path the strength is that of the byte request: the full-width classes count
// as unchecked, whatever their buttons hold.
TEST_F(Win98MainWindowStrength, IsThatOfTheByteRequest) {
    ASSERT_TRUE(
        start({.family = driver::Family::Win98,
               .settings = "[Setting]\r\nWarning=1\r\nAllHira=1\r\nHalKana=1\r\nNumber1=9\r\n"
                           "Number2=12\r\n"}));
    ByteGenerationRequest request = defaultRequest<char>();
    request.checkedClasses[classIndexOfKey("HalKana")] = true;
    request.lengthValues = {9, 12};
    EXPECT_TRUE(showsStrengthOf(program.window, request));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test

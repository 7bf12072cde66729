// The option dialogs with the program run as a Windows 98-family system: byte limits, the
// full-width rows disabled and written back as loaded, and the byte-text generation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "option_steps.h"

namespace zelmar::test {
namespace {

using driver::toUtf8;

constexpr char16_t kPatternTooLong[] = u"「形式」が49字を超えています";

// The option dialogs on the byte-text platform, its start-up warning switched off.
class Win98Options : public OptionsTest {
protected:
    // The start's options: settingKeys go into the [Setting] section after the warning's key,
    // then sections.
    driver::LaunchOptions win98(std::string_view settingKeys = {}, std::string_view sections = {}) {
        settings = std::string(kNoStartupWarning).append(settingKeys).append(sections);
        return {.family = driver::Family::Win98, .settings = settings};
    }

private:
    std::string settings;
};

using Win98CharsetEditor = Win98Options;
using Win98FrequencyEditor = Win98Options;
using Win98Generation = Win98Options;

struct PatternCase {
    const char* name;
    std::u16string pattern;
    bool accepted;
};

void PrintTo(const PatternCase& c, std::ostream* out) {
    *out << shortText(c.pattern) << (c.accepted ? " accepted" : " refused");
}

class Win98DetailsDialog : public Win98Options,
                           public ::testing::WithParamInterface<PatternCase> {};

// The limit is the 49 bytes that the byte-text generator reads: double-byte characters count two.
TEST_P(Win98DetailsDialog, MeasuresThePatternInBytes) {
    const PatternCase& c = GetParam();
    ASSERT_TRUE(startWithDetails(win98()));
    driver::click(details, IDC_FORM_SWITCH);
    driver::setText(details, IDC_FORM_PATTERN, c.pattern);
    if (!c.accepted) {
        expectRefusal(details, kPatternTooLong);
        EXPECT_EQ(settingsText(dir), kNoStartupWarning);
        return;
    }
    ASSERT_TRUE(confirm(details));
    EXPECT_EQ(
        settingsText(dir),
        "[Setting]\r\nWarning=1\r\nForm=1\r\nPlural=0\r\nN=100\r\nEveryClass=0\r\n[Character]\r\nForm=" +
            toUtf8(c.pattern) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Win98DetailsDialog,
    ::testing::Values(PatternCase{"TwentyFourDoubleByteAndOne", repeated(u"あ", 24) + u"*", true},
                      PatternCase{"TwentyFiveDoubleByte", repeated(u"あ", 25), false},
                      PatternCase{"FortyNineSingleByte", repeated(u"ｱ", 49), true},
                      PatternCase{"FortyEightPlusOneDoubleByte", repeated(u"*", 48) + u"あ",
                                  false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The byte-text fields hold code page 932 already, so no balloon stands guard: OK refuses a
// control character, as the wide-text dialogs do, and a pattern of spaces only.
TEST_F(Win98CharsetEditor, RefusesAControlCharacterAndSpacesOnly) {
    ASSERT_TRUE(startWithEditor(openCharsetEditor, win98()));
    driver::setTextBytes(editor, IDC_CHARSET_HAL_NUM, "12\x7f");
    expectRefusal(editor, u"「半数」に見えない文字や制御文字が含まれています");
    driver::setTextBytes(editor, IDC_CHARSET_HAL_NUM, "12");
    driver::setTextBytes(editor, IDC_CHARSET_HAL_SIG, "  ");
    expectRefusal(editor, u"「半記」が空白だけになっています");
    EXPECT_EQ(settingsText(dir), kNoStartupWarning);
}

// Only the five half-width fields are taken, measured in bytes; the six full-width ones are
// disabled and written back as they were loaded, an empty one included.
TEST_F(Win98CharsetEditor, TakesOnlyHalfWidthFieldsInBytesAndWritesTheOthersBack) {
    ASSERT_TRUE(startWithEditor(
        openCharsetEditor,
        win98("", "[Character]\r\nAllNum=\r\nAllKana=" + toUtf8(repeated(u"ヴ", 50)) + "\r\n")));
    for (const CharacterClass& c : kCharacterClasses) {
        if (isFixedClass(c.order)) {
            EXPECT_EQ(driver::isEnabled(editor, controlsOf(c).editorFieldId), c.offeredOnBytePath)
                << c.key;
        }
    }
    EXPECT_EQ(driver::text(editor, IDC_CHARSET_ALL_NUM), u"");

    driver::setText(editor, IDC_CHARSET_HAL_NUM, repeated(u"あ", 26));
    expectRefusal(editor, u"「半数」が50字を超えています");
    driver::setText(editor, IDC_CHARSET_HAL_NUM, repeated(u"あ", 25));
    driver::setText(editor, IDC_CHARSET_HAL_KANA, repeated(u"ｶ", 51));
    expectRefusal(editor, u"「半カ」が50字を超えています");
    driver::setText(editor, IDC_CHARSET_HAL_KANA, repeated(u"ｶ", 50));
    ASSERT_TRUE(confirm(editor));

    std::string expected = "[Setting]\r\nWarning=1\r\n[Character]\r\nAllNum=\r\nAllKana=" +
                           toUtf8(repeated(u"ヴ", 50)) + "\r\n";
    for (const CharacterClass& c : kCharacterClasses) {
        std::string text = toUtf8(c.defaultCharacters);
        if (c.key == "HalNum") {
            text = toUtf8(repeated(u"あ", 25));
        } else if (c.key == "HalKana") {
            text = toUtf8(repeated(u"ｶ", 50));
        }
        if (isFixedClass(c.order) && c.key != "AllNum" && c.key != "AllKana") {
            expected += std::string(c.key) + "=" + text + "\r\n";
        }
    }
    EXPECT_EQ(settingsText(dir), expected);
}

TEST_F(Win98FrequencyEditor, DisablesFullWidthTrackbarsAndWritesThemBackAsLoaded) {
    ASSERT_TRUE(startWithEditor(openFrequencyEditor,
                                win98("", "[Frequency]\r\nAllEngSma=1\r\nAllHira=9\r\n")));
    for (const CharacterClass& c : kCharacterClasses) {
        EXPECT_EQ(driver::isEnabled(editor, controlsOf(c).trackbarId), c.offeredOnBytePath)
            << c.key;
    }
    driver::setTrackbarPosition(driver::control(editor, IDC_FREQUENCY_FREE), 4);
    ASSERT_TRUE(confirm(editor));
    EXPECT_EQ(settingsText(dir),
              "[Setting]\r\nWarning=1\r\n[Frequency]\r\nAllEngSma=1\r\nAllHira=5\r\nAllEngBig=3\r\n"
              "AllNum=3\r\nAllSig=3\r\nAllKana=3\r\nHalEngSma=3\r\nHalEngBig=3\r\nHalNum=3\r\n"
              "HalSig=3\r\nHalKana=3\r\nFree=4\r\n");
}

// Class characters edited on this platform reach the byte-text generation, where the stored check
// of a full-width class is ignored: a rearrange password is a permutation of the new bytes alone.
// (Double-byte characters would come apart into stray bytes, which the Unicode edit controls of
// Wine do not hand back unchanged.)
TEST_F(Win98Generation, RearrangesTheEditedClassCharactersAlone) {
    ASSERT_TRUE(startWithEditor(openCharsetEditor, win98("AllKana=1\r\nMethod=0\r\nHalNum=1\r\n")));
    driver::setText(editor, IDC_CHARSET_HAL_NUM, u"13579ｱ");
    ASSERT_TRUE(confirm(editor));
    ASSERT_TRUE(confirm(details));

    std::string expected = driver::toCp932(u"13579ｱ");
    std::sort(expected.begin(), expected.end());
    for (int i = 0; i < 5; ++i) {
        driver::click(program.window, IDC_GENERATE);
        std::string password = driver::textBytes(program.window, IDC_OUTPUT);
        std::sort(password.begin(), password.end());
        EXPECT_EQ(password, expected);
    }
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test

// The frequency editor, reached through the details dialog's 頻度の編集 button.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "option_steps.h"

namespace zelmar::test {
namespace {

using FrequencyEditor = OptionsTest;

HWND trackbar(HWND editor, const CharacterClass& c) {
    return driver::control(editor, controlsOf(c).trackbarId);
}

// The [Frequency] section that OK writes, positions in class order.
std::string frequencySection(const std::array<int, kClassCount>& positions) {
    std::string section = "[Frequency]\r\n";
    for (const CharacterClass& c : kCharacterClasses) {
        section += std::string(c.key) + "=" + std::to_string(positions[c.order]) + "\r\n";
    }
    return section;
}

TEST_F(FrequencyEditor, OpensAtThreeOnOneToFiveWithEveryTickAndOkWritesTwelveKeysInOrder) {
    ASSERT_TRUE(startWithEditor(openFrequencyEditor));
    EXPECT_EQ(GetDlgItem(editor, 1001), nullptr);
    for (const CharacterClass& c : kCharacterClasses) {
        HWND bar = trackbar(editor, c);
        EXPECT_EQ(driver::trackbarPosition(bar), 3) << c.key;
        EXPECT_EQ(driver::trackbarRange(bar), std::make_pair(1, 5)) << c.key;
        EXPECT_EQ(SendMessageW(bar, TBM_GETNUMTICS, 0, 0), 5) << c.key;
        EXPECT_TRUE(driver::isEnabled(bar)) << c.key;
    }
    ASSERT_TRUE(confirm(editor));
    std::array<int, kClassCount> expected;
    expected.fill(3);
    EXPECT_EQ(settingsText(dir), frequencySection(expected));
}

// Stored values outside 1 to 5 show at the nearer end and are written back from there; moved
// trackbars are written as moved.
TEST_F(FrequencyEditor, HoldsStoredValuesWithinTheRangeAndWritesThePositions) {
    ASSERT_TRUE(startWithEditor(
        openFrequencyEditor,
        {.settings = "[Frequency]\r\nAllEngSma=0\r\nAllEngBig=9\r\nAllNum=-4\r\nHalSig=4\r\n"
                     "Free=2\r\n"}));
    std::array<int, kClassCount> expected;
    expected.fill(3);
    expected[0] = 1;
    expected[1] = 5;
    expected[2] = 1;
    expected[9] = 4;
    expected[11] = 2;
    for (const CharacterClass& c : kCharacterClasses) {
        EXPECT_EQ(driver::trackbarPosition(trackbar(editor, c)), expected[c.order]) << c.key;
    }
    driver::setTrackbarPosition(trackbar(editor, kCharacterClasses[5]), 5);
    driver::setTrackbarPosition(trackbar(editor, kCharacterClasses[10]), 1);
    expected[5] = 5;
    expected[10] = 1;
    ASSERT_TRUE(confirm(editor));
    // The keys already in the file keep their lines; the others follow in class order.
    EXPECT_EQ(settingsText(dir),
              "[Frequency]\r\nAllEngSma=1\r\nAllEngBig=5\r\nAllNum=1\r\nHalSig=4\r\nFree=2\r\n"
              "AllSig=3\r\nAllKana=3\r\nAllHira=5\r\nHalEngSma=3\r\nHalEngBig=3\r\nHalNum=3\r\n"
              "HalKana=1\r\n");
}

std::size_t countDigits(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// A batch of 100 passwords of 8 from small letters (frequency 5) and digits (frequency 1): the
// digits, the later class, take a place with 1 / (5 + 1), about 133 of 800 (at the default 3 and 3
// one in two). The bounds lie more than six standard deviations from 133.
TEST_F(FrequencyEditor, AChangedFrequencyShowsInTheNextBatch) {
    ASSERT_TRUE(startWithEditor(openFrequencyEditor));
    driver::setTrackbarPosition(trackbar(editor, kCharacterClasses[classIndexOfKey("HalEngSma")]),
                                5);
    driver::setTrackbarPosition(trackbar(editor, kCharacterClasses[classIndexOfKey("HalNum")]), 1);
    ASSERT_TRUE(confirm(editor));
    driver::click(details, IDC_BATCH_SWITCH);
    ASSERT_TRUE(confirm(details));

    driver::click(program.window, IDC_CLASS_HAL_ENG_SMA);
    driver::click(program.window, IDC_CLASS_HAL_NUM);
    driver::clickPosted(program.window, IDC_GENERATE);
    ASSERT_EQ(driver::waitForShellOpens(dir).size(), 1u);
    const std::optional<std::string> batch = driver::readFile(dir / driver::kOutputFile);
    ASSERT_TRUE(batch);
    const std::size_t characters = batch->size() - 2 * 100;  // CR LF after each password
    ASSERT_EQ(characters, 800u);
    const std::size_t digits = countDigits(*batch);
    EXPECT_GT(digits, 63u);
    EXPECT_LT(digits, 204u);
}

}  // namespace
}  // namespace zelmar::test

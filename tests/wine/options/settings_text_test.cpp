// Japanese texts, and texts with blanks and quotes around them, on their way through the settings
// file and back: the file holds code page 932 whatever the system's code page, and every text
// reads back as it was written. The suite also runs on code page 1252 (Western.*).
#include <gtest/gtest.h>

#include "option_steps.h"

namespace zelmar::test {
namespace {

using driver::toUtf8;

using SettingsText = OptionsTest;

constexpr std::u16string_view kHiragana = kCharacterClasses[5].defaultCharacters;

// Closes the editor with OK and the details dialog with Cancel, back to the main window.
void confirmBackToMainWindow(HWND details, HWND editor) {
    ASSERT_TRUE(confirm(editor));
    driver::clickPosted(details, IDCANCEL);
    ASSERT_TRUE(driver::waitUntilGone(details));
}

std::u16string generatedWith(HWND mainWindow, int classButton) {
    driver::click(mainWindow, classButton);
    driver::click(mainWindow, IDC_GENERATE);
    return driver::text(mainWindow, IDC_OUTPUT);
}

TEST_F(SettingsText, DefaultsSavedByTheEditorGiveAHiraganaPassword) {
    ASSERT_TRUE(startWithEditor(openCharsetEditor));
    confirmBackToMainWindow(details, editor);
    const std::string bytes = driver::readSettingsBytes(dir).value_or("");
    EXPECT_NE(bytes.find("AllHira=" + std::string(kCharacterClasses[5].defaultBytes) + "\r\n"),
              std::string::npos);
    const std::u16string password = generatedWith(program.window, IDC_CLASS_ALL_HIRA);
    EXPECT_EQ(password.size(), 8u);
    for (const char16_t unit : password) {
        EXPECT_NE(kHiragana.find(unit), std::u16string_view::npos) << toUtf8(password);
    }
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(SettingsText, EditedClassCharactersReachTheNextGeneration) {
    ASSERT_TRUE(startWithEditor(openCharsetEditor));
    driver::setText(editor, IDC_CHARSET_ALL_HIRA, u"あいう");
    confirmBackToMainWindow(details, editor);
    EXPECT_NE(driver::readSettings(dir)->find("AllHira=あいう\r\n"), std::string::npos);
    const std::u16string password = generatedWith(program.window, IDC_CLASS_ALL_HIRA);
    EXPECT_EQ(password.size(), 8u);
    EXPECT_EQ(password.find_first_not_of(u"あいう"), std::u16string::npos) << toUtf8(password);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(SettingsText, AJapanesePatternIsAppliedWithoutCorrectionAndShownAgain) {
    ASSERT_TRUE(startWithDetails());
    driver::click(details, IDC_FORM_SWITCH);
    driver::setText(details, IDC_FORM_PATTERN, u"あ**");
    ASSERT_TRUE(confirm(details));
    EXPECT_NE(driver::readSettings(dir)->find("Form=あ**\r\n"), std::string::npos);

    const HWND window = program.window;
    driver::setText(window, IDC_LENGTH_FIRST, u"3");
    driver::setText(window, IDC_LENGTH_SECOND, u"3");
    driver::click(window, IDC_CLASS_HAL_NUM);
    driver::click(window, IDC_GENERATE);  // a sent click: a correction box would fail the wait
    const std::u16string password = driver::text(window, IDC_OUTPUT);
    ASSERT_EQ(password.size(), 3u) << toUtf8(password);
    EXPECT_EQ(password[0], u'あ');
    EXPECT_EQ(password.find_first_not_of(u"0123456789", 1), std::u16string::npos);

    const HWND again = openDetails(program);
    ASSERT_TRUE(again);
    EXPECT_EQ(toUtf8(driver::text(again, IDC_FORM_PATTERN)), "あ**");
    driver::clickPosted(again, IDCANCEL);
    ASSERT_TRUE(driver::waitUntilGone(again));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(SettingsText, JapaneseFreeTextSurvivesClosingAndReopening) {
    ASSERT_TRUE(start());
    driver::setText(program.window, IDC_FREE_TEXT, u"かなカナ漢字");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    const std::string bytes = driver::readSettingsBytes(dir).value_or("");
    EXPECT_NE(bytes.find("[Character]\r\nFree=" + driver::toCp932(u"かなカナ漢字") + "\r\n"),
              std::string::npos);
    ASSERT_TRUE(start());
    EXPECT_EQ(toUtf8(driver::text(program.window, IDC_FREE_TEXT)), "かなカナ漢字");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The profile reader drops blanks around a value and one pair of enclosing quotes; such texts
// are stored inside quotes of their own.
TEST_F(SettingsText, BlanksAndQuotesAroundTextsComeBackWhole) {
    constexpr std::u16string_view kFree = u"  \"quoted\"  ";
    constexpr std::u16string_view kClass = u"　あ ";
    constexpr std::u16string_view kPattern = u"'**'";
    ASSERT_TRUE(startWithEditor(openCharsetEditor));
    driver::setText(editor, IDC_CHARSET_ALL_HIRA, kClass);
    ASSERT_TRUE(confirm(editor));
    driver::setText(details, IDC_FORM_PATTERN, kPattern);
    ASSERT_TRUE(confirm(details));
    driver::setText(program.window, IDC_FREE_TEXT, kFree);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    const std::string file = driver::readSettings(dir).value_or("");
    EXPECT_NE(file.find("AllHira=\"　あ \"\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Form=\"'**'\"\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Free=\"  \"quoted\"  \"\r\n"), std::string::npos) << file;

    ASSERT_TRUE(startWithEditor(openCharsetEditor));
    EXPECT_EQ(toUtf8(driver::text(program.window, IDC_FREE_TEXT)), toUtf8(kFree));
    EXPECT_EQ(toUtf8(driver::text(details, IDC_FORM_PATTERN)), toUtf8(kPattern));
    EXPECT_EQ(toUtf8(driver::text(editor, IDC_CHARSET_ALL_HIRA)), toUtf8(kClass));
    ASSERT_TRUE(confirm(editor));
    ASSERT_TRUE(confirm(details));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    EXPECT_EQ(driver::readSettings(dir), file);  // written again as they were
}

}  // namespace
}  // namespace zelmar::test

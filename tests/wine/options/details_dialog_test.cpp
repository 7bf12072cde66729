// The details dialog, reached from the main window's 詳細 button.
#include <gtest/gtest.h>

#include "clipboard_checks.h"
#include "option_steps.h"

namespace zelmar::test {
namespace {

using driver::toUtf8;

using DetailsDialog = OptionsTest;

// Form occurs twice in the file with different meanings: under [Setting] it is the switch, under
// [Character] the pattern. N is written as 100 although the batch switch is off.
TEST_F(DetailsDialog, OpensWithDefaultsAndOkCreatesItsFiveKeysInOrder) {
    ASSERT_TRUE(startWithDetails());
    EXPECT_EQ(toUtf8(driver::text(details)), "詳細");
    EXPECT_FALSE(driver::isChecked(details, IDC_FORM_SWITCH));
    EXPECT_FALSE(driver::isChecked(details, IDC_BATCH_SWITCH));
    EXPECT_FALSE(driver::isChecked(details, IDC_EVERY_CLASS_SWITCH));
    EXPECT_FALSE(driver::isEnabled(details, IDC_FORM_PATTERN));
    EXPECT_EQ(driver::text(details, IDC_FORM_PATTERN), u"");

    ASSERT_TRUE(confirm(details));
    EXPECT_EQ(
        settingsText(dir),
        "[Setting]\r\nForm=0\r\nPlural=0\r\nN=100\r\nEveryClass=0\r\n[Character]\r\nForm=\r\n");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The strings go into the file as they stand, and the flags say how the dialog must show them.
// They are kept apart so that values such as "2" and "-1" can be given.
struct StoredSwitches {
    const char* form;
    const char* plural;
    const char* everyClass;
    bool formOn;
    bool pluralOn;
    bool everyClassOn;
};

void PrintTo(const StoredSwitches& stored, std::ostream* out) {
    *out << "Form=" << stored.form << " Plural=" << stored.plural
         << " EveryClass=" << stored.everyClass;
}

class DetailsDialogLoading : public OptionsTest,
                             public ::testing::WithParamInterface<StoredSwitches> {};

// Exactly 1 is on; whatever was loaded, OK writes "1" or "0" and the pattern as it stands.
TEST_P(DetailsDialogLoading, ReadsSwitchesAsExactlyOneAndWritesThemBackAsOneOrZero) {
    const StoredSwitches& stored = GetParam();
    // N is left out on purpose. Keys already in the file keep their lines, so OK adds N=100 behind
    // EveryClass and not in the place it has in a new file.
    ASSERT_TRUE(startWithDetails({.settings = std::string("[Setting]\r\nForm=") + stored.form +
                                              "\r\nPlural=" + stored.plural +
                                              "\r\nEveryClass=" + stored.everyClass +
                                              "\r\n[Character]\r\nForm=ab*あ\r\n"}));
    EXPECT_EQ(driver::isChecked(details, IDC_FORM_SWITCH), stored.formOn);
    EXPECT_EQ(driver::isEnabled(details, IDC_FORM_PATTERN), stored.formOn);
    EXPECT_EQ(driver::isChecked(details, IDC_BATCH_SWITCH), stored.pluralOn);
    EXPECT_EQ(driver::isChecked(details, IDC_EVERY_CLASS_SWITCH), stored.everyClassOn);
    // The pattern is loaded whether the form switch is on or off. Off only disables the field.
    EXPECT_EQ(driver::text(details, IDC_FORM_PATTERN), u"ab*あ");

    ASSERT_TRUE(confirm(details));
    EXPECT_EQ(settingsText(dir), std::string("[Setting]\r\nForm=") + (stored.formOn ? "1" : "0") +
                                     "\r\nPlural=" + (stored.pluralOn ? "1" : "0") +
                                     "\r\nEveryClass=" + (stored.everyClassOn ? "1" : "0") +
                                     "\r\nN=100\r\n[Character]\r\nForm=ab*あ\r\n");
}

// "2" and "-1" would count as on in a test for non-zero; here both must load as off and be written
// back as 0. The mixed rows show that the switches are read independently of one another.
INSTANTIATE_TEST_SUITE_P(Stored, DetailsDialogLoading,
                         ::testing::Values(StoredSwitches{"1", "1", "1", true, true, true},
                                           StoredSwitches{"2", "2", "2", false, false, false},
                                           StoredSwitches{"0", "1", "0", false, true, false},
                                           StoredSwitches{"1", "-1", "1", true, false, true}),
                         [](const auto& testCase) {
                             // A minus sign is not allowed in a test name, so "-1" becomes
                             // "minus1", as in Form_1_Plural_minus1.
                             return std::string("Form_") + testCase.param.form + "_Plural_" +
                                    (testCase.param.plural[0] == '-' ? "minus1"
                                                                     : testCase.param.plural);
                         });

TEST_F(DetailsDialog, FormSwitchEnablesThePatternFieldAndOffSavesTheTypedPattern) {
    ASSERT_TRUE(startWithDetails());
    driver::click(details, IDC_FORM_SWITCH);
    EXPECT_TRUE(driver::isEnabled(details, IDC_FORM_PATTERN));
    driver::setText(details, IDC_FORM_PATTERN, u"**あ**");
    // Turning the switch off after the text was set must disable the field without clearing it.
    // The file then holds Form=0 next to the pattern **あ**.
    driver::click(details, IDC_FORM_SWITCH);
    EXPECT_FALSE(driver::isEnabled(details, IDC_FORM_PATTERN));
    driver::click(details, IDC_BATCH_SWITCH);
    driver::click(details, IDC_EVERY_CLASS_SWITCH);

    ASSERT_TRUE(confirm(details));
    EXPECT_EQ(settingsText(dir),
              "[Setting]\r\nForm=0\r\nPlural=1\r\nN=100\r\nEveryClass=1\r\n[Character]\r\nForm=**"
              "あ**\r\n");
}

// The pattern field refuses where it is typed what cannot be seen, and what the file cannot hold.
TEST_F(DetailsDialog, PatternFieldRefusesAnUnseenCharacterWithABalloon) {
    ASSERT_TRUE(startWithDetails());
    driver::click(details, IDC_FORM_SWITCH);
    const HWND field = driver::control(details, IDC_FORM_PATTERN);
    // U+202E, the right-to-left override, is dropped, and the two stars around it stay.
    ASSERT_TRUE(driver::typeText(field, u"*\u202e*"));
    EXPECT_EQ(driver::text(field), u"**");
    EXPECT_TRUE(waitForBalloon(program.processId, u"見えない文字や制御文字は入力できません"));
    // The first balloon may still be on show, but its wording differs, so the wait below can be
    // met only by the message for characters that cannot be stored.
    ASSERT_TRUE(driver::typeText(field, u"€"));
    EXPECT_TRUE(waitForBalloon(program.processId,
                               u"「Zelmarquintos.ini」に保存できない文字は入力できません"));
    EXPECT_EQ(driver::text(field), u"**");
}

// The refusal is the whole message, not a tail as in the character-set editor's tests, because one
// field with one label is under test.
struct PatternCase {
    const char* name;
    std::u16string pattern;
    const char16_t* refusal;  // nullptr: accepted and stored
};

void PrintTo(const PatternCase& c, std::ostream* out) {
    *out << shortText(c.pattern) << (c.refusal == nullptr ? " accepted" : " refused");
}

class DetailsDialogPattern : public OptionsTest,
                             public ::testing::WithParamInterface<PatternCase> {};

// With the switch on: longer than the 99 characters that the generator reads first, then empty,
// then what code page 932 cannot hold. A refusal writes nothing and keeps the dialog open.
TEST_P(DetailsDialogPattern, IsValidatedWithTheSwitchOn) {
    const PatternCase& c = GetParam();
    ASSERT_TRUE(startWithDetails());
    driver::click(details, IDC_FORM_SWITCH);
    // setText puts the text in without the filter that typing meets, so characters the field would
    // refuse from the keyboard are still there when OK is pressed.
    driver::setText(details, IDC_FORM_PATTERN, c.pattern);
    if (c.refusal == nullptr) {
        ASSERT_TRUE(confirm(details));
        EXPECT_EQ(
            settingsText(dir),
            "[Setting]\r\nForm=1\r\nPlural=0\r\nN=100\r\nEveryClass=0\r\n[Character]\r\nForm=" +
                toUtf8(c.pattern) + "\r\n");
        return;
    }
    expectRefusal(details, c.refusal);
    EXPECT_EQ(settingsText(dir), "(absent)");
    // The refused text must stay in the field, so that the user can mend it instead of typing it
    // again.
    EXPECT_EQ(driver::text(details, IDC_FORM_PATTERN), c.pattern);
    // Corrected, the same dialog saves.
    driver::setText(details, IDC_FORM_PATTERN, u"*-*");
    // Shows that a refusal leaves nothing behind in the dialog that would block a later OK.
    ASSERT_TRUE(confirm(details));
    EXPECT_EQ(
        settingsText(dir),
        "[Setting]\r\nForm=1\r\nPlural=0\r\nN=100\r\nEveryClass=0\r\n[Character]\r\nForm=*-*\r\n");
}

constexpr char16_t kTooLong[] = u"「形式」が99字を超えています";
constexpr char16_t kEmpty[] = u"「形式」が空欄になっています";
constexpr char16_t kNotStorable[] = u"「形式」に保存できない文字が含まれています";
constexpr char16_t kUnseen[] = u"「形式」に見えない文字や制御文字が含まれています";
constexpr char16_t kSpacesOnly[] = u"「形式」が空白だけになっています";

// The limit is in characters: 99 あ pass although they take 198 bytes in code page 932. The case of
// 100 € breaks two rules at once and must get the length message, which fixes the order of the
// checks.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetailsDialogPattern,
    ::testing::Values(
        PatternCase{"NinetyNine", repeated(u"あ", 99), nullptr},
        PatternCase{"Hundred", repeated(u"a", 100), kTooLong}, PatternCase{"Empty", u"", kEmpty},
        PatternCase{"Euro", u"**€**", kNotStorable}, PatternCase{"Hangul", u"*한*", kNotStorable},
        PatternCase{"TooLongBeforeNotStorable", repeated(u"€", 100), kTooLong},
        PatternCase{"Escape", u"**\x1b[2J", kUnseen}, PatternCase{"Tab", u"*\t*", kUnseen},
        PatternCase{"Spaces", u"   ", kSpacesOnly}, PatternCase{"SpacedStars", u"* *", nullptr}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// With the switch off the pattern is not in use, so neither 150 characters nor an empty text is
// refused, and both replace the stored "old".
TEST_F(DetailsDialog, SwitchOffSavesAnyPatternUnchecked) {
    for (const std::u16string& pattern : {repeated(u"か", 150), std::u16string()}) {
        // Each pass starts the program with the settings given again, so the second does not see
        // what the first saved. [Character] is already in the file and stays first, with [Setting]
        // added after it.
        ASSERT_TRUE(startWithDetails({.settings = "[Character]\r\nForm=old\r\n"}));
        driver::setText(details, IDC_FORM_PATTERN, pattern);
        ASSERT_TRUE(confirm(details));
        EXPECT_EQ(settingsText(dir),
                  "[Character]\r\nForm=" + toUtf8(pattern) +
                      "\r\n[Setting]\r\nForm=0\r\nPlural=0\r\nN=100\r\nEveryClass=0\r\n");
    }
}

constexpr char16_t kBatchCountRefusal[] =
    u"「作る数」には1から2147483647までの数を入力してください";

// The rectangle is in screen coordinates, so the rectangles of two controls can be compared
// directly.
RECT rectOf(HWND dialog, int id) {
    RECT r{};
    GetWindowRect(driver::control(dialog, id), &r);
    return r;
}

// Beside the batch switch, on with it: digits only, at most ten; a count from 1 to the largest
// 32-bit one passes and is written as N; any other is refused with a message, nothing written.
TEST_F(DetailsDialog, BatchCountFieldTakesOneToTheLargestCountWithTheSwitchOn) {
    // Only N is stored here. It must be shown even while the switch is off and the field disabled.
    ASSERT_TRUE(startWithDetails({.settings = "[Setting]\r\nN=2500\r\n"}));
    const HWND field = driver::control(details, IDC_BATCH_COUNT);
    EXPECT_EQ(driver::text(field), u"2500");
    EXPECT_FALSE(driver::isEnabled(field));
    const RECT box = rectOf(details, IDC_BATCH_SWITCH);
    const RECT count = rectOf(details, IDC_BATCH_COUNT);
    RECT client{};
    GetClientRect(details, &client);
    // GetClientRect answers in the dialog's own coordinates. Mapping to a null window turns them
    // into screen coordinates like those of rectOf; the RECT is passed as its two corner points.
    MapWindowPoints(details, nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_GE(count.left, box.right);
    EXPECT_LE(count.right, client.right);
    // The switch's vertical middle has to fall within the field's height, which puts both on one
    // row without asking for equal heights.
    EXPECT_TRUE(count.top < (box.top + box.bottom) / 2 &&
                (box.top + box.bottom) / 2 < count.bottom);

    driver::click(details, IDC_BATCH_SWITCH);
    EXPECT_TRUE(driver::isEnabled(field));
    driver::setText(field, u"");
    // The letter is dropped and the field is full after ten digits, so 1234567890 remains and the
    // last 123 is lost.
    ASSERT_TRUE(driver::typeText(field, u"12a34567890123"));
    EXPECT_EQ(driver::text(field), u"1234567890");

    // setText can exceed the ten digits that typing allows. The large values catch a conversion
    // that wraps at 32 bits: 4294967296 would become 0, and 99999999999 would become 1215752191,
    // which lies within the range and would pass.
    for (const char16_t* refused : {u"", u"0", u"2147483648", u"4294967296", u"99999999999"}) {
        SCOPED_TRACE(toUtf8(refused));
        driver::setText(field, refused);
        expectRefusal(details, kBatchCountRefusal);
        EXPECT_EQ(settingsText(dir), "[Setting]\r\nN=2500\r\n");
    }
    driver::setText(field, u"2147483647");
    ASSERT_TRUE(confirm(details));
    // N keeps the line it already had at the top of the section, and the missing keys follow it.
    EXPECT_EQ(settingsText(dir),
              "[Setting]\r\nN=2147483647\r\nForm=0\r\nPlural=1\r\n"
              "EveryClass=0\r\n[Character]\r\nForm=\r\n");

    // No settings are given this time, so the program reads the file that the first run saved.
    ASSERT_TRUE(startWithDetails());
    EXPECT_EQ(driver::text(details, IDC_BATCH_COUNT), u"2147483647");
    // The field's text is read as a number and written from that, so leading zeros are gone from
    // the file: 0000000007 becomes 7.
    driver::setText(details, IDC_BATCH_COUNT, u"0000000007");
    ASSERT_TRUE(confirm(details));
    // The line breaks on both sides make sure that the whole line is N=7, and not the start of a
    // longer number such as 70.
    EXPECT_NE(settingsText(dir).find("\r\nN=7\r\n"), std::string::npos) << settingsText(dir);
}

// A count out of range in the file (0 or less writes nothing) is shown as it is and, with the
// switch off, neither refused nor changed.
TEST_F(DetailsDialog, SwitchOffLeavesAStoredCountOutOfRangeAsItIs) {
    // A minus sign could not be typed into this field, but a loaded value is shown without that
    // filter.
    ASSERT_TRUE(startWithDetails({.settings = "[Setting]\r\nN=-5\r\n"}));
    EXPECT_EQ(driver::text(details, IDC_BATCH_COUNT), u"-5");
    ASSERT_TRUE(confirm(details));
    // N stays -5 and is not replaced by the default of 100, while the other keys are added as
    // usual.
    EXPECT_EQ(settingsText(dir),
              "[Setting]\r\nN=-5\r\nForm=0\r\nPlural=0\r\n"
              "EveryClass=0\r\n[Character]\r\nForm=\r\n");

    // Starts again on the file just saved. The same -5 that passed with the switch off must be
    // refused once the switch is on, although nobody has touched the field.
    ASSERT_TRUE(startWithDetails());
    driver::click(details, IDC_BATCH_SWITCH);
    expectRefusal(details, kBatchCountRefusal);
}

// The pattern passes through 1999 bytes; a cut keeps whole double-byte characters.
TEST_F(DetailsDialog, CutsAPatternOverItsRoomBetweenCharacters) {
    // あい brings the value to 2002 bytes. Byte 1999 would be あ's lead byte alone, so the cut falls
    // before it and 1998 bytes remain.
    const std::string a1998(1998, 'a');
    ASSERT_TRUE(startWithDetails({.settings = "[Character]\r\nForm=" + a1998 + "あい\r\n"}));
    EXPECT_EQ(driver::textBytes(details, IDC_FORM_PATTERN), a1998);

    // 2000 bytes typed: the last character's lead byte is the 1999th.
    const std::string a1996(1996, 'a');
    // い, 1996 letters and う make 2 + 1996 + 2 = 2000 bytes, one too many, so all of う is dropped.
    // The form switch is off, as otherwise the limit of 99 characters would refuse the text.
    driver::setText(details, IDC_FORM_PATTERN, driver::fromUtf8("い" + a1996 + "う"));
    ASSERT_TRUE(confirm(details));
    // Compares raw bytes, so that half a character at the cut could not be hidden by a conversion
    // to UTF-8. \x82\xA2 is い; the letters must stay outside that literal, since an a directly
    // after \xA2 would be read as one more hex digit.
    EXPECT_EQ(driver::readSettingsBytes(dir),
              "[Character]\r\nForm=\x82\xA2" + a1996 +
                  "\r\n[Setting]\r\nForm=0\r\nPlural=0\r\nN=100\r\nEveryClass=0\r\n");
}

TEST_F(DetailsDialog, OpensBothEditorsOwnedByItAndTheirSavesSurviveItsCancel) {
    ASSERT_TRUE(startWithDetails());

    HWND charset = openCharsetEditor(details);
    ASSERT_TRUE(charset);
    EXPECT_EQ(toUtf8(driver::text(charset)), "文字の編集");
    // The editor is modal: while it is open, its owner takes no input.
    EXPECT_FALSE(IsWindowEnabled(details));
    driver::setText(charset, IDC_CHARSET_HAL_NUM, u"42");
    ASSERT_TRUE(confirm(charset));

    HWND frequency = openFrequencyEditor(details);
    ASSERT_TRUE(frequency);
    EXPECT_EQ(toUtf8(driver::text(frequency)), "頻度の編集");
    driver::setTrackbarPosition(driver::control(frequency, IDC_FREQUENCY_FREE), 5);
    ASSERT_TRUE(confirm(frequency));

    // Changes something in the details dialog itself, so that the cancel has a change to discard.
    // Plural must then be missing from the file, while HalNum and Free, saved by the editors' own
    // OK, are there.
    driver::click(details, IDC_BATCH_SWITCH);
    driver::clickPosted(details, IDCANCEL);
    ASSERT_TRUE(driver::waitUntilGone(details));
    const std::string file = settingsText(dir);
    EXPECT_NE(file.find("HalNum=42\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Free=5\r\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("Plural"), std::string::npos) << file;
}

}  // namespace
}  // namespace zelmar::test

// The character-set editor, reached through the details dialog's 文字の編集 button.
#include <gtest/gtest.h>

#include <string>

#include "clipboard_checks.h"
#include "option_steps.h"

namespace zelmar::test {
namespace {

using driver::toUtf8;

// The tails lack the field's name. fieldMessage puts 「label」 in front, so one tail serves
// whichever class a test looks at. The name generator below tells outcomes apart by the addresses
// of these arrays, so test cases must point to them and not to equal literals.
constexpr char16_t kTooLongTail[] = u"が50字を超えています";
constexpr char16_t kEmptyTail[] = u"が空欄になっています\n最低1字は入力してください";
constexpr char16_t kNotStorableTail[] = u"に保存できない文字が含まれています";
constexpr char16_t kUnseenTail[] = u"に見えない文字や制御文字が含まれています";
constexpr char16_t kSpacesOnlyTail[] = u"が空白だけになっています";

// Gives a reference into the class table, so label, order and control ids can be read from one
// entry. The index is used as it comes, so the key has to be one from the table.
const CharacterClass& byKey(std::string_view key) {
    return kCharacterClasses[classIndexOfKey(key)];
}

// The [Character] section that OK writes, from UTF-8 texts in class order.
std::string characterSection(const std::array<std::string, kFixedClassCount>& texts) {
    std::string section = "[Character]\r\n";
    // The texts are indexed by class order. The loop stops at kFixedClassCount, which leaves out
    // the free class, as it has no field in this editor.
    for (std::size_t i = 0; i < kFixedClassCount; ++i) {
        section += std::string(kCharacterClasses[i].key) + "=" + texts[i] + "\r\n";
    }
    return section;
}

std::array<std::string, kFixedClassCount> defaultTexts() {
    std::array<std::string, kFixedClassCount> texts;
    for (std::size_t i = 0; i < kFixedClassCount; ++i) {
        texts[i] = toUtf8(kCharacterClasses[i].defaultCharacters);
    }
    return texts;
}

using CharsetEditor = OptionsTest;

// Starts without a settings file, so the section expected at the end is the whole file. The exact
// comparison also shows that this OK writes nothing under [Setting].
TEST_F(CharsetEditor, ShowsTheDefaultsAndOkWritesAllElevenKeysInClassOrder) {
    ASSERT_TRUE(startWithEditor(openCharsetEditor));
    for (const CharacterClass& c : kCharacterClasses) {
        // The free class has 0 as its editorFieldId, so there is no control to ask for.
        if (isFixedClass(c.order)) {
            EXPECT_EQ(toUtf8(driver::text(editor, controlsOf(c).editorFieldId)),
                      toUtf8(c.defaultCharacters))
                << c.key;
            // The same text is compared a second time as code page 932 bytes. This ties the
            // table's defaultCharacters to its defaultBytes, so a change to one without the other
            // fails here.
            EXPECT_EQ(driver::toCp932(driver::text(editor, controlsOf(c).editorFieldId)),
                      c.defaultBytes)
                << c.key;
            EXPECT_TRUE(driver::isEnabled(editor, controlsOf(c).editorFieldId)) << c.key;
        }
    }
    ASSERT_TRUE(confirm(editor));
    EXPECT_EQ(settingsText(dir), characterSection(defaultTexts()));
}

// Three kinds of stored value are told apart: an empty one stays empty, a missing key (HalEngBig)
// shows the class's default, and a long one is cut. 50 ぱ take exactly 100 bytes in code page 932
// and stay whole.
TEST_F(CharsetEditor, LoadsStoredTextsEmptyOnesIncludedAndCutsOver100BytesBetweenCharacters) {
    // With the double-byte あ behind it the value has 101 bytes. A cut at 100 would keep only あ's
    // lead byte, so the whole character goes and 99 bytes remain.
    const std::string a99(99, 'a');
    ASSERT_TRUE(startWithEditor(
        openCharsetEditor,
        {.settings = "[Character]\r\nHalNum=\r\nAllHira=" + toUtf8(repeated(u"ぱ", 50)) +
                     "\r\nHalSig=" + a99 + "あ\r\nHalKana=ﾊﾟ\r\n"}));
    EXPECT_EQ(driver::text(editor, IDC_CHARSET_HAL_NUM), u"");
    EXPECT_EQ(driver::text(editor, IDC_CHARSET_ALL_HIRA), repeated(u"ぱ", 50));
    EXPECT_EQ(driver::textBytes(editor, IDC_CHARSET_HAL_SIG), a99);
    EXPECT_EQ(driver::text(editor, IDC_CHARSET_HAL_KANA), u"ﾊﾟ");
    EXPECT_EQ(driver::text(editor, IDC_CHARSET_HAL_ENG_BIG), byKey("HalEngBig").defaultCharacters);
}

// The key chooses the field under test. The label in the expected message comes from the class
// table, so only the tail is stored here.
struct LimitCase {
    const char* key;
    std::u16string text;
    const char16_t* tail;  // nullptr: accepted
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.key << " " << shortText(c.text) << (c.tail == nullptr ? " accepted" : " refused");
}

class CharsetEditorLimit : public OptionsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CharsetEditorLimit, AcceptsOneToFiftyCharactersPerField) {
    const LimitCase& c = GetParam();
    const CharacterClass& cls = byKey(c.key);
    ASSERT_TRUE(startWithEditor(openCharsetEditor));
    // setText gets even a control character into the field, which typing would refuse. That is how
    // the cases with \x1b and \x7f reach the check made on OK.
    driver::setText(editor, controlsOf(cls).editorFieldId, c.text);
    if (c.tail != nullptr) {
        expectRefusal(editor, fieldMessage(cls.label, c.tail));
        // This start was given no settings, so an absent file proves that the refusal wrote
        // nothing.
        EXPECT_EQ(settingsText(dir), "(absent)");
        EXPECT_EQ(driver::text(editor, controlsOf(cls).editorFieldId), c.text);
        return;
    }
    ASSERT_TRUE(confirm(editor));
    std::array<std::string, kFixedClassCount> expected = defaultTexts();
    // The other fields were not touched but are written too, so the expectation starts from all
    // defaults and replaces one entry.
    expected[cls.order] = toUtf8(c.text);
    EXPECT_EQ(settingsText(dir), characterSection(expected));

    // Stored whole: the next opening shows the same text.
    HWND again = openCharsetEditor(details);
    // Confirming the editor leaves the details dialog open, so it can open a second one without a
    // restart. The handle in editor belongs to the closed window and must not be used here.
    ASSERT_TRUE(again);
    EXPECT_EQ(driver::text(again, controlsOf(cls).editorFieldId), c.text);
}

// The limit counts characters, not bytes: 50 ヴ pass with 100 bytes in code page 932, while 51 q
// are refused with only 51 bytes. A space is refused only when nothing else stands beside it, so
// "! ?" passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharsetEditorLimit,
    ::testing::Values(
        LimitCase{"AllKana", repeated(u"ヴ", 50), nullptr},
        LimitCase{"AllKana", repeated(u"ヴ", 51), kTooLongTail},
        LimitCase{"HalEngSma", repeated(u"q", 50), nullptr},
        LimitCase{"HalEngSma", repeated(u"q", 51), kTooLongTail},
        LimitCase{"HalKana", u"ｱ", nullptr}, LimitCase{"HalKana", u"", kEmptyTail},
        LimitCase{"AllEngSma", u"", kEmptyTail}, LimitCase{"AllSig", u"～￥−", kNotStorableTail},
        LimitCase{"HalSig", u"!€", kNotStorableTail}, LimitCase{"HalNum", u"1\x1b", kUnseenTail},
        LimitCase{"HalEngSma", u"a\x7f", kUnseenTail}, LimitCase{"HalSig", u"  ", kSpacesOnlyTail},
        LimitCase{"AllSig", u"\u3000", kSpacesOnlyTail}, LimitCase{"HalSig", u"! ?", nullptr}),
    [](const auto& testCase) {
        const LimitCase& c = testCase.param;
        // These comparisons are between pointers, not texts. A tail that is none of the named
        // arrays falls through to "NotStorable".
        const char* outcome = c.tail == nullptr           ? "Accepted"
                              : c.tail == kTooLongTail    ? "TooLong"
                              : c.tail == kEmptyTail      ? "Empty"
                              : c.tail == kUnseenTail     ? "Unseen"
                              : c.tail == kSpacesOnlyTail ? "SpacesOnly"
                                                          : "NotStorable";
        // GoogleTest needs unique names made of letters, digits and underscores, so the text
        // itself is left out. The outcome is needed as well as the length: HalSig has two refused
        // cases of length 2.
        return std::string(c.key) + "_" + std::to_string(c.text.size()) + "_" + outcome;
    });

// Fields are tested in class order, each for length then emptiness, and only the first failure
// is told; what code page 932 cannot hold is tested once every length has passed.
TEST_F(CharsetEditor, ReportsOnlyTheFirstFailureAndThenTheNext) {
    ASSERT_TRUE(startWithEditor(openCharsetEditor));
    const CharacterClass& first = byKey("AllEngSma");
    const CharacterClass& second = byKey("AllEngBig");
    const CharacterClass& third = byKey("AllNum");
    const CharacterClass& sixth = byKey("AllHira");
    const CharacterClass& last = byKey("HalKana");
    // Four fields are wrong at once. The € stands in the first class but is reported last of the
    // four, because its check waits until the length checks have passed for the later fields as
    // well.
    driver::setText(editor, controlsOf(first).editorFieldId, u"€");
    driver::setText(editor, controlsOf(third).editorFieldId, u"");
    driver::setText(editor, controlsOf(sixth).editorFieldId, repeated(u"あ", 60));
    driver::setText(editor, controlsOf(last).editorFieldId, u"");

    expectRefusal(editor, fieldMessage(third.label, kEmptyTail));
    driver::setText(editor, controlsOf(third).editorFieldId, u"7");
    expectRefusal(editor, fieldMessage(sixth.label, kTooLongTail));
    driver::setText(editor, controlsOf(sixth).editorFieldId, u"あ");
    expectRefusal(editor, fieldMessage(last.label, kEmptyTail));
    driver::setText(editor, controlsOf(last).editorFieldId, u"ｶ");
    expectRefusal(editor, fieldMessage(first.label, kNotStorableTail));
    // The next fault is planted in the second field as the first is mended, so the refusal has to
    // move on in class order within the storability check.
    driver::setText(editor, controlsOf(second).editorFieldId, u"한");
    driver::setText(editor, controlsOf(first).editorFieldId, u"a");
    expectRefusal(editor, fieldMessage(second.label, kNotStorableTail));
    // Five refusals have gone by, and none has created the file.
    EXPECT_EQ(settingsText(dir), "(absent)");

    driver::setText(editor, controlsOf(second).editorFieldId, u"B");
    ASSERT_TRUE(confirm(editor));
    std::array<std::string, kFixedClassCount> expected = defaultTexts();
    expected[first.order] = "a";
    expected[second.order] = "B";
    expected[third.order] = "7";
    expected[sixth.order] = "あ";
    expected[last.order] = "ｶ";
    EXPECT_EQ(settingsText(dir), characterSection(expected));
}

// A field refuses where it is typed what cannot be seen, as the main window's free field does.
TEST_F(CharsetEditor, FieldsRefuseAnUnseenCharacterWithABalloon) {
    ASSERT_TRUE(startWithEditor(openCharsetEditor));
    const HWND field = driver::control(editor, IDC_CHARSET_HAL_NUM);
    driver::setText(field, u"");
    // Typed characters go through the field's own filter. Of the four sent, the zero-width space
    // U+200B and the paragraph separator U+2029 are dropped, and 1 and 2 stay.
    ASSERT_TRUE(driver::typeText(field, u"1\u200b2\u2029"));
    EXPECT_EQ(driver::text(field), u"12");
    EXPECT_TRUE(waitForBalloon(program.processId, u"見えない文字や制御文字は入力できません"));
}

// What OK stored is what the next generate command draws from.
TEST_F(CharsetEditor, NewClassCharactersReachTheNextGeneration) {
    ASSERT_TRUE(startWithEditor(openCharsetEditor));
    driver::setText(editor, IDC_CHARSET_HAL_NUM, u"7");
    driver::setText(editor, IDC_CHARSET_ALL_KANA, u"ヴ");
    ASSERT_TRUE(confirm(editor));
    // The details dialog is modal to the main window, so it has to close before the buttons there
    // can be used.
    ASSERT_TRUE(confirm(details));

    // With a single class chosen and a single character in it, the random draw has one possible
    // result, so the output can be compared exactly.
    driver::click(program.window, IDC_CLASS_HAL_NUM);
    driver::click(program.window, IDC_GENERATE);
    EXPECT_EQ(driver::text(program.window, IDC_OUTPUT), u"77777777");
    // A second click turns the digits off again. Left on, they would mix 7 into the ヴ expected
    // next.
    driver::click(program.window, IDC_CLASS_HAL_NUM);
    driver::click(program.window, IDC_CLASS_ALL_KANA);
    driver::click(program.window, IDC_GENERATE);
    EXPECT_EQ(driver::text(program.window, IDC_OUTPUT), repeated(u"ヴ", 8));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test

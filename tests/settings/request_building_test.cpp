// The request of a generate command, built from the main window's values and the stored settings
// on both text paths.
#include "request_building.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <variant>

namespace zelmar {
namespace {

// These index the per-class arrays of the window's values, the stored settings and the request
// alike. The loops below compare them with c.order, so a class's index and its order must stay the
// same number.
constexpr std::size_t kAllKana = classIndexOfKey("AllKana");
constexpr std::size_t kHalNum = classIndexOfKey("HalNum");
constexpr std::size_t kHalKana = classIndexOfKey("HalKana");

// The fields are compared one by one, so a failure points at the field that differs. The literals
// pin some defaults on their own: a comparison with defaultRequest alone would still pass if both
// sides changed together.
TEST(RequestBuilding, DefaultsGiveTheDefaultRequest) {
    const GenerationRequest built = buildRequest(MainWindowValues(), StoredSettings());
    const GenerationRequest expected = defaultRequest<char16_t>();
    EXPECT_EQ(built.checkedClasses, expected.checkedClasses);
    EXPECT_EQ(built.classCharacters, expected.classCharacters);
    EXPECT_EQ(built.freeText, u"");
    EXPECT_EQ(built.lengthValues, expected.lengthValues);
    EXPECT_EQ(built.method, Method::Random);
    EXPECT_FALSE(built.formEnabled);
    EXPECT_EQ(built.formPattern, u"");
    EXPECT_FALSE(built.batchEnabled);
    EXPECT_EQ(built.batchCount, 100);
    EXPECT_EQ(built.classFrequencies, expected.classFrequencies);
}

// The window's and stored values set here differ from their defaults, so a field that the builder
// forgets to carry over shows up as a default in the request.
TEST(RequestBuilding, TakesTheWindowsValuesAndTheStoredSettings) {
    MainWindowValues window;
    window.checkedButtons[kAllKana] = true;
    window.checkedButtons[kFreeClass] = true;
    window.freeText = u"自由";
    // Lengths are passed on without a range check: "150" arrives as 150. An emptied field arrives
    // as 0, not as the default length and not as the stored firstLength of 3.
    window.lengthTexts = {u"150", u""};
    window.method = Method::Rearrange;
    StoredSettings stored;
    stored.classCharacters[kAllKana] = "\x83\x41\x83\x43";  // アイ
    // A list that is present but empty means no characters and must not bring back the default.
    // HalKana, left untouched here, is the counterpart that keeps its default.
    stored.classCharacters[kHalNum] = "";
    stored.classFrequencies[kAllKana] = 9;
    stored.classFrequencies[kFreeClass] = -1;
    stored.formSwitch = {1};
    stored.formPattern = "*\x82\xA0";
    // Zero is handed on as it is; the default of 100 must not replace it.
    stored.batchCount = 0;
    // What only the windows read does not reach the request.
    stored.classSwitches[kHalNum] = {1};
    stored.firstLength = 3;
    stored.freeText = "stored";

    const GenerationRequest request = buildRequest(window, stored);
    for (const CharacterClass& c : kCharacterClasses) {
        EXPECT_EQ(request.checkedClasses[c.order], c.order == kAllKana || c.order == kFreeClass)
            << c.key;
    }
    EXPECT_EQ(request.classCharacters[kAllKana], u"アイ");
    EXPECT_EQ(request.classCharacters[kHalNum], u"");
    EXPECT_EQ(request.classCharacters[kHalKana], kCharacterClasses[kHalKana].defaultCharacters);
    EXPECT_EQ(request.freeText, u"自由");
    EXPECT_EQ(request.lengthValues, (std::array<std::int32_t, 2>{150, 0}));
    EXPECT_EQ(request.method, Method::Rearrange);
    EXPECT_TRUE(request.formEnabled);
    EXPECT_EQ(request.formPattern, u"*あ");
    EXPECT_EQ(request.batchCount, 0);
    EXPECT_EQ(request.classFrequencies[kAllKana], 9u);
    // The request's frequency is unsigned, so the stored -1 wraps modulo 2^32 to 4294967295.
    EXPECT_EQ(request.classFrequencies[kFreeClass], 0xFFFFFFFFu);  // passed on as read
}

TEST(RequestBuilding, TheBytePathTakesOnlyTheClassesItOffers) {
    ByteMainWindowValues window;
    // Every class is checked and given frequency 5, so whatever differs per class in the request
    // comes from the builder's own selection.
    window.checkedButtons.fill(true);
    // The escape ends at z, which is no hex digit: three bytes, あ and z, and this path keeps them
    // undecoded.
    window.freeText = "\x82\xA0z";
    window.lengthTexts = {u"12", u"13"};
    StoredSettings stored;
    stored.classFrequencies.fill(5);

    const ByteGenerationRequest request = buildRequest(window, stored);
    for (const CharacterClass& c : kCharacterClasses) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(request.checkedClasses[c.order], c.offeredOnBytePath);
        // A class not offered falls back to the default frequency of 3, even though 5 is stored
        // for it; its button is cleared and its characters are empty as well.
        EXPECT_EQ(request.classFrequencies[c.order], c.offeredOnBytePath ? 5u : 3u);
        if (isFixedClass(c.order)) {
            EXPECT_EQ(request.classCharacters[c.order],
                      c.offeredOnBytePath ? c.defaultBytes : std::string_view());
        }
    }
    EXPECT_EQ(request.freeText, "\x82\xA0z");
    EXPECT_EQ(request.lengthValues, (std::array<std::int32_t, 2>{12, 13}));
}

// The same cuts for class characters and the pattern: the wide-text path keeps 99 units of the
// decoded text, the byte-text path 49 bytes without a split character.
TEST(RequestBuilding, StoredTextsAreCutToTheGeneratorsRooms) {
    // The two lengths put a following two-byte character on either side of the 49-byte limit: 47 +
    // 2 = 49 just fits, while 48 + 2 = 50 would be split and so loses the whole character.
    const std::string a47(47, 'a');
    const std::string a48(48, 'a');
    // 99 characters take 198 bytes. The wide-text path keeps them all, and the byte path keeps 24
    // of them, 48 bytes, because the 25th would cover bytes 49 and 50.
    std::string hiragana99;  // あ: two bytes each
    // Each round adds three bytes but two UTF-16 units. The cut at 49 bytes falls after 16 rounds
    // and one ｱ (48 + 1), the cut at 99 units after 49 rounds and one ｱ (98 + 1), so neither
    // splits a character.
    std::string mixed;       // ｱア: one byte and two
    std::u16string mixedUnits;
    for (int i = 0; i < 99; ++i) {
        hiragana99 += "\x82\xA0";
        mixed += "\xB1\x83\x41";
        mixedUnits += u"ｱア";
    }
    const struct {
        const char* name;
        std::string stored;
        std::u16string wide;
        std::string bytes;
    } cases[] = {
        {"short", "ab\x82\xA0", u"abあ", "ab\x82\xA0"},
        {"empty", "", u"", ""},
        {"49 bytes", std::string(49, 'x'), std::u16string(49, u'x'), std::string(49, 'x')},
        {"50 bytes", std::string(50, 'x'), std::u16string(50, u'x'), std::string(49, 'x')},
        {"a character over the 49th byte", a48 + "\x82\xA0", std::u16string(48, u'a') + u"あ", a48},
        {"a character ending at the 49th byte", a47 + "\x82\xA0", std::u16string(47, u'a') + u"あ",
         a47 + "\x82\xA0"},
        {"a lead byte cut off by the read", "ab\x82", u"ab", "ab"},
        {"100 units", std::string(100, 'y'), std::u16string(99, u'y'), std::string(49, 'y')},
        {"99 units in 198 bytes", hiragana99, std::u16string(99, u'あ'), hiragana99.substr(0, 48)},
        {"mixed", mixed, mixedUnits.substr(0, 99), mixed.substr(0, 49)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoredSettings stored;
        stored.classCharacters[kHalNum] = c.stored;
        stored.formPattern = c.stored;
        const GenerationRequest wide = buildRequest(MainWindowValues(), stored);
        EXPECT_EQ(wide.classCharacters[kHalNum], c.wide);
        EXPECT_EQ(wide.formPattern, c.wide);
        const ByteGenerationRequest bytes = buildRequest(ByteMainWindowValues(), stored);
        EXPECT_EQ(bytes.classCharacters[kHalNum], c.bytes);
        EXPECT_EQ(bytes.formPattern, c.bytes);
    }
}

// Form is on only at 1; Plural at any value but 0, although the details dialog shows it on only
// at 1.
TEST(RequestBuilding, SwitchesAsTheGeneratorsReadThem) {
    // The values 2 and -1 separate the two readings; with 0 and 1 alone, one shared check for both
    // switches would pass.
    const struct {
        std::int32_t stored;
        bool form;
        bool batch;
    } cases[] = {{0, false, false}, {1, true, true}, {2, false, true}, {-1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        StoredSettings stored;
        stored.formSwitch = {c.stored};
        stored.batchSwitch = {c.stored};
        const GenerationRequest wide = buildRequest(MainWindowValues(), stored);
        EXPECT_EQ(wide.formEnabled, c.form);
        EXPECT_EQ(wide.batchEnabled, c.batch);
        const ByteGenerationRequest bytes = buildRequest(ByteMainWindowValues(), stored);
        EXPECT_EQ(bytes.formEnabled, c.form);
        EXPECT_EQ(bytes.batchEnabled, c.batch);
    }
}

// The stored rule goes with the request only while the rule switch is on and the rule parses;
// everything else is built as without it, so that turning the rule off changes nothing else.
TEST(RequestBuilding, TheStoredRuleGoesWithTheRequestWhileItIsOn) {
    constexpr std::string_view kRule = "minlength: 8; maxlength: 12; required: digit";
    // The expected rule is parsed from a UTF-16 copy of kRule, so the two literals must be changed
    // together. std::get throws if the text no longer parses, which ends the test before its
    // cases.
    const SiteRule rule =
        std::get<SiteRule>(parseSiteRule(u"minlength: 8; maxlength: 12; required: digit"));
    // The misspelt key in the third case is deliberate: it is what makes the rule fail to parse.
    const struct {
        bool on;
        std::string_view text;
        bool carried;
    } cases[] = {
        {false, kRule, false},
        {true, kRule, true},
        {true, "minlenght: 8", false},
        {true, "allowed: digit, [\x81\x98]", false},  // not ASCII
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.on ? " on" : " off"));
        StoredSettings stored;
        stored.ruleText = c.text;
        MainWindowValues window;
        window.checkedButtons[kHalNum] = true;
        // These lengths lie outside the rule's 8 to 12 on purpose: the builder must leave them
        // alone and not fit them to the rule.
        window.lengthTexts = {u"20", u"30"};
        // The switch is taken from the window and the text from the stored settings; the stored
        // ruleSwitch stays at its default of off in every case, so it cannot be what turns the
        // rule on.
        window.ruleOn = c.on;
        const GenerationRequest wide = buildRequest(window, stored);
        ByteMainWindowValues byteWindow;
        byteWindow.checkedButtons[kHalNum] = true;
        byteWindow.ruleOn = c.on;
        const ByteGenerationRequest bytes = buildRequest(byteWindow, stored);
        EXPECT_EQ(wide.rule, c.carried ? std::optional(rule) : std::nullopt);
        EXPECT_EQ(bytes.rule, wide.rule);
        EXPECT_TRUE(wide.checkedClasses[kHalNum]);
        EXPECT_EQ(wide.lengthValues, (std::array<std::int32_t, 2>{20, 30}));
    }
}

}  // namespace
}  // namespace zelmar

// The settings file read whole into StoredSettings: each key into its field, its default where it
// is absent, each text within the room of the key's one read.
#include "stored_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_settings_file.h"

namespace zelmar {
namespace {

using test::FakeSettingsFile;

TEST(StoredSettings, AnEmptyFileGivesEveryDefault) {
    const StoredSettings stored = readStoredSettings(FakeSettingsFile());
    EXPECT_EQ(stored, StoredSettings());
    EXPECT_EQ(stored.firstLength, 8);
    EXPECT_EQ(stored.secondLength, 8);
    EXPECT_TRUE(stored.randomMethod.isOn());
    EXPECT_FALSE(stored.formSwitch.isOn());
    EXPECT_EQ(stored.batchSwitch.value, 0);
    EXPECT_EQ(stored.batchCount, 100);
    EXPECT_FALSE(stored.warningDismissed.isOn());
    for (const CharacterClass& c : kCharacterClasses) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(stored.classSwitches[c.order].value, 0);
        EXPECT_EQ(stored.classFrequencies[c.order], 3);
        if (isFixedClass(c.order)) {
            EXPECT_EQ(stored.classCharacters[c.order], c.defaultBytes);
        }
    }
    EXPECT_EQ(stored.freeText, "");
    EXPECT_EQ(stored.formPattern, "");
    EXPECT_FALSE(stored.ruleSwitch.isOn());
    EXPECT_EQ(stored.ruleText, "");
}

TEST(StoredSettings, EveryKeyReachesItsField) {
    FakeSettingsFile file;
    file.set("Setting", "Number1", "150");
    file.set("Setting", "Number2", "");  // an emptied length field: GetInt gives the default
    file.set("Setting", "Method", "7");
    file.set("Setting", "Form", "1");
    file.set("Setting", "Plural", "2");
    file.set("Setting", "N", "-4");
    file.set("Setting", "Warning", "1");
    for (const CharacterClass& c : kCharacterClasses) {
        file.set("Setting", c.key, std::to_string(c.order % 3));
        file.set("Character", c.key, "chars of " + std::string(c.key));
        file.set("Frequency", c.key, std::to_string(c.order + 1));
    }
    file.set("Character", "HalNum", "");  // present but empty: no characters
    file.set("Character", "Free", "\x82\xA0 free");
    file.set("Character", "Form", "*\x82\xA0*");
    file.set("Setting", "Rule", "1");
    file.set("Character", "Rule", "minlength: 8; required: digit");

    const StoredSettings stored = readStoredSettings(file);
    EXPECT_EQ(stored.firstLength, 150);
    EXPECT_EQ(stored.secondLength, 8);
    EXPECT_EQ(stored.randomMethod.value, 7);
    EXPECT_FALSE(stored.randomMethod.isOn());
    EXPECT_TRUE(stored.formSwitch.isOn());
    EXPECT_EQ(stored.batchSwitch.value, 2);
    EXPECT_FALSE(stored.batchSwitch.isOn());
    EXPECT_EQ(stored.batchCount, -4);
    EXPECT_TRUE(stored.warningDismissed.isOn());
    for (const CharacterClass& c : kCharacterClasses) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(stored.classSwitches[c.order].value, static_cast<int>(c.order % 3));
        EXPECT_EQ(stored.classFrequencies[c.order], static_cast<int>(c.order + 1));
        if (isFixedClass(c.order) && c.key != "HalNum") {
            EXPECT_EQ(stored.classCharacters[c.order], "chars of " + std::string(c.key));
        }
    }
    EXPECT_EQ(stored.classCharacters[classIndexOfKey("HalNum")], "");
    EXPECT_EQ(stored.freeText, "\x82\xA0 free");
    EXPECT_EQ(stored.formPattern, "*\x82\xA0*");
    EXPECT_TRUE(stored.ruleSwitch.isOn());
    EXPECT_EQ(stored.ruleText, "minlength: 8; required: digit");
}

// Each text is read once, with room for its widest reader: class characters for 99 double-byte
// characters of the wide-text generator (the editor takes 100 bytes), the free text for 999
// bytes, the pattern for the details dialog's 1999, the rule for 1,000.
TEST(StoredSettings, TextsAreReadWithTheRoomOfTheirWidestReader) {
    FakeSettingsFile file;
    file.set("Character", "AllKana", std::string(300, 'k'));
    file.set("Character", "Free", std::string(1500, 'f'));
    file.set("Character", "Form", std::string(2500, '*'));
    file.set("Character", "Rule", std::string(1500, ' '));
    const StoredSettings stored = readStoredSettings(file);
    EXPECT_EQ(stored.classCharacters[classIndexOfKey("AllKana")], std::string(198, 'k'));
    EXPECT_EQ(stored.freeText, std::string(999, 'f'));
    EXPECT_EQ(stored.formPattern, std::string(1999, '*'));
    EXPECT_EQ(stored.ruleText, std::string(1000, ' '));  // the rule field's 1,000 characters
}

// A text that would send a control to a terminal or a batch file is refused as it is read: its
// key is named and its default stands in. Other texts, and spaces among them, are kept.
TEST(StoredSettings, ATextWithAControlCharacterGivesItsDefault) {
    FakeSettingsFile file;
    file.set("Character", "HalNum", "12\x1b[2J");  // ESC: a terminal's escape
    file.set("Character", "HalEngSma", "ab\x07");  // BEL
    file.set("Character", "HalSig", "!\x7f");      // DEL
    file.set("Character", "HalKana", "\xb1\xb2");  // kana, kept
    file.set("Character", "Free", "free\ttext");
    file.set("Character", "Form", "**\x0d");
    const StoredSettings stored = readStoredSettings(file);
    const std::vector<std::string_view> refused{"HalEngSma", "HalNum", "HalSig", "Free", "Form"};
    EXPECT_EQ(stored.refusedTextKeys, refused);  // in the order of the file's reads
    for (const CharacterClass& c : kCharacterClasses) {
        if (isFixedClass(c.order) && c.key != "HalKana") {
            EXPECT_EQ(stored.classCharacters[c.order], c.defaultBytes) << c.key;
        }
    }
    EXPECT_EQ(stored.classCharacters[classIndexOfKey("HalKana")], "\xb1\xb2");
    EXPECT_EQ(stored.freeText, "");
    EXPECT_EQ(stored.formPattern, "");

    // A rule is kept as it is, whatever it holds: its refusal is the rule's own.
    FakeSettingsFile rule;
    rule.set("Character", "Rule", "allowed: [\x1b]");
    EXPECT_TRUE(readStoredSettings(rule).refusedTextKeys.empty());
    EXPECT_EQ(readStoredSettings(rule).ruleText, "allowed: [\x1b]");

    FakeSettingsFile plain;
    plain.set("Character", "Free", " a b ");
    EXPECT_TRUE(readStoredSettings(plain).refusedTextKeys.empty());
}

}  // namespace
}  // namespace zelmar

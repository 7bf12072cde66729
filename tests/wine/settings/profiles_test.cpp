// Profiles through the real profile functions, each test in a fresh current directory; the
// portable reader of zelmar must read every file that they leave as they do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver.h"
#include "profile_file.h"
#include "profiles.h"
#include "settings_store.h"

namespace driver = zelmar::driver;

namespace zelmar {
namespace {

class ProfileStoreTest : public testing::Test {
protected:
    void SetUp() override {
        dir = driver::freshWorkDir();
        ASSERT_TRUE(SetCurrentDirectoryW(dir.c_str()));
        store = SettingsStore::forCurrentDirectory();
    }

    void writeFile(std::string_view bytes) { ASSERT_TRUE(driver::writeSettingsBytes(dir, bytes)); }
    std::string fileBytes() const { return driver::readSettingsBytes(dir).value_or("(absent)"); }
    ProfileFile portable() const { return parseProfileFile(fileBytes()); }

    // The store and the portable reader give the same profiles, with the same choices.
    void expectReadersAgree() const {
        const ProfileFile file = portable();
        const std::vector<std::u16string> names = listProfiles(store);
        EXPECT_EQ(listProfiles(file), names);
        for (const std::u16string& name : names) {
            EXPECT_EQ(readProfile(file, name), readProfile(store, name)) << toCp932(name);
        }
        EXPECT_EQ(lastChosenProfile(file), lastChosenProfile(store));
    }

    std::filesystem::path dir;
    SettingsStore store;
};

// Every choice away from its default, texts that the reader would change unless quoted among
// them; seed varies them.
StoredSettings unusualChoices(int seed) {
    StoredSettings choices;
    choices.firstLength = 12 + seed;
    choices.secondLength = 40 + seed;
    choices.randomMethod = StoredSwitch{seed % 2};
    choices.formSwitch = StoredSwitch{1};
    choices.batchSwitch = StoredSwitch{2};
    choices.batchCount = 5000 + seed;
    choices.everyClassSwitch = StoredSwitch{1};
    choices.ruleSwitch = StoredSwitch{1};
    for (const CharacterClass& c : kCharacterClasses) {
        choices.classSwitches[c.order] = StoredSwitch{static_cast<int>((c.order + seed) % 2)};
        choices.classFrequencies[c.order] = static_cast<int>(c.order) + seed;
        if (isFixedClass(c.order)) {
            choices.classCharacters[c.order] =
                toCp932(u"  字" + std::u16string(c.order + 1, u'ア'));
        }
    }
    choices.classCharacters[0] = "\"quoted\"";
    choices.freeText = toCp932(u"\u3000自由 " + std::u16string(seed + 1, u'x'));
    choices.formPattern = "'*-*'";
    choices.ruleText = "minlength: 8; required: digit; allowed: [-#+]";
    return choices;
}

// Written and read back byte for byte, under the file's own spelling of the name; the current
// choices stay as they were, and a profile saved again keeps its place.
TEST_F(ProfileStoreTest, ChoicesReadBackAsTheyWereSaved) {
    const std::u16string names[] = {u"銀行", std::u16string(32, u'行'), u"a", u"ｱ 'ネット' 2"};
    writeFile("[Setting]\r\nWarning=1\r\nHalNum=1\r\n");
    for (int seed = 0; seed < 4; ++seed) {
        ASSERT_EQ(saveProfile(store, names[seed], unusualChoices(seed)), ProfileSaving::Saved);
    }
    ASSERT_EQ(saveProfile(store, names[0], unusualChoices(7)), ProfileSaving::Saved);
    EXPECT_EQ(listProfiles(store), std::vector<std::u16string>(std::begin(names), std::end(names)));
    for (int seed = 0; seed < 4; ++seed) {
        StoredSettings expected = unusualChoices(seed == 0 ? 7 : seed);
        expected.warningDismissed = StoredSwitch{1};  // the window's state, from [Setting]
        EXPECT_EQ(readProfile(store, names[seed]), expected) << seed;
    }
    StoredSettings current;
    current.warningDismissed = StoredSwitch{1};
    current.classSwitches[classIndexOfKey("HalNum")] = StoredSwitch{1};
    EXPECT_EQ(readStoredSettings(store), current);
    const std::string bytes = fileBytes();
    EXPECT_TRUE(
        bytes.starts_with("[Setting]\r\nWarning=1\r\nHalNum=1\r\n[Setting:\x8b\xe2\x8d\x73]\r\n"
                          "Number1=19\r\n"));
    EXPECT_NE(bytes.find("[Frequency:" + toCp932(names[1]) + "]\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Free=\"" + toCp932(u"\u3000自由 ") + "xxxxxxxx\"\r\n"),
              std::string::npos);
    expectReadersAgree();
}

TEST_F(ProfileStoreTest, ARefusedNameWritesNothing) {
    const std::u16string refused[] = {u"",     std::u16string(33, u'a'),
                                      u"a:b",  u"[a]",
                                      u"a=b",  u"a,b",
                                      u" a",   u"a\u3000",
                                      u"a\tb", u"\u20ac"};
    for (const std::u16string& name : refused) {
        EXPECT_EQ(saveProfile(store, name, unusualChoices(0)), ProfileSaving::NameRefused)
            << toCp932(name);
        EXPECT_FALSE(deleteProfile(store, name));
    }
    EXPECT_EQ(fileBytes(), "(absent)");
}

// A hundred profiles: the hundred and first is refused, one of the hundred can still be saved
// over, and after a deletion the new one is made, last.
TEST_F(ProfileStoreTest, AHundredProfilesAtMost) {
    std::string bytes;
    std::vector<std::u16string> names;
    for (int i = 1; i <= 100; ++i) {
        // Appended step by step: GCC 12 takes a chain of + on literals for an overlap.
        std::string name = "p";
        name += std::to_string(i);
        bytes += "[Setting:";
        bytes += name;
        bytes += "]\r\nN=";
        bytes += std::to_string(i);
        bytes += "\r\n";
        names.emplace_back(name.begin(), name.end());
    }
    writeFile(bytes);
    EXPECT_EQ(listProfiles(store), names);
    EXPECT_EQ(readProfile(store, u"p100")->batchCount, 100);
    EXPECT_EQ(saveProfile(store, u"new", unusualChoices(0)), ProfileSaving::TooMany);
    EXPECT_EQ(fileBytes(), bytes);
    EXPECT_EQ(saveProfile(store, u"P50", unusualChoices(1)), ProfileSaving::Saved);
    EXPECT_EQ(readProfile(store, u"p50")->batchCount, 5001);
    ASSERT_TRUE(deleteProfile(store, u"p1"));
    EXPECT_EQ(saveProfile(store, u"new", unusualChoices(2)), ProfileSaving::Saved);
    names.erase(names.begin());
    names.push_back(u"new");
    EXPECT_EQ(listProfiles(store), names);
    expectReadersAgree();
}

// Sections of other programs, sections that name no valid profile and comments stay as they
// were through saving, saving over and deleting; deleting takes a repeated section out too.
TEST_F(ProfileStoreTest, OtherSectionsAreKept) {
    const std::string kept =
        "[Setting]\r\nHalNum=1\r\n;comment\r\n[Other]\r\nKey=1\r\n[Setting:]\r\nN=5\r\n"
        "[Setting:a=b]\r\nN=6\r\n[Character:only]\r\nFree=x\r\n[Setting:x:y]\r\nN=7\r\n";
    writeFile(kept + "[Setting:bank]\r\nN=1\r\n[setting:BANK]\r\nN=2\r\n");
    EXPECT_EQ(listProfiles(store), std::vector<std::u16string>{u"bank"});
    EXPECT_EQ(readProfile(store, u"Bank")->batchCount, 1);
    ASSERT_EQ(saveProfile(store, u"BANK", unusualChoices(0)), ProfileSaving::Saved);
    ASSERT_EQ(saveProfile(store, u"店", unusualChoices(1)), ProfileSaving::Saved);
    EXPECT_EQ(listProfiles(store), (std::vector<std::u16string>{u"bank", u"店"}));
    expectReadersAgree();
    EXPECT_TRUE(deleteProfile(store, u"BaNk"));
    EXPECT_TRUE(deleteProfile(store, u"店"));
    EXPECT_FALSE(deleteProfile(store, u"店"));
    EXPECT_EQ(fileBytes(), kept);
}

// A profile edited by hand, with values out of range, reads as the same keys of the current
// choices read, by the store and by the portable reader.
TEST_F(ProfileStoreTest, AHandEditedProfileReadsAsTheCurrentChoicesWould) {
    const std::string keys = toCp932(
        u"Number1=150\r\nNumber2=-3\r\nMethod=7\r\nPlural=2\r\nN=0\r\nEveryClass=1\r\nRule=1\r\n"
        u"HalNum=1\r\nZenHira=yes\r\nHalEngBig=-1\r\nZenNum=4294967297\r\nAllKana=  \"カナ\"  \r\n"
        u"HalSig=!\x1b\r\nFree='自由'\r\nForm=\"\r\n");
    std::string current;
    std::string profiled;
    for (const char* section : {"Setting", "Character", "Frequency"}) {
        current += std::string("[") + section + "]\r\n" + keys;
        profiled += std::string("[") + section + ":" + toCp932(u"Ｘ銀行") + "]\r\n" + keys;
    }
    writeFile(current);
    const StoredSettings expected = readStoredSettings(store);
    EXPECT_EQ(expected.firstLength, 150);
    EXPECT_EQ(expected.refusedTextKeys, std::vector<std::string_view>{"HalSig"});
    writeFile(profiled);
    EXPECT_EQ(readProfile(store, u"ｘ銀行"), expected);
    EXPECT_EQ(readStoredSettings(store), StoredSettings());
    expectReadersAgree();
}

TEST_F(ProfileStoreTest, TheLastChosenProfileIsRemembered) {
    ASSERT_EQ(saveProfile(store, u"銀行", unusualChoices(0)), ProfileSaving::Saved);
    EXPECT_EQ(lastChosenProfile(store), std::nullopt);
    ASSERT_TRUE(writeLastChosenProfile(store, u"銀行"));
    EXPECT_EQ(lastChosenProfile(store), u"銀行");
    expectReadersAgree();
    ASSERT_TRUE(writeLastChosenProfile(store, u""));
    EXPECT_EQ(lastChosenProfile(store), std::nullopt);
    ASSERT_TRUE(writeLastChosenProfile(store, u"銀行"));
    ASSERT_TRUE(deleteProfile(store, u"銀行"));
    EXPECT_EQ(lastChosenProfile(store), std::nullopt);
}

// The real functions match section names without regard to ASCII case only, and the portable
// reader with them; a profile's name is one whatever its case in every script, and is read
// through the file's own spelling, which both find.
TEST_F(ProfileStoreTest, NamesMatchAsTheProfileFunctionsMatchThem) {
    ASSERT_EQ(GetACP(), 932u);
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"Bank", u"bANK"}, {u"ＢＡＮＫ", u"ｂａｎｋ"},
        {u"ΑΣΩ", u"ασω"},   {u"ЁЯ", u"ёя"},
        {u"ⅠⅩ", u"ⅰⅹ"},     {u"ア", u"ｱ"},
        {u"あ", u"ア"},     {u"Ａ", u"a"},
    };
    for (const auto& [written, asked] : cases) {
        SCOPED_TRACE(driver::toUtf8(written + u" / " + asked));
        writeFile("[Setting:" + toCp932(written) + "]\r\nN=5\r\n");
        const std::string section = "Setting:" + toCp932(asked);
        EXPECT_EQ(portable().GetInt(section, "N", 0), store.GetInt(section, "N", 0));
        const std::optional<StoredSettings> profile = readProfile(store, asked);
        EXPECT_EQ(profile.has_value(), sameProfileName(written, asked));
        if (profile) {
            EXPECT_EQ(profile->batchCount, 5);
        }
        expectReadersAgree();
    }
}

}  // namespace
}  // namespace zelmar

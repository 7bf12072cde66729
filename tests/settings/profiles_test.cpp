// Profiles through the portable reader: their names, their order, and their choices read as the
// current ones are. Writing them is tested against the real profile functions under Wine.
#include "profiles.h"

#include <gtest/gtest.h>

#include <string>

#include "profile_file.h"

namespace zelmar {
namespace {

TEST(ProfileNames, AreOneToThirtyTwoCharactersOfCodePage932WithoutTheFileSigns) {
    const std::pair<std::u16string, ProfileNameProblem> cases[] = {
        {u"銀", ProfileNameProblem::None},
        {u"a", ProfileNameProblem::None},
        {std::u16string(32, u'行'), ProfileNameProblem::None},  // 64 bytes in the file
        {u"ｱｲ 銀行 (個人)・ネット＃1;'\"", ProfileNameProblem::None},
        {u"", ProfileNameProblem::Empty},
        {std::u16string(33, u'a'), ProfileNameProblem::TooLong},
        {u"a[b", ProfileNameProblem::Reserved},
        {u"a]", ProfileNameProblem::Reserved},
        {u"Setting:a", ProfileNameProblem::Reserved},
        {u"a=b", ProfileNameProblem::Reserved},
        {u"a,b", ProfileNameProblem::Reserved},
        {u"a\tb", ProfileNameProblem::Control},
        {u"a\x7f", ProfileNameProblem::Control},
        {u"a\u0085", ProfileNameProblem::Control},
        {u" a", ProfileNameProblem::BlankAtAnEnd},
        {u"a ", ProfileNameProblem::BlankAtAnEnd},
        {u"銀行\u3000", ProfileNameProblem::BlankAtAnEnd},
        {u"銀行\u301c", ProfileNameProblem::NotCp932},  // the wave dash is U+FF5E in code page 932
        {u"\u20ac", ProfileNameProblem::NotCp932},
        {u"한", ProfileNameProblem::NotCp932},
    };
    for (const auto& [name, problem] : cases) {
        EXPECT_EQ(profileNameProblem(name), problem) << toCp932(name);
    }
}

TEST(ProfileNames, MatchWithoutRegardToCaseInEveryScriptOfCodePage932) {
    const std::pair<std::u16string_view, std::u16string_view> same[] = {
        {u"Bank", u"bANK"}, {u"ＢＡＮＫ", u"ｂａｎｋ"}, {u"ΑΒΣΩ", u"αβσω"},
        {u"ЁЯ", u"ёя"},     {u"Ⅰ Ⅹ", u"ⅰ ⅹ"},           {u"銀行", u"銀行"},
    };
    for (const auto& [first, second] : same) {
        EXPECT_TRUE(sameProfileName(first, second)) << toCp932(first);
    }
    const std::pair<std::u16string_view, std::u16string_view> other[] = {
        {u"bank", u"ｂａｎｋ"},
        {u"ア", u"ｱ"},
        {u"あ", u"ア"},
        {u"bank", u"banks"},
    };
    for (const auto& [first, second] : other) {
        EXPECT_FALSE(sameProfileName(first, second)) << toCp932(first);
    }
}

// The names come from the [Setting:NAME] sections, in the order of the file; a section that
// names no valid profile, or repeats one in another case, is no profile.
TEST(ProfileList, NamesTheSettingSectionsInTheirOrder) {
    const ProfileFile file = parseProfileFile(
        toCp932(u"[Setting]\r\nN=1\r\n[Setting:銀行]\r\n[Character:店]\r\nFree=x\r\n[Other:店]\r\n"
                u"[setting:ｂａｎｋ]\r\n[Setting:]\r\n[Setting: pad]\r\n[Setting:a=b]\r\n"
                u"[Setting:Ａ:Ｂ]\r\n[Setting:ＢＡＮＫ]\r\n[SETTING:航空]\r\n[Setting:銀行]\r\n"));
    EXPECT_EQ(listProfiles(file), (std::vector<std::u16string>{u"銀行", u"ｂａｎｋ", u"航空"}));
    EXPECT_EQ(readProfile(file, u"ＢＡＮＫ"), readProfile(file, u"ｂａｎｋ"));
    EXPECT_EQ(findProfileName(listProfiles(file), u"ＢａＮｋ"), u"ｂａｎｋ");
    EXPECT_EQ(findProfileName(listProfiles(file), u"店"), std::nullopt);
}

TEST(ProfileList, HoldsAtMostAHundredAndLeavesTheRestAlone) {
    std::string text;
    for (int i = 1; i <= 120; ++i) {
        text += "[Setting:p" + std::to_string(i) + "]\r\n";
    }
    const std::vector<std::u16string> names = listProfiles(parseProfileFile(text));
    ASSERT_EQ(names.size(), 100u);
    EXPECT_EQ(names.front(), u"p1");
    EXPECT_EQ(names.back(), u"p100");
}

// A profile edited by hand reads with the defaults and the values, odd ones included, that the
// same keys give in today's sections; the window's own state stays the current one.
TEST(ProfileReading, GivesWhatTheSameKeysGiveAsTheCurrentChoices) {
    const std::u16string keys =
        u"Number1=150\r\nNumber2=-3\r\nMethod=7\r\nPlural=2\r\nN=0\r\nEveryClass=1\r\n"
        u"Rule=1\r\nHalNum=1\r\nZenHira=yes\r\nWarning=1\r\nClipClear=5\r\n"
        u"HalNum=1234\r\nAllKana=  \"カナ\"  \r\nHalSig=!\x1b\r\nFree='自由'\r\n"
        u"Rule=minlength: 8\r\nHalEngBig=-1\r\nZenNum=4294967297\r\n";
    // The window's state first: the first key of a name wins.
    const std::u16string state = u"Warning=0\r\nClipClear=60\r\n";
    const auto fileOf = [&](std::u16string_view suffix) {
        std::u16string text = suffix.empty() ? u"" : u"[Setting]\r\n" + state;
        for (const std::u16string_view section : {u"Setting", u"Character", u"Frequency"}) {
            // Appended step by step: GCC 12 takes a chain of + on literals for an overlap.
            text += u'[';
            text += section;
            text += suffix;
            text += u"]\r\n";
            if (suffix.empty() && section == u"Setting") {
                text += state;
            }
            text += keys;
        }
        return parseProfileFile(toCp932(text));
    };
    const ProfileFile current = fileOf(u"");
    const ProfileFile profiled = fileOf(u":銀行");
    const StoredSettings expected = readStoredSettings(current);
    const std::optional<StoredSettings> profile = readProfile(profiled, u"銀行");
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(expected.warningDismissed.value, 0);
    EXPECT_EQ(expected.clipboardClearDelay, 60);
    EXPECT_EQ(expected.firstLength, 150);
    EXPECT_EQ(expected.refusedTextKeys, std::vector<std::string_view>{"HalSig"});
    EXPECT_EQ(*profile, expected);
    StoredSettings currentOfProfiled;  // today's sections hold the window's state alone
    currentOfProfiled.clipboardClearDelay = 60;
    EXPECT_EQ(readStoredSettings(profiled), currentOfProfiled);
    EXPECT_EQ(readProfile(profiled, u"店"), std::nullopt);
}

TEST(ProfileReading, TheLastChosenNamesAProfileOfTheFile) {
    const std::pair<const char16_t*, std::optional<std::u16string>> cases[] = {
        {u"[Setting]\r\nProfile=ａ\r\n[Setting:Ａ]\r\n", u"Ａ"},
        {u"[Setting]\r\nProfile=銀行\r\n[Setting:店]\r\n", std::nullopt},
        {u"[Setting]\r\nProfile=\r\n[Setting:店]\r\n", std::nullopt},
        {u"[Setting:店]\r\n", std::nullopt},
        {u"[Setting]\r\nProfile=a=b\r\n[Setting:a=b]\r\n", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(lastChosenProfile(parseProfileFile(toCp932(text))), expected) << toCp932(text);
    }
}

}  // namespace
}  // namespace zelmar

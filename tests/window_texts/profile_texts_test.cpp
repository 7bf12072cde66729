/*
 * Checks the Japanese messages and questions about profiles: those for a refused name, a failed
 * save or deletion, the questions before overwriting or deleting, and the list entry with its mark
 * for changes. Exact wording is compared where a limit, a file or a profile is named. The texts
 * gathered in the loops also make a round trip through code page 932, since a character it lacks
 * would be lost on the byte-text path.
 */
#include "profile_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cp932.h"
#include "utf8_text.h"

namespace zelmar {
namespace {

std::string utf8(std::u16string_view text) {
    return utf8FromUtf16(text);
}

// The byte-text path shows every text as code page 932: each must come back unchanged.
void expectShownOnBytes(std::u16string_view text) {
    // fromCp932 gives an optional, so bytes that do not decode fail here just as a changed text
    // does.
    EXPECT_EQ(fromCp932(toCp932(text)), std::u16string(text)) << utf8(text);
}

TEST(ProfileTexts, EachRefusedNameHasItsOwnText) {
    std::set<std::u16string> texts;
    for (const ProfileNameProblem problem :
         {ProfileNameProblem::Empty, ProfileNameProblem::TooLong, ProfileNameProblem::NotCp932,
          ProfileNameProblem::Reserved, ProfileNameProblem::Control,
          ProfileNameProblem::BlankAtAnEnd}) {
        const std::u16string text = profileNameProblemText(problem);
        EXPECT_FALSE(text.empty()) << static_cast<int>(problem);
        expectShownOnBytes(text);
        texts.insert(text);
    }
    // Two problems sharing a text would leave fewer than six entries. The list above is written by
    // hand, so a new problem has to be added there and counted here.
    EXPECT_EQ(texts.size(), 6u);
    EXPECT_EQ(profileNameProblemText(ProfileNameProblem::None), u"");
    EXPECT_EQ(profileNameProblemText(ProfileNameProblem::TooLong),
              u"プロファイル名は32文字までです");
}

TEST(ProfileTexts, RefusedSavesSayWhyAndNameTheProfile) {
    EXPECT_EQ(profileSavingText(ProfileSaving::Saved, u"銀行"), u"");
    // The leading blank in the name is what selects the message: the reason is worked out from the
    // name itself.
    EXPECT_EQ(profileSavingText(ProfileSaving::NameRefused, u" 銀行"),
              profileNameProblemText(ProfileNameProblem::BlankAtAnEnd));
    EXPECT_EQ(
        profileSavingText(ProfileSaving::TooMany, u"銀行"),
        u"プロファイルは100個までです。新しく保存するには、ほかのプロファイルを削除してください");
    EXPECT_EQ(profileSavingText(ProfileSaving::NotWritten, u"銀行"),
              u"「Zelmarquintos.ini」にプロファイルを保存できませんでした");
    for (const std::u16string& text :
         {profileSavingText(ProfileSaving::TooMany, u"銀行"),
          profileSavingText(ProfileSaving::NotWritten, u"銀行"), profileNotDeletedText(),
          overwriteProfileQuestion(u"銀行"), deleteProfileQuestion(u"銀行"),
          std::u16string(kUnnamedChoicesEntry)}) {
        expectShownOnBytes(text);
    }
}

TEST(ProfileTexts, TheEntryIsMarkedWhileTheChoicesDiffer) {
    EXPECT_EQ(profileEntryText(u"銀行", false), u"銀行");
    EXPECT_EQ(profileEntryText(u"銀行", true), u"銀行（変更あり）");
    EXPECT_EQ(overwriteProfileQuestion(u"Shop"),
              u"プロファイル「Shop」はすでにあります。上書きしますか？");
    EXPECT_EQ(deleteProfileQuestion(u"Shop"), u"プロファイル「Shop」を削除しますか？");
}

}  // namespace
}  // namespace zelmar

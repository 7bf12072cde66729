#include "profile_texts.h"

#include "decimal_text.h"
#include "settings_schema.h"

namespace zelmar {
namespace {

std::u16string quotedProfile(std::u16string_view name) {
    return std::u16string(u"プロファイル「").append(name).append(u"」");
}

}  // namespace

std::u16string profileEntryText(std::u16string_view name, bool changed) {
    std::u16string text(name);
    if (changed) {
        text += u"（変更あり）";
    }
    return text;
}

std::u16string overwriteProfileQuestion(std::u16string_view name) {
    return quotedProfile(name) + u"はすでにあります。上書きしますか？";
}

std::u16string deleteProfileQuestion(std::u16string_view name) {
    return quotedProfile(name) + u"を削除しますか？";
}

// A switch without a default: a problem without a text does not build.
std::u16string profileNameProblemText(ProfileNameProblem problem) {
    switch (problem) {
        case ProfileNameProblem::None:
            return {};
        case ProfileNameProblem::Empty:
            return u"プロファイル名を入力してください";
        case ProfileNameProblem::TooLong:
            return u"プロファイル名は" + decimalText<char16_t>(schema::kLongestProfileName) +
                   u"文字までです";
        case ProfileNameProblem::NotCp932:
            return u"プロファイル名に保存できない文字が含まれています";
        case ProfileNameProblem::Reserved:
            return u"プロファイル名に [ ] : = , は使えません";
        case ProfileNameProblem::Control:
            return u"プロファイル名に制御文字は使えません";
        case ProfileNameProblem::BlankAtAnEnd:
            return u"プロファイル名の最初と最後に空白は使えません";
    }
    return {};
}

std::u16string profileSavingText(ProfileSaving saving, std::u16string_view name) {
    switch (saving) {
        case ProfileSaving::Saved:
            return {};
        case ProfileSaving::NameRefused:
            return profileNameProblemText(profileNameProblem(name));
        case ProfileSaving::TooMany:
            return u"プロファイルは" + decimalText<char16_t>(schema::kMostProfiles) +
                   u"個までです。新しく保存するには、ほかのプロファイルを削除してください";
        case ProfileSaving::NotWritten:
            return u"「Zelmarquintos.ini」にプロファイルを保存できませんでした";
    }
    return {};
}

std::u16string profileNotDeletedText() {
    return u"「Zelmarquintos.ini」からプロファイルを削除できませんでした";
}

}  // namespace zelmar

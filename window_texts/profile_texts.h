// The window's texts for profiles: the list's entries, the questions before a profile is
// overwritten or deleted, and why a profile was not saved. UTF-16; the byte-text path converts
// them to code page 932.
#pragma once

#include <string>
#include <string_view>

#include "profile_names.h"
#include "profiles.h"

namespace zelmar {

// The list's first entry: the current choices, which no profile holds.
inline constexpr std::u16string_view kUnnamedChoicesEntry = u"（現在の設定）";

// A profile's entry in the list: its name, marked while the current choices differ from it.
std::u16string profileEntryText(std::u16string_view name, bool changed);

// 確認 questions (はい/いいえ).
std::u16string overwriteProfileQuestion(std::u16string_view name);
std::u16string deleteProfileQuestion(std::u16string_view name);

// Why the name cannot be a profile's; empty for ProfileNameProblem::None.
std::u16string profileNameProblemText(ProfileNameProblem problem);

// Why a profile was not saved under the name; empty for ProfileSaving::Saved. The messages of
// the file name no profile: the user has just typed or chosen it.
std::u16string profileSavingText(ProfileSaving saving, std::u16string_view name);

std::u16string profileNotDeletedText();

}  // namespace zelmar

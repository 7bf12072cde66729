// A profile's name: which names may be one, and which names are one profile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelmar {

// The unit that a name's unit matches, case aside: the letters with a case that code page 932
// holds (Latin, full-width Latin, Greek, Cyrillic, Roman numerals) in their lower case.
char16_t foldedNameUnit(char16_t unit);

// True when the two names are one profile: without regard to case in every script of code page
// 932 that has one, so that no two profiles are names that a system's profile functions may
// take for one section (Wine 8's match ASCII letters only without regard to case). Reads and
// writes use the name as the file spells it, which every reader finds.
bool sameProfileName(std::u16string_view first, std::u16string_view second);

enum class ProfileNameProblem : std::uint8_t {
    None,
    Empty,
    TooLong,       // more than 32 characters
    NotCp932,      // a character that code page 932 does not hold
    Reserved,      // [ ] : = , which would break the section's line or the name
    Control,       // a control character
    BlankAtAnEnd,  // a blank, or the ideographic space, first or last
};

ProfileNameProblem profileNameProblem(std::u16string_view name);

// The set of choices that a section holds: the current ones ([Setting]...), or a profile's.
struct SectionOfChoices {
    std::string_view kind;   // schema::kSettingSection, kCharacterSection or kFrequencySection
    std::u16string profile;  // empty for the current choices
};

// What a section's name (code page 932, as the profile functions list it) says; nullopt for a
// section of no choices, "Setting:" with a name that is refused among them.
std::optional<SectionOfChoices> sectionOfChoices(std::string_view section);

// The profiles of the file: one for each valid name of a [Setting:NAME] section, at its first
// such section, spelt as there, in the order of the file; at most 100 (the others are left
// alone).
std::vector<std::u16string> profileNamesOf(std::span<const std::string> sections);

// The name as the list spells it; nullopt when no profile of the list has the name.
std::optional<std::u16string> findProfileName(std::span<const std::u16string> names,
                                              std::u16string_view name);

}  // namespace zelmar

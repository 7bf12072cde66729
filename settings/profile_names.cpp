/*
 * Decides which names a profile may have and which count as the same, and picks the profiles out
 * of a list of section names. A section name is decoded, split at its first separator, matched
 * against the known kinds, and the rest is checked as a profile name. Comparisons share one case
 * folding, and a lookup gives back the listed spelling, not the one asked for.
 */
#include "profile_names.h"

#include <algorithm>

#include "cp932.h"
#include "settings_schema.h"

namespace zelmar {

char16_t foldedNameUnit(char16_t unit) {
    struct Range {
        char16_t first;
        char16_t last;
        char16_t lowerFirst;
    };
    // Every upper-case letter that code page 932 holds, with its lower case there as well.
    static constexpr Range kUpperCase[] = {
        {u'A', u'Z', u'a'},
        {u'\u0391', u'\u03A1', u'\u03B1'},
        {u'\u03A3', u'\u03A9', u'\u03C3'},
        {u'\u0401', u'\u0401', u'\u0451'},
        {u'\u0410', u'\u042F', u'\u0430'},
        {u'\u2160', u'\u2169', u'\u2170'},
        {u'\uFF21', u'\uFF3A', u'\uFF41'},
    };
    // Each range maps by a fixed offset: U+0416 is 6 past U+0410 and becomes U+0436. Units outside
    // the ranges stay as they are, so full-width and ASCII letters never match each other.
    for (const Range& range : kUpperCase) {
        if (unit >= range.first && unit <= range.last) {
            return static_cast<char16_t>(unit - range.first + range.lowerFirst);
        }
    }
    return unit;
}

bool sameProfileName(std::u16string_view first, std::u16string_view second) {
    return std::ranges::equal(first, second, [](char16_t a, char16_t b) {
        return foldedNameUnit(a) == foldedNameUnit(b);
    });
}

// Reports the first problem met. The empty test has to come first, since front() and back() below
// need a unit; a tab at an end is reported as Control, not as a blank.
ProfileNameProblem profileNameProblem(std::u16string_view name) {
    if (name.empty()) {
        return ProfileNameProblem::Empty;
    }
    if (name.size() > schema::kLongestProfileName) {
        return ProfileNameProblem::TooLong;
    }
    const auto isBlank = [](char16_t unit) { return unit == u' ' || unit == u'\u3000'; };
    for (const char16_t unit : name) {
        if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F)) {
            return ProfileNameProblem::Control;
        }
        if (std::u16string_view(u"[]:=,").find(unit) != std::u16string_view::npos) {
            return ProfileNameProblem::Reserved;
        }
        if (!fitsCp932(unit)) {
            return ProfileNameProblem::NotCp932;
        }
    }
    if (isBlank(name.front()) || isBlank(name.back())) {
        return ProfileNameProblem::BlankAtAnEnd;
    }
    return ProfileNameProblem::None;
}

std::optional<SectionOfChoices> sectionOfChoices(std::string_view section) {
    const std::optional<std::u16string> name = fromCp932(section);
    if (!name) {
        return std::nullopt;
    }
    // Without a separator this is npos, and the substr below then takes the whole name as the
    // kind.
    const std::size_t separator = name->find(static_cast<char16_t>(schema::kProfileSeparator));
    const std::u16string_view kind = std::u16string_view(*name).substr(0, separator);
    for (const std::string_view known :
         {schema::kSettingSection, schema::kCharacterSection, schema::kFrequencySection}) {
        if (!sameProfileName(kind, std::u16string(known.begin(), known.end()))) {
            continue;
        }
        if (separator == std::u16string::npos) {
            // The kind returned is the schema's spelling, not the section's, so callers can
            // compare it with ==.
            return SectionOfChoices{known, {}};
        }
        // An empty name after the separator is refused here, so an empty profile in a result can
        // only mean the current choices.
        std::u16string profile = name->substr(separator + 1);
        if (profileNameProblem(profile) != ProfileNameProblem::None) {
            return std::nullopt;
        }
        return SectionOfChoices{known, std::move(profile)};
    }
    return std::nullopt;
}

std::vector<std::u16string> profileNamesOf(std::span<const std::string> sections) {
    std::vector<std::u16string> names;
    for (const std::string& section : sections) {
        std::optional<SectionOfChoices> choices = sectionOfChoices(section);
        // The limit counts distinct names kept, not sections read.
        if (names.size() == schema::kMostProfiles) {
            break;
        }
        // A later section whose name differs only in case is skipped, so the first spelling
        // stands.
        if (choices && choices->kind == schema::kSettingSection && !choices->profile.empty() &&
            !findProfileName(names, choices->profile)) {
            names.push_back(std::move(choices->profile));
        }
    }
    return names;
}

std::optional<std::u16string> findProfileName(std::span<const std::u16string> names,
                                              std::u16string_view name) {
    const auto found = std::ranges::find_if(
        names, [&](const std::u16string& listed) { return sameProfileName(listed, name); });
    // Returns a copy, so the result stays valid when the caller's list was a temporary.
    return found == names.end() ? std::nullopt : std::optional<std::u16string>(*found);
}

}  // namespace zelmar

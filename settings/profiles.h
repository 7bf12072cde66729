// Profiles: sets of choices kept under a name beside the current ones, in [Setting:NAME],
// [Character:NAME] and [Frequency:NAME], read and written key by key as the current choices are.
// The order in which they were made is the order of their [Setting:NAME] sections in the file:
// the profile functions add a new section at the end of the file, replace a value where it
// stands and take a deleted section out, so that overwriting a profile keeps its place and a
// profile saved again after deleting is the newest.
//
// Over the Windows store and the portable reader alike; names are UTF-16 here, code page 932 in
// the file.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cp932.h"
#include "profile_names.h"
#include "settings_schema.h"
#include "stored_settings.h"
#include "stored_text.h"

namespace zelmar {

// A reader that lists its sections' names (code page 932, in the order of the file).
template <class Store>
concept ProfileReader = SettingsReader<Store> && requires(const Store& store) {
    { store.SectionNames() } -> std::convertible_to<std::vector<std::string>>;
};

// A writer that also takes a section out of the file whole.
template <class Store>
concept ProfileWriter = ProfileReader<Store> && SettingsWriter<Store> &&
    requires(const Store& store, std::string_view section) {
    { store.DeleteSection(section) } -> std::convertible_to<bool>;
};

// The names of the profiles, in the order they were made.
template <ProfileReader Store>
std::vector<std::u16string> listProfiles(const Store& store) {
    return profileNamesOf(store.SectionNames());
}

// The profile's choices with the window's state of the current sections, read as the current
// choices are (the same defaults and the same corrections wherever they are used); nullopt when
// there is no profile of that name.
template <ProfileReader Store>
std::optional<StoredSettings> readProfile(const Store& store, std::u16string_view name) {
    const std::optional<std::u16string> spelt = findProfileName(listProfiles(store), name);
    if (!spelt) {
        return std::nullopt;
    }
    return readStoredSettings(store, toCp932(*spelt));
}

enum class ProfileSaving : std::uint8_t {
    Saved,
    NameRefused,  // profileNameProblem says why
    TooMany,      // a new name beside 100 profiles
    NotWritten,   // the file did not take every key
};

// Every choice under the name: over the profile of that name, whatever its case (which keeps its
// place and spelling), or as a new one, the last.
template <ProfileWriter Store>
ProfileSaving saveProfile(const Store& store, std::u16string_view name,
                          const StoredSettings& choices) {
    if (profileNameProblem(name) != ProfileNameProblem::None) {
        return ProfileSaving::NameRefused;
    }
    const std::vector<std::u16string> names = listProfiles(store);
    const std::optional<std::u16string> spelt = findProfileName(names, name);
    if (!spelt && names.size() >= schema::kMostProfiles) {
        return ProfileSaving::TooMany;
    }
    return writeChoices(store, choices, toCp932(spelt.value_or(std::u16string(name))))
               ? ProfileSaving::Saved
               : ProfileSaving::NotWritten;
}

// Takes out every section of the profile, a repeated one too. False when there is no such
// profile or a section stayed.
template <ProfileWriter Store>
bool deleteProfile(const Store& store, std::u16string_view name) {
    if (!findProfileName(listProfiles(store), name)) {
        return false;
    }
    const auto ofProfile = [&](const std::string& section) {
        const std::optional<SectionOfChoices> choices = sectionOfChoices(section);
        return choices && !choices->profile.empty() && sameProfileName(choices->profile, name);
    };
    bool deleted = true;
    for (const std::string& section : store.SectionNames()) {
        if (ofProfile(section)) {
            // A repeated section is taken out one call at a time: call once for each.
            deleted &= static_cast<bool>(store.DeleteSection(section));
        }
    }
    for (const std::string& section : store.SectionNames()) {
        deleted &= !ofProfile(section);
    }
    return deleted;
}

// [Setting] Profile, when it names a profile of the file: spelt as the list spells it.
template <ProfileReader Store>
std::optional<std::u16string> lastChosenProfile(const Store& store) {
    const schema::TextKey& key = schema::kLastProfile;
    const std::u16string name =
        decodeStoredText(store.GetString(key.section, key.key, key.defaultText, key.room));
    if (profileNameProblem(name) != ProfileNameProblem::None) {
        return std::nullopt;
    }
    return findProfileName(listProfiles(store), name);
}

// Empty: no profile chosen.
template <ProfileWriter Store>
bool writeLastChosenProfile(const Store& store, std::u16string_view name) {
    return store.WriteString(schema::kLastProfile.section, schema::kLastProfile.key, toCp932(name));
}

}  // namespace zelmar

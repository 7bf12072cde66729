// The whole settings file as one typed value: every key of the schema, with its default when the
// file, its section or the key is absent. It is read afresh where the file is used (each generate
// command, each dialog that opens), so that a file changed by hand or by a second copy of the
// program is seen at the next command; each writer still writes its own keys one by one.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "settings_schema.h"
#include "unusable_characters.h"

namespace zelmar {

// A switch as the file holds it: "1" is on. Other values are kept as read, for the one reader
// that takes any value but 0 as on ([Setting] Plural at a generate command).
struct StoredSwitch {
    std::int32_t value = 0;

    constexpr bool isOn() const { return value == 1; }
    friend constexpr bool operator==(StoredSwitch, StoredSwitch) = default;
};

// Where a stored length puts its spin control: the low 16 bits as a signed position (the spin
// then holds it within 1 to 99).
constexpr std::int16_t lengthPosition(std::int32_t stored) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(stored & 0xFFFF));
}

// How a switch is written: "1" on, "0" off.
constexpr std::string_view storedSwitchText(bool on) {
    return on ? "1" : "0";
}

namespace detail {
template <std::size_t Count, class Make>
auto forEachClass(Make make) {
    std::array<decltype(make(kCharacterClasses[0])), Count> values{};
    for (std::size_t order = 0; order < Count; ++order) {
        values[order] = make(kCharacterClasses[order]);
    }
    return values;
}
}  // namespace detail

struct StoredSettings {
    // [Setting]
    std::int32_t firstLength = schema::kFirstLength.defaultValue;
    std::int32_t secondLength = schema::kSecondLength.defaultValue;
    StoredSwitch randomMethod{schema::kMethod.defaultValue};  // off: the rearrange method
    std::array<StoredSwitch, kClassCount> classSwitches = detail::forEachClass<kClassCount>(
        [](const CharacterClass& c) { return StoredSwitch{schema::classSwitch(c).defaultValue}; });
    StoredSwitch formSwitch{schema::kFormSwitch.defaultValue};
    StoredSwitch batchSwitch{schema::kBatchSwitch.defaultValue};
    std::int32_t batchCount = schema::kBatchCount.defaultValue;
    StoredSwitch warningDismissed{schema::kWarningDismissed.defaultValue};
    StoredSwitch everyClassSwitch{schema::kEveryClassSwitch.defaultValue};
    StoredSwitch ruleSwitch{schema::kRuleSwitch.defaultValue};
    std::int32_t clipboardClearDelay = schema::kClipboardClearDelay.defaultValue;  // seconds

    // [Character]: code page 932 bytes, at most the key's room - 1 of them
    std::array<std::string, kFixedClassCount> classCharacters =
        detail::forEachClass<kFixedClassCount>([](const CharacterClass& c) {
            return std::string(schema::classCharacters(c).defaultText);
        });
    std::string freeText{schema::kFreeText.defaultText};
    std::string formPattern{schema::kFormPattern.defaultText};
    // As the file holds it, whatever it holds: a rule that is refused (stored_rule.h) is kept
    // for the user to mend, and only the rule switch gives way.
    std::string ruleText{schema::kRuleText.defaultText};

    // [Character] keys whose text held a character that cannot be seen or typed (a terminal's
    // escape, a bell, a zero-width space...): refused as the file was read, their defaults
    // stand in, and the reader's owner says so.
    std::vector<std::string_view> refusedTextKeys;

    // [Frequency]
    std::array<std::int32_t, kClassCount> classFrequencies =
        detail::forEachClass<kClassCount>([](const CharacterClass& c) {
            return static_cast<std::int32_t>(schema::classFrequency(c).defaultValue);
        });

    bool operator==(const StoredSettings&) const = default;
};

// What the settings file offers to a reader, with the semantics of the Windows profile functions
// in their byte form: an absent file, section or key gives the default; GetInt gives the decimal
// number that the value begins with; GetString gives at most room - 1 bytes, and a key present
// but empty gives empty text. SettingsStore is one; a portable reader of the file can be another.
template <class Reader>
concept SettingsReader = requires(const Reader& file, std::string_view name, int number,
                                  std::size_t room) {
    { file.GetInt(name, name, number) } -> std::convertible_to<std::int32_t>;
    { file.GetString(name, name, name, room) } -> std::convertible_to<std::string>;
};

// The section that holds a key of the given set of choices: the current choices in today's
// [Setting], [Character] and [Frequency], a profile's in [Setting:NAME]... (NAME in code page
// 932; empty for the current choices).
inline std::string choiceSection(std::string_view section, std::string_view profile) {
    std::string name(section);
    if (!profile.empty()) {
        name += schema::kProfileSeparator;
        name += profile;
    }
    return name;
}

// Every key of one set of choices, with its field: what decides a password, and so what a
// profile holds. The window's own state (Warning, ClipClear) is no choice. Visited in the order
// of the file's reads.
template <class Settings, class Visit>
requires std::same_as<std::remove_const_t<Settings>, StoredSettings>
void forEachChoiceKey(Settings& stored, Visit&& visit) {
    visit(schema::kFirstLength, stored.firstLength);
    visit(schema::kSecondLength, stored.secondLength);
    visit(schema::kMethod, stored.randomMethod);
    visit(schema::kFormSwitch, stored.formSwitch);
    visit(schema::kBatchSwitch, stored.batchSwitch);
    visit(schema::kBatchCount, stored.batchCount);
    visit(schema::kEveryClassSwitch, stored.everyClassSwitch);
    visit(schema::kRuleSwitch, stored.ruleSwitch);
    for (const CharacterClass& c : kCharacterClasses) {
        visit(schema::classSwitch(c), stored.classSwitches[c.order]);
        if (isFixedClass(c.order)) {
            visit(schema::classCharacters(c), stored.classCharacters[c.order]);
        }
        visit(schema::classFrequency(c), stored.classFrequencies[c.order]);
    }
    visit(schema::kFreeText, stored.freeText);
    visit(schema::kFormPattern, stored.formPattern);
    visit(schema::kRuleText, stored.ruleText);
}

// Every key of the file, each read once: the choices from the current sections or from the
// profile's (profile: its name in code page 932), the window's state from [Setting].
template <SettingsReader Reader>
StoredSettings readStoredSettings(const Reader& file, std::string_view profile = {}) {
    StoredSettings stored;
    const auto number = [&](const schema::NumberKey& entry, std::string_view section) {
        return static_cast<std::int32_t>(file.GetInt(section, entry.key, entry.defaultValue));
    };
    const auto read = [&]<class Field>(const auto& entry, Field& field) {
        const std::string section = choiceSection(entry.section, profile);
        if constexpr (std::same_as<Field, std::string>) {
            field = file.GetString(section, entry.key, entry.defaultText, entry.room);
            // A rule is kept as it is, whatever it holds: its refusal is the rule's own.
            if (&field != &stored.ruleText && holdsUnusableCharacter<char>(field)) {
                stored.refusedTextKeys.push_back(entry.key);
                field = std::string(entry.defaultText);
            }
        } else if constexpr (std::same_as<Field, StoredSwitch>) {
            field = StoredSwitch{number(entry, section)};
        } else {
            field = number(entry, section);
        }
    };
    forEachChoiceKey(stored, read);
    stored.warningDismissed =
        StoredSwitch{number(schema::kWarningDismissed, schema::kWarningDismissed.section)};
    stored.clipboardClearDelay =
        number(schema::kClipboardClearDelay, schema::kClipboardClearDelay.section);
    return stored;
}

// What the settings file offers to a writer: WriteString of SettingsStore.
template <class Writer>
concept SettingsWriter = requires(const Writer& file, std::string_view text) {
    { file.WriteString(text, text, text) } -> std::convertible_to<bool>;
};

// Every choice into the current sections or the profile's, each as it reads back: numbers and
// switches as their decimal value, texts as their bytes. False when a key was not written.
template <SettingsWriter Writer>
bool writeChoices(const Writer& file, const StoredSettings& stored, std::string_view profile = {}) {
    bool written = true;
    const auto write = [&]<class Field>(const auto& entry, const Field& field) {
        const std::string section = choiceSection(entry.section, profile);
        if constexpr (std::same_as<Field, std::string>) {
            written &= static_cast<bool>(file.WriteString(section, entry.key, field));
        } else if constexpr (std::same_as<Field, StoredSwitch>) {
            written &= static_cast<bool>(
                file.WriteString(section, entry.key, std::to_string(field.value)));
        } else {
            written &=
                static_cast<bool>(file.WriteString(section, entry.key, std::to_string(field)));
        }
    };
    forEachChoiceKey(stored, write);
    return written;
}

}  // namespace zelmar

// The schema of Zelmarquintos.ini: every section, key, default and capacity that a reader or
// writer of the file uses. Class keys come from the class table, one per class. A key declared
// here is read into StoredSettings (stored_settings.h), and written by its one writer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "character_classes.h"
#include "generation.h"

namespace zelmar::schema {

inline constexpr std::string_view kSettingSection = "Setting";
inline constexpr std::string_view kCharacterSection = "Character";
inline constexpr std::string_view kFrequencySection = "Frequency";
// A profile keeps its choices under the same keys in [Setting:NAME], [Character:NAME] and
// [Frequency:NAME]; the order of its [Setting:NAME] section among the others is the order made.
inline constexpr char kProfileSeparator = ':';
inline constexpr std::size_t kLongestProfileName = 32;  // characters
inline constexpr std::size_t kMostProfiles = 100;

// Rooms of the texts, terminator included: a read keeps at most room - 1 units, a write stores
// at most room - 1 bytes. Byte rooms count code page 932 bytes of the file, unit rooms UTF-16
// units of the decoded text.
inline constexpr std::size_t kLengthTextRoom = 1000;      // Number1, Number2 as typed
inline constexpr std::size_t kFreeTextRoom = 1000;        // [Character] Free, both ways
inline constexpr std::size_t kClassCharactersRoom = 101;  // the editor: 100 bytes pass whole
inline constexpr std::size_t kFormPatternRoom = 2000;     // the details dialog, both ways
inline constexpr std::size_t kRuleTextRoom = 1001;        // [Character] Rule: ASCII, both ways
inline constexpr std::size_t kGeneratorUnitRoom = 100;    // wide-text generator, in units
inline constexpr std::size_t kGeneratorByteRoom = 50;     // byte-text generator, in bytes
// The most of a text that the generator of each path reads: UTF-16 units, or bytes.
template <class Unit>
inline constexpr std::size_t kGeneratorTextLimit =
    std::is_same_v<Unit, char16_t> ? kGeneratorUnitRoom - 1 : kGeneratorByteRoom - 1;
// The bytes of kGeneratorUnitRoom - 1 units of code page 932 text, one or two bytes each.
inline constexpr std::size_t kGeneratorUnitBytesRoom = (kGeneratorUnitRoom - 1) * 2 + 1;

// A value read with GetInt: switches ("1" is on), counts and class frequencies.
struct NumberKey {
    std::string_view section;
    std::string_view key;
    int defaultValue;
};

// A value read with GetString: texts of the user's, stored as code page 932 bytes. The room is
// that of the file's one read, enough for every reader of the key, which may cut further.
struct TextKey {
    std::string_view section;
    std::string_view key;
    std::string_view defaultText;  // code page 932
    std::size_t room;
};

// [Setting]
inline constexpr NumberKey kFirstLength{kSettingSection, "Number1", kDefaultLength};
inline constexpr NumberKey kSecondLength{kSettingSection, "Number2", kDefaultLength};
inline constexpr NumberKey kMethod{kSettingSection, "Method", 1};  // 1: random method
inline constexpr NumberKey kFormSwitch{kSettingSection, "Form", 0};
inline constexpr NumberKey kBatchSwitch{kSettingSection, "Plural", 0};
// The passwords of a batch: 1 to the largest 32-bit count in the details dialog; the file may hold
// others (0 or less: a batch writes nothing).
inline constexpr NumberKey kBatchCount{kSettingSection, "N", kDefaultBatchCount};
inline constexpr NumberKey kWarningDismissed{kSettingSection, "Warning", 0};
// 1: a random-method password holds a character of every checked class.
inline constexpr NumberKey kEveryClassSwitch{kSettingSection, "EveryClass", 0};
// 1: the site's rule ([Character] Rule) alone decides the characters and the length range.
inline constexpr NumberKey kRuleSwitch{kSettingSection, "Rule", 0};
// The profile last chosen, by its name; absent or empty: none. Read with room for far more than
// a name, so that a longer value is refused instead of cut into another name.
inline constexpr std::size_t kProfileNameRoom = 1000;
inline constexpr TextKey kLastProfile{kSettingSection, "Profile", "", kProfileNameRoom};
// Seconds after a copy until the clipboard is emptied; 0 (or less): never. Never written.
inline constexpr NumberKey kClipboardClearDelay{kSettingSection, "ClipClear", 30};

constexpr NumberKey classSwitch(const CharacterClass& c) {
    return {kSettingSection, c.key, 0};
}

// [Character]
constexpr TextKey classCharacters(const CharacterClass& c) {
    return {kCharacterSection, c.key, c.defaultBytes,
            std::max(kClassCharactersRoom, kGeneratorUnitBytesRoom)};
}
inline constexpr TextKey kFreeText{kCharacterSection, "Free", "", kFreeTextRoom};
// A site's rule in the password-rules language, ASCII, so that every code page holds it.
inline constexpr TextKey kRuleText{kCharacterSection, "Rule", "", kRuleTextRoom};
inline constexpr TextKey kFormPattern{kCharacterSection, "Form", "",
                                      std::max(kFormPatternRoom, kGeneratorUnitBytesRoom)};

// [Frequency]
constexpr NumberKey classFrequency(const CharacterClass& c) {
    return {kFrequencySection, c.key, static_cast<int>(kDefaultFrequency)};
}

}  // namespace zelmar::schema

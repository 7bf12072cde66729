// Every text that zelmar shows, in English and in Japanese: its errors, its help and its version
// line. Texts are UTF-8 with numbered places {1}, {2}, ... for what the message names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelmar::cli {

enum class Language { English, Japanese };

enum class Message : std::size_t {
    // What the user asked (exit status 2).
    UnknownOption,         // {1} the option
    UnexpectedArgument,    // {1} the argument
    MissingValue,          // {1} the option
    SwitchTakesNoValue,    // {1} the switch, {2} the value given
    RepeatedOption,        // {1} the option
    OptionConflict,        // {1}, {2} the two options
    NotUtf8,               // {1} where the text comes from
    NumberOutOfRange,      // {1} option, {2} lowest, {3} highest, {4} the value given
    RangeOutOfRange,       // {1} option, {2} lowest, {3} highest, {4} the value given
    NotOneOf,              // {1} option, {2} the choices, {3} the value given
    NotKeyValue,           // {1} option, {2} the value given
    UnknownClass,          // {1} option, {2} the name given, {3} the names there are
    FreeClassCharacters,   // --chars Free
    TextLengthOutOfRange,  // {1} where, {2} lowest, {3} highest, {4} characters it has
    UnusableCharacter,     // {1} where, {2} the character's code point (U+XXXX)
    SpacesOnly,            // {1} where
    BeyondBasicPlane,      // {1} where, {2} the character
    NotCp932,              // {1} where, {2} the character
    NoClassChosen,
    NothingToDraw,
    FreeTextTooLong,        // {1} the option, {2} characters it has, {3} the most it may have
    StoredFreeTextTooLong,  // {1} the settings file, {2} characters it has, {3} the most
    FormLengthDiffers,      // {1} the --length given, {2} the pattern's length
    NeedsRandomMethod,      // {1} the option
    EveryClassTooShort,
    EveryClassUnreachable,
    RuleClausesUncountable,       // {1} the clauses counted, {2} the most
    RuleUnmeetableAtLength,       // {1} the length
    RuleUnmeetableAtLengths,      // {1} the shorter, {2} the longer length
    SettingsUnreadable,           // {1} the file
    SettingsTooLarge,             // {1} the file, {2} the most bytes it may have
    RuleDecidesCharacters,        // {1} the option
    StoredRuleDecidesCharacters,  // {1} the option, {2} the settings file, {3} the section
    NeedsSettings,                // {1} the option
    UnknownProfile,               // {1} the settings file, {2} the name, {3} its profiles
    UnknownProfileNone,           // {1} the settings file, {2} the name
    // A site's rule that is refused: {1} where the rule comes from, {2} the 1-based character
    // where one is named; the last place, where there is one, is a RuleExpects... text.
    RuleUnknownProperty,         // {3} the name given
    RuleUnknownSet,              // {3} the identifier given
    RuleDashInSet,               //
    RuleSetNotClosed,            //
    RuleFullWidth,               // {3} the character, {4} its half-width form
    RuleNotAscii,                // {3} the character, {4} its code point (U+XXXX)
    RuleInvisible,               // {3} the character's code point (U+XXXX)
    RuleUnexpected,              // {3} the character
    RuleEndsEarly,               //
    RuleZeroBound,               //
    RuleNoCharacters,            // {1} only
    RuleClauseWithoutCharacter,  //
    RuleMinAboveMax,             // {2} the minlength, {3} the maxlength
    RuleMinAboveLimit,           // {2} the minlength, {3} the longest length
    RuleTooManyClauses,          // {2} the required sets, {3} the places
    RuleBoundsTooShort,          // {2} the longest password, {3} the minlength
    RuleBoundsUnmeetable,        // {1} only
    // What a rule's place expected.
    RuleExpectsPropertyName,
    RuleExpectsColon,
    RuleExpectsPositiveInteger,
    RuleExpectsSet,
    RuleExpectsSetEnd,
    RuleExpectsSeparator,
    RuleExpectsSetSeparator,
    // What failed (exit status 1).
    OutputNotWritten,  // {1} the file, {2} why (the system's text or one of the reasons below)
    TargetIsDirectory,
    TargetIsSymbolicLink,
    TargetIsDevice,
    TargetIsFifo,
    TargetNotRegular,
    TargetReadOnly,
    StandardOutputFailed,
    RandomFailed,
    EntropyUnavailable,
    // Warnings: the run goes on.
    StoredTextRefused,  // {1} the settings file, {2} [section] key
    RuleLeftOut,        // {1} where the rule comes from, {2} the characters
    // What --entropy prints: the bits and the band's word.
    EntropyLine,  // {1} the bits, two decimals; {2} the band
    BandDangerous,
    BandVeryWeak,
    BandWeak,
    BandStrong,
    BandVeryStrong,
    // Help and version.
    HelpHint,
    HelpUsage,
    HelpClasses,
    HelpLength,
    HelpMethod,
    HelpFrequency,
    HelpChars,
    HelpFree,
    HelpForm,
    HelpRules,
    HelpCount,
    HelpOutput,
    HelpEncoding,
    HelpSettings,
    HelpProfile,
    HelpListProfiles,
    HelpEntropy,
    HelpEveryClass,
    HelpNoEveryClass,
    HelpHelp,
    HelpVersion,
    HelpClassTable,
    HelpDefault,  // {1} the length, {2} the classes, {3} the bits
    HelpExitStatus,
    VersionLine,  // {1} the version
    Count_
};

// The message with {n} replaced by arguments[n - 1].
std::string formatMessage(Language language, Message message,
                          const std::vector<std::string>& arguments = {});

std::string_view messageText(Language language, Message message);

// An entropy as the messages give it: two decimals, with the C locale's point ("26.58").
std::string bitsText(double bits);

}  // namespace zelmar::cli

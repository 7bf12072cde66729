// The command line of zelmar: its option table, shared by the parser and the help, and the
// record of what a command line asks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "character_classes.h"
#include "failure.h"
#include "generation.h"
#include "messages.h"
#include "site_rule.h"

namespace zelmar::cli {

enum class OptionId : std::size_t {
    Classes,
    Length,
    Method,
    Frequency,
    Chars,
    Free,
    Form,
    Rules,
    Count,
    Output,
    Encoding,
    Settings,
    Profile,
    ListProfiles,
    Entropy,
    EveryClass,
    NoEveryClass,
    Help,
    Version,
    Count_
};

struct OptionSpec {
    OptionId id;
    std::string_view shortName;  // empty when there is none
    std::string_view longName;
    std::string_view valueName;  // empty for a switch
    bool repeatable;
    Message help;
};

inline constexpr std::size_t kOptionCount = static_cast<std::size_t>(OptionId::Count_);

// clang-format off
inline constexpr std::array<OptionSpec, kOptionCount> kOptions{{
    {OptionId::Classes,    "-c", "--classes",    "LIST",             false, Message::HelpClasses},
    {OptionId::Length,     "-l", "--length",     "N|N-M",            false, Message::HelpLength},
    {OptionId::Method,     "-m", "--method",     "random|rearrange", false, Message::HelpMethod},
    {OptionId::Frequency,  "-f", "--frequency",  "KEY=W",            true,  Message::HelpFrequency},
    {OptionId::Chars,      "",   "--chars",      "KEY=TEXT",         true,  Message::HelpChars},
    {OptionId::Free,       "",   "--free",       "TEXT",             false, Message::HelpFree},
    {OptionId::Form,       "",   "--form",       "PATTERN",          false, Message::HelpForm},
    {OptionId::Rules,      "",   "--rules",      "RULE",             false, Message::HelpRules},
    {OptionId::Count,      "-n", "--count",      "N",                false, Message::HelpCount},
    {OptionId::Output,     "-o", "--output",     "FILE",             false, Message::HelpOutput},
    {OptionId::Encoding,   "",   "--encoding",   "utf-8|cp932",      false, Message::HelpEncoding},
    {OptionId::Settings,   "",   "--settings",   "FILE",             false, Message::HelpSettings},
    {OptionId::Profile,    "",   "--profile",    "NAME",             false, Message::HelpProfile},
    {OptionId::ListProfiles, "", "--list-profiles", "",              false, Message::HelpListProfiles},
    {OptionId::Entropy,    "",   "--entropy",    "",                 false, Message::HelpEntropy},
    {OptionId::EveryClass, "",   "--every-class", "",                false, Message::HelpEveryClass},
    {OptionId::NoEveryClass, "", "--no-every-class", "",             false, Message::HelpNoEveryClass},
    {OptionId::Help,       "-h", "--help",       "",                 false, Message::HelpHelp},
    {OptionId::Version,    "",   "--version",    "",                 false, Message::HelpVersion},
}};
// clang-format on

constexpr bool optionsInIdOrder() {
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        if (static_cast<std::size_t>(kOptions[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(optionsInIdOrder(), "kOptions must hold one row per option, in the enum's order");

constexpr const OptionSpec& optionSpec(OptionId id) {
    return kOptions[static_cast<std::size_t>(id)];
}

enum class OutputEncoding { Utf8, Cp932 };

// Lengths as given: N gives N and N, N-M gives N and M (in either order).
struct LengthRange {
    std::int32_t first = kDefaultLength;
    std::int32_t second = kDefaultLength;
};

// What a command line asks, every value checked. What it leaves out comes from the settings
// file, or else from the defaults.
struct Options {
    std::optional<std::array<bool, kClassCount>> classes;
    std::optional<LengthRange> length;
    std::optional<Method> method;
    std::array<std::optional<std::uint32_t>, kClassCount> frequencies;
    std::array<std::optional<std::u16string>, kFixedClassCount> characters;
    std::optional<std::u16string> freeText;
    std::optional<std::u16string> formPattern;
    std::optional<SiteRule> rule;  // it alone decides the characters
    std::optional<std::int32_t> count;
    std::optional<std::string> outputFile;  // as given: UTF-8 on Windows, the bytes elsewhere
    OutputEncoding encoding = OutputEncoding::Utf8;
    bool encodingGiven = false;  // else the help and --entropy follow the user's character set
    std::optional<std::string> settingsFile;
    std::optional<std::u16string> profile;  // the settings file's profile in place of [Setting]...
    bool listProfiles = false;
    bool entropy = false;
    std::optional<bool> everyClass;  // nullopt: as the settings file has it
    bool help = false;
    bool version = false;
};

// The arguments after the program name; the first refusal found, if any.
std::optional<Failure> parseCommandLine(std::span<const std::string> arguments, Options& options);

// The first option given that would choose the characters, which a rule decides instead, as
// the messages name it ("--classes", "--method rearrange"); nullopt for none.
std::optional<std::string> optionChoosingCharacters(const Options& options);

// The --help text, lines ending in LF.
std::string helpText(Language language);

}  // namespace zelmar::cli

// The command line: a small reader finds the options and their values as getopt_long would
// (a value attached or in the next argument, short switches grouped); the checks and the
// messages are zelmar's own, in the user's language.
#include <algorithm>
#include <limits>
#include <vector>

#include "configuration.h"
#include "entropy.h"
#include "option_values.h"
#include "options.h"
#include "rule_failure.h"
#include "settings_schema.h"
#include "utf8_text.h"

namespace zelmar::cli {
namespace {

// What collect leaves for parseCommandLine: the arguments sorted by option, none of their values
// checked yet. An option that takes a value adds to both arrays; a plain switch only raises its
// count; a switch written with "=" goes into switchValue alone and is not counted.
struct GivenOptions {
    // Each value as written, nullopt for an option written without one.
    std::array<std::vector<std::optional<std::string>>, kOptionCount> values;
    std::array<std::size_t, kOptionCount> counts{};
    std::vector<std::string> extras;  // unknown options and arguments, in order
    // "--entropy=false": a switch takes no value, since one that it ignored or half understood
    // would do what was not asked. The first such argument.
    std::optional<Failure> switchValue;
};

// What an option's name may start with.
bool isNameCharacter(char c) {
    // Excluding '-' keeps the long and short forms apart and makes "---x" neither of them, so
    // collect files it under the extras.
    return c != '-' && c != '!' && c != ' ' && c != '\n';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "--name" or "-n".
bool isLongOption(std::string_view argument) {
    // The size test comes first, so argument[2] exists; it also keeps a bare "--" from being an
    // option.
    return argument.size() > 2 && argument.starts_with("--") && isNameCharacter(argument[2]);
}
bool isShortOption(std::string_view argument) {
    // A lone "-" is too short to be an option, and "--name" fails here because its second
    // character is '-'. No argument is therefore both long and short.
    return argument.size() > 1 && argument[0] == '-' && isNameCharacter(argument[1]);
}
// Whether an argument after an option without its value is that value: not when it is an
// option itself, but "-5" is, so that a number below 1 is refused as out of range rather than
// the option taken to have no value.
bool takesValueFrom(std::string_view argument) {
    // "-5" has the shape of a short option, so the digit test is what lets it through as a value;
    // "-x" and "--length" are left to be read as options. An empty argument passes too and becomes
    // an empty value.
    return !isLongOption(argument) && !(isShortOption(argument) && !isDigit(argument[1]));
}

// The name is compared with its dashes and in full, so an abbreviated long name is not found.
// Returns a pointer into kOptions, or null when nothing matches.
const OptionSpec* optionNamed(std::string_view name) {
    const auto named = [&](const OptionSpec& spec) {
        // Many lookups would be wrong if an absent short name could match, so an empty shortName
        // is skipped before the comparison.
        return spec.longName == name || (!spec.shortName.empty() && spec.shortName == name);
    };
    const auto found = std::find_if(kOptions.begin(), kOptions.end(), named);
    return found == kOptions.end() ? nullptr : &*found;
}

// The option's id doubles as its index into values and counts, so ids must stay below
// kOptionCount.
std::size_t indexOf(const OptionSpec& spec) {
    return static_cast<std::size_t>(spec.id);
}

// The next argument as an option's value, unless it is an option itself.
std::optional<std::string> nextValue(std::span<const std::string> arguments, std::size_t& next) {
    // The position moves on only when the value is taken. In "--length --entropy" it stays at
    // "--entropy", which collect then reads as an option of its own, and --length is recorded
    // without a value.
    if (next < arguments.size() && takesValueFrom(arguments[next])) {
        return arguments[next++];
    }
    return std::nullopt;
}

void addValue(const OptionSpec& spec, std::optional<std::string> value, GivenOptions& given) {
    // The count goes up even when the value is nullopt, so an option whose value is missing still
    // counts as given and as repeated.
    ++given.counts[indexOf(spec)];
    given.values[indexOf(spec)].push_back(std::move(value));
}

// "--length=5", "--length 5"; "--length=" has no value.
void readLong(const std::string& argument, std::span<const std::string> arguments,
              std::size_t& next, GivenOptions& given) {
    // Only the first '=' separates, so a value may hold more of them: "--frequency=HalNum=3" gives
    // the name "--frequency" and the value "HalNum=3". Without '=' the position is npos and substr
    // yields the whole argument.
    const std::size_t equals = argument.find('=');
    const OptionSpec* spec = optionNamed(std::string_view(argument).substr(0, equals));
    if (spec == nullptr) {
        // The argument after an unknown option is not taken as its value, since nothing tells
        // whether it has one; collect reads it separately.
        given.extras.push_back(argument);
    } else if (equals == std::string::npos) {
        if (spec->valueName.empty()) {
            ++given.counts[indexOf(*spec)];
        } else {
            addValue(*spec, nextValue(arguments, next), given);
        }
    } else if (!spec->valueName.empty()) {
        std::string value = argument.substr(equals + 1);
        // An empty attached value becomes nullopt and is later refused as missing. An empty text
        // can still be given as an argument of its own, as in --free "", because nextValue keeps
        // it as an empty string.
        addValue(*spec, value.empty() ? std::nullopt : std::optional(std::move(value)), given);
    } else if (!given.switchValue) {
        given.switchValue = refusal(Message::SwitchTakesNoValue,
                                    {argument.substr(0, equals), argument.substr(equals + 1)});
    }
}

// "-n3", "-n 3"; "-hn3" is -h and -n3.
void readShort(const std::string& argument, std::span<const std::string> arguments,
               std::size_t& next, GivenOptions& given) {
    // Each pass handles one letter after the dash. In "-hn3" the first pass counts -h, and the
    // second finds that -n takes a value, hands it the rest, "3", and ends.
    for (std::size_t at = 1; at < argument.size(); ++at) {
        const OptionSpec* spec = optionNamed(std::string{'-', argument[at]});
        // isShortOption has tested only the first letter, so the later ones of a group get the
        // same test here.
        if (spec == nullptr || (at > 1 && !isNameCharacter(argument[at]))) {
            // Appended, not "-" + ...: GCC 12 takes an insert of a literal for an overlap.
            std::string extra(1, '-');
            // The extra holds everything from the unknown letter on: "-hx3" leaves "-x3", with -h
            // already counted.
            extra.append(argument, at);
            given.extras.push_back(std::move(extra));
            return;
        }
        // The first letter that takes a value ends the group: what follows it is the value, even
        // if it looks like more switches. '=' is no separator here, so "-n=3" gives the value
        // "=3".
        if (!spec->valueName.empty()) {
            addValue(
                *spec,
                at + 1 < argument.size() ? argument.substr(at + 1) : nextValue(arguments, next),
                given);
            return;
        }
        ++given.counts[indexOf(*spec)];
    }
}

// Nothing is refused here: unknown options and arguments stay as extras, and a missing value
// shows as nullopt.
GivenOptions collect(std::span<const std::string> arguments) {
    GivenOptions given;
    // The loop header has no increment: next moves past the argument below, and readLong and
    // readShort move it once more when they take the following argument as a value.
    for (std::size_t next = 0; next < arguments.size();) {
        const std::string& argument = arguments[next++];
        if (isLongOption(argument)) {
            readLong(argument, arguments, next, given);
        } else if (isShortOption(argument)) {
            readShort(argument, arguments, next, given);
        } else {
            given.extras.push_back(argument);
        }
    }
    return given;
}

// Meant for entries of extras only: there a leading dash means that no option was recognised. A
// lone "-" counts as an ordinary argument instead.
bool isUnknownOption(const std::string& extra) {
    return extra.size() > 1 && extra.front() == '-';
}

std::optional<Failure> refuseExtra(const std::string& extra) {
    if (isUnknownOption(extra)) {
        // Only the name is reported: "--colour=red" is refused as "--colour". Without '=' the
        // whole extra is shown.
        return refusal(Message::UnknownOption, {extra.substr(0, extra.find('='))});
    }
    return refusal(Message::UnexpectedArgument, {extra});
}

// Messages use the long name, also when the option was written in its short form.
std::string nameOf(OptionId id) {
    return std::string(optionSpec(id).longName);
}

// KEY=VALUE whose key names a class, and the option with the class's key, which names the value
// in the messages ("--frequency HalNum").
struct ClassValue {
    // kClassCount stands for no class, the same value that classOfName gives for a key it does not
    // know.
    std::size_t order = kClassCount;
    // A view into the argument's text, so it must not outlive that text.
    std::string_view value;
    std::string where;
};

std::optional<Failure> readClassValue(OptionId id, std::string_view given, ClassValue& read) {
    std::string_view key;
    if (!splitKeyValue(given, key, read.value)) {
        return refusal(Message::NotKeyValue, {nameOf(id), std::string(given)});
    }
    read.order = classOfName(key);
    // This must come before the table is indexed below, since kClassCount is one past the last
    // class.
    if (read.order == kClassCount) {
        return refusal(Message::UnknownClass, {nameOf(id), std::string(key), classNameList()});
    }
    read.where = nameOf(id) + " " + std::string(kCharacterClasses[read.order].key);
    return std::nullopt;
}

std::optional<Failure> readFrequency(std::string_view given, Options& options) {
    ClassValue read;
    std::int64_t frequency = 0;
    if (auto failure = readClassValue(OptionId::Frequency, given, read)) {
        return failure;
    }
    if (auto failure = parseWholeNumber(read.where, read.value, kLowestFrequency, kHighestFrequency,
                                        frequency)) {
        return failure;
    }
    // Each call fills the slot of one class, so a later value for the same class replaces the
    // earlier one and the other classes stay unset, which leaves them to the settings in
    // configure.
    options.frequencies[read.order] = static_cast<std::uint32_t>(frequency);
    return std::nullopt;
}

std::optional<Failure> readCharacters(std::string_view given, Options& options) {
    ClassValue read;
    std::u16string characters;
    if (auto failure = readClassValue(OptionId::Chars, given, read)) {
        return failure;
    }
    // configure copies only the characters of fixed classes into the request, so a set for the
    // free class would be lost without a word; it is refused instead.
    if (!isFixedClass(read.order)) {
        return refusal(Message::FreeClassCharacters);
    }
    if (auto failure = parseText(read.where, read.value, 1, kClassCharactersLimit, characters)) {
        return failure;
    }
    options.characters[read.order] = std::move(characters);
    return std::nullopt;
}

std::optional<Failure> readEncoding(std::string_view given, OutputEncoding& encoding) {
    // Two spellings each, compared exactly: "Utf-8" is refused. On refusal the encoding keeps the
    // value it had.
    if (given == "utf-8" || given == "UTF-8") {
        encoding = OutputEncoding::Utf8;
    } else if (given == "cp932" || given == "CP932") {
        encoding = OutputEncoding::Cp932;
    } else {
        return refusal(Message::NotOneOf,
                       {nameOf(OptionId::Encoding), "utf-8, cp932", std::string(given)});
    }
    return std::nullopt;
}

std::optional<Failure> readClasses(const std::string& name, std::string_view given,
                                   Options& options) {
    // Parsed into a local first, so that options changes only when the whole list is accepted.
    std::array<bool, kClassCount> classes{};
    if (auto failure = parseClassList(name, given, classes)) {
        return failure;
    }
    options.classes = classes;
    return std::nullopt;
}

std::optional<Failure> readLength(const std::string& name, std::string_view given,
                                  Options& options) {
    LengthRange range;
    if (auto failure = parseLengthRange(name, given, range)) {
        return failure;
    }
    options.length = range;
    return std::nullopt;
}

std::optional<Failure> readMethod(const std::string& name, std::string_view given,
                                  Options& options) {
    if (given == "random") {
        options.method = Method::Random;
    } else if (given == "rearrange") {
        options.method = Method::Rearrange;
    } else {
        return refusal(Message::NotOneOf, {name, "random, rearrange", std::string(given)});
    }
    return std::nullopt;
}

// Its length is checked with the free text of the settings file, which it replaces.
std::optional<Failure> readFreeText(const std::string& name, std::string_view given,
                                    Options& options) {
    std::u16string text;
    // A minimum of 0 lets an empty text through: it is still a given value, and so takes the place
    // of the stored free text in configure.
    if (auto failure = parseText(name, given, 0, std::numeric_limits<std::size_t>::max(), text)) {
        return failure;
    }
    options.freeText = std::move(text);
    return std::nullopt;
}

std::optional<Failure> readForm(const std::string& name, std::string_view given, Options& options) {
    std::u16string pattern;
    if (auto failure = parseText(name, given, 1, schema::kGeneratorUnitRoom - 1, pattern)) {
        return failure;
    }
    options.formPattern = std::move(pattern);
    return std::nullopt;
}

// Taken whole: the parser refuses, with its place, every character that a rule cannot hold.
std::optional<Failure> readRules(const std::string& name, std::string_view given,
                                 Options& options) {
    const std::optional<std::u16string> text = utf16FromUtf8(given);
    if (!text) {
        return refusal(Message::NotUtf8, {name});
    }
    SiteRule rule;
    if (auto failure = readRule(*text, name, rule)) {
        return failure;
    }
    options.rule = std::move(rule);
    return std::nullopt;
}

std::optional<Failure> readCount(const std::string& name, std::string_view given,
                                 Options& options) {
    std::int64_t count = 0;
    if (auto failure =
            parseWholeNumber(name, given, 1, std::numeric_limits<std::int32_t>::max(), count)) {
        return failure;
    }
    options.count = static_cast<std::int32_t>(count);
    return std::nullopt;
}

std::optional<Failure> readPath(const std::string& name, std::string_view given,
                                std::optional<std::string>& path) {
    // Reached by an empty separate argument, as in --output ""; it gets the same message as
    // "--output=", which was recorded as nullopt.
    if (given.empty()) {
        return refusal(Message::MissingValue, {name});
    }
    path = given;
    return std::nullopt;
}

// Any text: a name that no profile has is refused with the names there are.
std::optional<Failure> readProfileName(const std::string& name, std::string_view given,
                                       Options& options) {
    std::optional<std::u16string> text = utf16FromUtf8(given);
    if (!text) {
        return refusal(Message::NotUtf8, {name});
    }
    options.profile = std::move(*text);
    return std::nullopt;
}

// Called once for each value collected, with the reader's refusal passed on unchanged. A new
// option that takes a value needs its own case, because the default accepts without storing
// anything.
std::optional<Failure> readValue(OptionId id, std::string_view given, Options& options) {
    const std::string name = nameOf(id);
    switch (id) {
        case OptionId::Classes:
            return readClasses(name, given, options);
        case OptionId::Length:
            return readLength(name, given, options);
        case OptionId::Method:
            return readMethod(name, given, options);
        case OptionId::Frequency:
            return readFrequency(given, options);
        case OptionId::Chars:
            return readCharacters(given, options);
        case OptionId::Free:
            return readFreeText(name, given, options);
        case OptionId::Form:
            return readForm(name, given, options);
        case OptionId::Rules:
            return readRules(name, given, options);
        case OptionId::Count:
            return readCount(name, given, options);
        case OptionId::Output:
            return readPath(name, given, options.outputFile);
        case OptionId::Settings:
            return readPath(name, given, options.settingsFile);
        case OptionId::Profile:
            return readProfileName(name, given, options);
        case OptionId::Encoding:
            return readEncoding(given, options.encoding);
        default:  // the switches
            return std::nullopt;
    }
}

// Goes by the count, so it is true for switches as well as for options with values.
bool given(const GivenOptions& options, OptionId id) {
    return options.counts[static_cast<std::size_t>(id)] != 0;
}

// The stored switch holds unless one of the two says otherwise.
std::optional<Failure> readEveryClass(const GivenOptions& found, Options& options) {
    const bool on = given(found, OptionId::EveryClass);
    const bool off = given(found, OptionId::NoEveryClass);
    if (on && off) {
        return refusal(Message::OptionConflict,
                       {nameOf(OptionId::EveryClass), nameOf(OptionId::NoEveryClass)});
    }
    if (on || off) {
        // --no-every-class stores false, which is not the same as leaving the field empty: false
        // overrides the stored switch in configure, while an empty field lets it stand.
        options.everyClass = on;
    }
    return std::nullopt;
}

// The strong default as the help names it, its entropy computed as --entropy computes it.
std::vector<std::string> strongDefaultArguments() {
    std::string classes;
    for (const std::string_view key : kStrongDefaultClasses) {
        classes += classes.empty() ? "" : ", ";
        classes += kCharacterClasses[classIndexOfKey(key)].name;
    }
    Configuration configuration;
    // With no options and no settings file, configure starts from strongDefaultSettings, so the
    // figure belongs to the request that a run without arguments would make.
    configure(Options{}, nullptr, "", configuration);
    return {std::to_string(kStrongDefaultLength), classes,
            bitsText(entropyBits(configuration.request).value_or(0))};
}

}  // namespace

// Used on both sides of a rule: parseCommandLine asks it about a rule given as an option,
// configure about a stored one that is on. --length is not among the choosers, so it may accompany
// a rule.
std::optional<std::string> optionChoosingCharacters(const Options& options) {
    const bool anyFrequency =
        std::any_of(options.frequencies.begin(), options.frequencies.end(),
                    [](const auto& frequency) { return frequency.has_value(); });
    const bool anyCharacters =
        std::any_of(options.characters.begin(), options.characters.end(),
                    [](const auto& characters) { return characters.has_value(); });
    // The order here decides which option a message names when several are given: with both --free
    // and --classes it is --classes. --no-every-class does not count, since it asks for nothing.
    const std::pair<bool, OptionId> choosers[] = {
        {options.classes.has_value(), OptionId::Classes},
        {anyFrequency, OptionId::Frequency},
        {anyCharacters, OptionId::Chars},
        {options.freeText.has_value(), OptionId::Free},
        {options.formPattern.has_value(), OptionId::Form},
        {options.everyClass.value_or(false), OptionId::EveryClass},
    };
    for (const auto& [chosen, id] : choosers) {
        if (chosen) {
            return nameOf(id);
        }
    }
    // Only rearrange conflicts with a rule; "--method random" passes.
    if (options.method == Method::Rearrange) {
        return nameOf(OptionId::Method) + " rearrange";
    }
    return std::nullopt;
}

// Faults are reported in a fixed order of rank, not as they stand in the arguments: unknown
// options, switches with a value, stray arguments, then repeats and bad values, what follows "--",
// and last the options that do not go together. A refusal can leave options partly filled.
std::optional<Failure> parseCommandLine(std::span<const std::string> arguments, Options& options) {
    // After "--" nothing is an option, and zelmar takes no operands.
    const auto endOfOptions = std::find(arguments.begin(), arguments.end(), "--");
    const GivenOptions found =
        collect(std::span<const std::string>(arguments.begin(), endOfOptions));
    options = {};
    const auto& encodings = found.values[static_cast<std::size_t>(OptionId::Encoding)];
    // This early reading takes the last encoding given; the loop over kOptions below still checks
    // each value and any repetition.
    if (!encodings.empty() && encodings.back()) {
        // The help is written in it too.
        options.encodingGiven = !readEncoding(*encodings.back(), options.encoding);
    }
    // An unknown option may be a mistyped one that was meant to change what is shown: refused
    // even beside --help or --version, which win over every other fault.
    const auto unknown = std::find_if(found.extras.begin(), found.extras.end(), isUnknownOption);
    if (unknown != found.extras.end()) {
        return refuseExtra(*unknown);
    }
    options.help = given(found, OptionId::Help);
    options.version = given(found, OptionId::Version);
    // Returning here skips the checks that follow, so "--help --length=abc" still shows the help.
    if (options.help || options.version) {
        return std::nullopt;
    }

    if (found.switchValue) {
        return found.switchValue;
    }
    if (!found.extras.empty()) {
        // Every unknown option has been refused above, so what remains are plain arguments, and
        // the first of them is named.
        return refuseExtra(found.extras.front());
    }
    // Follows the table's order, so with two bad values the one whose option comes first in
    // kOptions is reported. All values are read before the checks between options, which rely on
    // fields such as settingsFile and rule.
    for (const OptionSpec& spec : kOptions) {
        const auto i = static_cast<std::size_t>(spec.id);
        // A repeated switch is harmless and passes. A repeated value is refused rather than
        // letting the last one win, unless the option is marked repeatable.
        if (!spec.valueName.empty() && !spec.repeatable && found.counts[i] > 1) {
            return refusal(Message::RepeatedOption, {std::string(spec.longName)});
        }
        for (const std::optional<std::string>& value : found.values[i]) {
            if (!value) {
                return refusal(Message::MissingValue, {std::string(spec.longName)});
            }
            if (auto failure = readValue(spec.id, *value, options)) {
                return failure;
            }
        }
    }
    // A "--" with nothing after it is accepted. The first test keeps the step past it within the
    // arguments.
    if (endOfOptions != arguments.end() && endOfOptions + 1 != arguments.end()) {
        return refusal(Message::UnexpectedArgument, {*(endOfOptions + 1)});
    }
    options.entropy = given(found, OptionId::Entropy);
    options.listProfiles = given(found, OptionId::ListProfiles);
    for (const OptionId profiles : {OptionId::Profile, OptionId::ListProfiles}) {
        if (given(found, profiles) && !options.settingsFile) {
            return refusal(Message::NeedsSettings, {nameOf(profiles)});
        }
    }
    // Must run before the check of the rule, because optionChoosingCharacters looks at the
    // everyClass that is set here.
    if (auto failure = readEveryClass(found, options)) {
        return failure;
    }
    if (options.rule) {
        if (const std::optional<std::string> other = optionChoosingCharacters(options)) {
            return refusal(Message::RuleDecidesCharacters, {*other});
        }
    }
    if (options.entropy) {
        for (const OptionId other : {OptionId::Output, OptionId::Count}) {
            // Asks whether the option was given, not what it holds, so even "--count 1" is refused
            // beside --entropy.
            if (given(found, other)) {
                return refusal(Message::OptionConflict, {nameOf(OptionId::Entropy), nameOf(other)});
            }
        }
    }
    return std::nullopt;
}

std::string helpText(Language language) {
    constexpr std::size_t kColumn = 25;  // where the descriptions start
    const std::string indent(kColumn, ' ');
    std::string text = formatMessage(language, Message::HelpUsage);
    text += '\n';
    for (const OptionSpec& spec : kOptions) {
        std::string line = "  ";
        // Four spaces fill the place of a short name such as "-n, ", so that the long names line
        // up.
        line += spec.shortName.empty() ? "    " : std::string(spec.shortName) + ", ";
        line += spec.longName;
        if (!spec.valueName.empty()) {
            line += ' ';
            line += spec.valueName;
        }
        // Pads up to the column, with two spaces at the least: "  -h, --help" is 12 characters and
        // gets 13 more. From 24 characters on, the description starts on a line of its own.
        line += line.size() < kColumn - 1 ? std::string(kColumn - line.size(), ' ') : "\n" + indent;
        const std::string description = formatMessage(language, spec.help);
        for (const char c : description) {
            line += c;
            // A description may span several lines; each further one is indented to the same
            // column.
            if (c == '\n') {
                line += indent;
            }
        }
        text += line;
        text += '\n';
    }
    text += '\n';
    text += formatMessage(language, Message::HelpClassTable);
    text += '\n';
    text += classTable();
    text += '\n';
    text += formatMessage(language, Message::HelpDefault, strongDefaultArguments());
    text += "\n\n";
    text += formatMessage(language, Message::HelpExitStatus);
    text += '\n';
    return text;
}

}  // namespace zelmar::cli

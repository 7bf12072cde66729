// The command line through CLI11: CLI11 finds the options and their values; the checks and
// the messages are zelmar's own, in the user's language.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <limits>
#include <vector>

#include "option_values.h"
#include "options.h"
#include "settings_schema.h"

namespace zelmar::cli {
namespace {

// What CLI11 gives an option that was written without its value; no one types it.
const std::string kNoValue = "\x1f";

struct GivenOptions {
    std::array<std::vector<std::string>, kOptionCount> values;
    std::array<std::size_t, kOptionCount> counts{};
    std::vector<std::string> extras;  // unknown options and arguments, in order
};

// "--entropy=false": a switch takes no value, since one that it ignored or half understood
// would do what was not asked. The first such argument, refused; the rest never reach CLI11.
std::vector<std::string> withoutSwitchValues(std::span<const std::string> arguments,
                                             std::optional<Failure>& refused) {
    std::vector<std::string> kept;
    for (const std::string& argument : arguments) {
        const std::size_t equals = argument.find('=');
        const auto switchNamed = [&](const OptionSpec& spec) {
            return spec.valueName.empty() && argument.compare(0, equals, spec.longName) == 0;
        };
        if (equals != std::string::npos &&
            std::any_of(kOptions.begin(), kOptions.end(), switchNamed)) {
            if (!refused) {
                refused = refusal(Message::SwitchTakesNoValue,
                                  {argument.substr(0, equals), argument.substr(equals + 1)});
            }
            continue;
        }
        kept.push_back(argument);
    }
    return kept;
}

// CLI11 never refuses here: unknown options and arguments stay as extras, and a missing value
// shows as kNoValue.
void collect(std::span<const std::string> arguments, GivenOptions& given,
             std::optional<Failure>& switchValue) {
    CLI::App app;
    app.set_help_flag();  // the help is the catalogue's
    app.allow_extras();
    std::array<CLI::Option*, kOptionCount> registered{};
    for (const OptionSpec& spec : kOptions) {
        const auto i = static_cast<std::size_t>(spec.id);
        std::string names(spec.longName);
        if (!spec.shortName.empty()) {
            names = std::string(spec.shortName) + "," + names;
        }
        if (spec.valueName.empty()) {
            registered[i] = app.add_flag(names);
        } else {
            registered[i] = app.add_option(names, given.values[i])
                                ->expected(0, 1)
                                ->take_all()
                                ->allow_extra_args(false)
                                ->default_str(kNoValue);
        }
    }
    const std::vector<std::string> kept = withoutSwitchValues(arguments, switchValue);
    std::vector<std::string> reversed(kept.rbegin(), kept.rend());  // CLI11's order
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError&) {
        // Nothing that CLI11 refuses is left: switches come without values, and "--" never
        // reaches it.
    }
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        given.counts[i] = registered[i]->count();
    }
    given.extras = app.remaining();
}

std::optional<Failure> refuseExtra(const std::string& extra) {
    if (extra.size() > 1 && extra.front() == '-') {
        return refusal(Message::UnknownOption, {extra.substr(0, extra.find('='))});
    }
    return refusal(Message::UnexpectedArgument, {extra});
}

std::string nameOf(OptionId id) {
    return std::string(optionSpec(id).longName);
}

// KEY=VALUE whose key names a class, and the option with the class's key, which names the value
// in the messages ("--frequency HalNum").
struct ClassValue {
    std::size_t order = kClassCount;
    std::string_view value;
    std::string where;
};

std::optional<Failure> readClassValue(OptionId id, std::string_view given, ClassValue& read) {
    std::string_view key;
    if (!splitKeyValue(given, key, read.value)) {
        return refusal(Message::NotKeyValue, {nameOf(id), std::string(given)});
    }
    read.order = classOfName(key);
    if (read.order == kClassCount) {
        return refusal(Message::UnknownClass, {nameOf(id), std::string(key), classKeyList()});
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
    options.frequencies[read.order] = static_cast<std::uint32_t>(frequency);
    return std::nullopt;
}

std::optional<Failure> readCharacters(std::string_view given, Options& options) {
    ClassValue read;
    std::u16string characters;
    if (auto failure = readClassValue(OptionId::Chars, given, read)) {
        return failure;
    }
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

std::optional<Failure> readValue(OptionId id, const std::string& given, Options& options) {
    const std::string name = nameOf(id);
    std::int64_t number = 0;
    switch (id) {
        case OptionId::Classes: {
            std::array<bool, kClassCount> classes{};
            if (auto failure = parseClassList(name, given, classes)) {
                return failure;
            }
            options.classes = classes;
            return std::nullopt;
        }
        case OptionId::Length: {
            LengthRange range;
            if (auto failure = parseLengthRange(name, given, range)) {
                return failure;
            }
            options.length = range;
            return std::nullopt;
        }
        case OptionId::Method:
            if (given == "random") {
                options.method = Method::Random;
            } else if (given == "rearrange") {
                options.method = Method::Rearrange;
            } else {
                return refusal(Message::NotOneOf, {name, "random, rearrange", given});
            }
            return std::nullopt;
        case OptionId::Frequency:
            return readFrequency(given, options);
        case OptionId::Chars:
            return readCharacters(given, options);
        case OptionId::Free: {
            // Its length is checked with the free text of the settings file, which it replaces.
            std::u16string text;
            if (auto failure =
                    parseText(name, given, 0, std::numeric_limits<std::size_t>::max(), text)) {
                return failure;
            }
            options.freeText = std::move(text);
            return std::nullopt;
        }
        case OptionId::Form: {
            std::u16string pattern;
            if (auto failure = parseText(name, given, 1, schema::kGeneratorUnitRoom - 1, pattern)) {
                return failure;
            }
            options.formPattern = std::move(pattern);
            return std::nullopt;
        }
        case OptionId::Count:
            if (auto failure = parseWholeNumber(name, given, 1,
                                                std::numeric_limits<std::int32_t>::max(), number)) {
                return failure;
            }
            options.count = static_cast<std::int32_t>(number);
            return std::nullopt;
        case OptionId::Output:
        case OptionId::Settings:
            if (given.empty()) {
                return refusal(Message::MissingValue, {name});
            }
            (id == OptionId::Output ? options.outputFile : options.settingsFile) = given;
            return std::nullopt;
        case OptionId::Encoding:
            return readEncoding(given, options.encoding);
        case OptionId::Entropy:
        case OptionId::EveryClass:
        case OptionId::Help:
        case OptionId::Version:
        case OptionId::Count_:
            break;
    }
    return std::nullopt;
}

bool given(const GivenOptions& options, OptionId id) {
    return options.counts[static_cast<std::size_t>(id)] != 0;
}

}  // namespace

std::optional<Failure> parseCommandLine(std::span<const std::string> arguments, Options& options) {
    // After "--" nothing is an option, and zelmar takes no operands.
    const auto endOfOptions = std::find(arguments.begin(), arguments.end(), "--");
    const std::span<const std::string> optionArguments(arguments.begin(), endOfOptions);
    GivenOptions found;
    std::optional<Failure> switchValue;
    collect(optionArguments, found, switchValue);
    options = {};
    const auto& encodings = found.values[static_cast<std::size_t>(OptionId::Encoding)];
    if (!encodings.empty()) {
        readEncoding(encodings.back(), options.encoding);  // the help is written in it too
    }
    options.help = given(found, OptionId::Help);
    options.version = given(found, OptionId::Version);
    if (options.help || options.version) {
        return std::nullopt;
    }

    if (switchValue) {
        return switchValue;
    }
    if (!found.extras.empty()) {
        return refuseExtra(found.extras.front());
    }
    for (const OptionSpec& spec : kOptions) {
        const auto i = static_cast<std::size_t>(spec.id);
        if (spec.valueName.empty()) {
            continue;
        }
        if (!spec.repeatable && found.counts[i] > 1) {
            return refusal(Message::RepeatedOption, {std::string(spec.longName)});
        }
        for (const std::string& value : found.values[i]) {
            if (value == kNoValue) {
                return refusal(Message::MissingValue, {std::string(spec.longName)});
            }
            if (auto failure = readValue(spec.id, value, options)) {
                return failure;
            }
        }
    }
    if (endOfOptions != arguments.end() && endOfOptions + 1 != arguments.end()) {
        return refusal(Message::UnexpectedArgument, {*(endOfOptions + 1)});
    }
    options.entropy = given(found, OptionId::Entropy);
    options.everyClass = given(found, OptionId::EveryClass);
    if (options.entropy) {
        for (const OptionId other : {OptionId::Output, OptionId::Count}) {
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
    const std::vector<std::string> classLists{classKeyList(4), classLabelList(6)};
    for (const OptionSpec& spec : kOptions) {
        std::string line = "  ";
        line += spec.shortName.empty() ? "    " : std::string(spec.shortName) + ", ";
        line += spec.longName;
        if (!spec.valueName.empty()) {
            line += ' ';
            line += spec.valueName;
        }
        line += line.size() < kColumn - 1 ? std::string(kColumn - line.size(), ' ') : "\n" + indent;
        const std::string description = formatMessage(language, spec.help, classLists);
        for (const char c : description) {
            line += c;
            if (c == '\n') {
                line += indent;
            }
        }
        text += line;
        text += '\n';
    }
    text += '\n';
    text += formatMessage(language, Message::HelpExitStatus);
    text += '\n';
    return text;
}

}  // namespace zelmar::cli

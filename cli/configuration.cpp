#include "configuration.h"

#include <algorithm>
#include <variant>

#include "cp932.h"
#include "decimal_text.h"
#include "form_pattern.h"
#include "outcome_failure.h"
#include "platform.h"
#include "profiles.h"
#include "random_method.h"
#include "refusal.h"
#include "request_building.h"
#include "rule_failure.h"
#include "settings_schema.h"
#include "stored_rule.h"
#include "stored_settings.h"
#include "stored_text.h"
#include "utf8_text.h"

namespace zelmar::cli {
namespace {

// What the window's length field shows for a stored length: its spin control holds the position
// within 1 to 99.
std::u16string shownLength(std::int32_t stored) {
    const int shown = std::clamp<int>(lengthPosition(stored), kShortestLength, kLongestLength);
    return decimalText<char16_t>(static_cast<std::uint64_t>(shown));
}

std::u16string decimalUnits(std::int32_t value) {
    return decimalText<char16_t>(static_cast<std::uint64_t>(value));
}

// The window's controls as the settings file leaves them (its defaults when there is none), with
// what the command line gives in their place.
MainWindowValues windowValues(const Options& options, const StoredSettings& stored) {
    MainWindowValues window;
    if (options.classes) {
        window.checkedButtons = *options.classes;
    } else {
        for (const CharacterClass& c : kCharacterClasses) {
            window.checkedButtons[c.order] = stored.classSwitches[c.order].isOn();
        }
    }
    if (options.freeText) {
        window.freeText = *options.freeText;
    } else {
        window.freeText = decodeStoredText(stored.freeText);
    }
    if (options.length) {
        window.lengthTexts = {decimalUnits(options.length->first),
                              decimalUnits(options.length->second)};
    } else {
        window.lengthTexts = {shownLength(stored.firstLength), shownLength(stored.secondLength)};
    }
    if (options.method) {
        window.method = *options.method;
    } else if (!stored.randomMethod.isOn()) {
        window.method = Method::Rearrange;
    }
    return window;
}

// The first unit of the text that code page 932 cannot hold, as UTF-8; empty when there is none.
std::string unitWithoutCp932(std::u16string_view text) {
    const std::size_t at = findUnitWithoutCp932(text);
    return at == std::u16string_view::npos ? std::string() : utf8FromUtf16(text.substr(at, 1));
}

// Texts given on the command line that a password of this request can hold; the settings file
// holds code page 932 text only.
std::optional<Failure> checkCp932(const Options& options, const GenerationRequest& request) {
    const auto check = [](const std::string& where, std::u16string_view text) {
        const std::string unit = unitWithoutCp932(text);
        return unit.empty() ? std::nullopt
                            : std::optional<Failure>(refusal(Message::NotCp932, {where, unit}));
    };
    for (const CharacterClass& c : kCharacterClasses) {
        if (!request.checkedClasses[c.order]) {
            continue;
        }
        if (isFixedClass(c.order) && options.characters[c.order]) {
            if (auto failure =
                    check("--chars " + std::string(c.key), *options.characters[c.order])) {
                return failure;
            }
        } else if (!isFixedClass(c.order) && options.freeText) {
            if (auto failure = check("--free", *options.freeText)) {
                return failure;
            }
        }
    }
    if (options.formPattern) {
        return check("--form", *options.formPattern);
    }
    return std::nullopt;
}

OutcomeSources sourcesOf(const Options& options, const std::string& settingsName) {
    OutcomeSources sources;
    sources.freeTextGiven = options.freeText.has_value();
    sources.settingsName = settingsName;
    return sources;
}

// Before anything is drawn: no class, the engine's refusal of the free text, classes with no
// character to draw, a length or a form that the method ignores, and a form whose length
// differs from the one given.
std::optional<Failure> checkRequest(const Options& options, const std::string& settingsName,
                                    const GenerationRequest& request) {
    if (!anyClassChecked(request)) {
        return refusal(Message::NoClassChosen);
    }
    // --free is held to the limit even when Free is not among the classes.
    const std::optional<Outcome> freeRefused =
        options.freeText ? freeTextRefusal<char16_t>(*options.freeText) : freeTextRefusal(request);
    if (freeRefused) {
        return failureOf(*freeRefused, sourcesOf(options, settingsName));
    }
    // Empty lines would be passwords made of nothing, reported as success.
    if (nothingToDraw(request)) {
        return refusal(Message::NothingToDraw);
    }
    if (request.method == Method::Rearrange && options.length) {
        // The permutation's length is the count of the characters: a length given would be lost.
        return refusal(Message::NeedsRandomMethod, {"--length"});
    }
    if (!request.formEnabled) {
        return std::nullopt;
    }
    if (request.method == Method::Rearrange) {
        // A stored form plays no part in the rearrange method, as in the window.
        return options.formPattern
                   ? std::optional<Failure>(refusal(Message::NeedsRandomMethod, {"--form"}))
                   : std::nullopt;
    }
    // The pattern sets the length: the engine corrects any other, and only one given here differs.
    const std::int32_t patternLength = formLength<char16_t>(request.formPattern);
    if (options.length &&
        (options.length->first != patternLength || options.length->second != patternLength)) {
        const std::string given = options.length->first == options.length->second
                                      ? std::to_string(options.length->first)
                                      : std::to_string(options.length->first) + "-" +
                                            std::to_string(options.length->second);
        return refusal(Message::FormLengthDiffers, {given, std::to_string(patternLength)});
    }
    return std::nullopt;
}

std::optional<Failure> checkEveryClass(const Options& options, const GenerationRequest& request,
                                       const OutcomeSources& sources) {
    if (request.method == Method::Rearrange) {
        // A stored switch plays no part in the rearrange method, as in the window.
        return options.everyClass.value_or(false)
                   ? std::optional<Failure>(refusal(Message::NeedsRandomMethod, {"--every-class"}))
                   : std::nullopt;
    }
    if (const std::optional<Outcome> refused = refusalOf(request)) {
        return failureOf(*refused, sources);
    }
    return std::nullopt;
}

// A section of the choices as the messages name it: "Character", or "Character:銀行" for
// --profile.
std::string shownSection(std::string_view section, const Options& options) {
    std::string shown(section);
    if (options.profile) {
        shown += schema::kProfileSeparator;
        shown += utf8FromUtf16(*options.profile);
    }
    return shown;
}

// A key of the choices as the messages name it: "[Character] Free", or "[Character:銀行] Free".
std::string shownKey(std::string_view section, std::string_view key, const Options& options) {
    // Appended step by step: GCC 12 takes a chain of + on literals for an overlap.
    std::string shown = "[";
    shown += shownSection(section, options);
    shown += "] ";
    shown += key;
    return shown;
}

// The current choices of the file, or the profile that --profile names.
std::optional<Failure> readSettings(const Options& options, const ProfileFile& settings,
                                    const std::string& settingsName, StoredSettings& stored) {
    if (!options.profile) {
        stored = readStoredSettings(settings);
        return std::nullopt;
    }
    std::optional<StoredSettings> profile = readProfile(settings, *options.profile);
    if (!profile) {
        const std::string name = utf8FromUtf16(*options.profile);
        const std::vector<std::u16string> names = listProfiles(settings);
        if (names.empty()) {
            return refusal(Message::UnknownProfileNone, {settingsName, name});
        }
        std::string listed;
        for (const std::u16string& each : names) {
            listed += listed.empty() ? "" : ", ";  // no name holds a comma
            listed += utf8FromUtf16(each);
        }
        return refusal(Message::UnknownProfile, {settingsName, name, listed});
    }
    stored = std::move(*profile);
    return std::nullopt;
}

// A stored rule that is on: the file's own refusal, and what the command line would choose of
// the characters that it decides.
std::optional<Failure> checkStoredRule(const Options& options, const StoredSettings& stored,
                                       const std::string& settingsName) {
    std::string where = settingsName + ": ";
    where += shownKey(schema::kRuleText.section, schema::kRuleText.key, options);
    const SiteRuleOutcome outcome = parseStoredRule(stored.ruleText);
    if (const auto* refused = std::get_if<RuleRefusal>(&outcome)) {
        return ruleRefusalFailure(*refused, decodeStoredText(stored.ruleText), where);
    }
    if (const std::optional<std::string> other = optionChoosingCharacters(options)) {
        return refusal(Message::StoredRuleDecidesCharacters,
                       {*other, settingsName, shownSection(schema::kRuleSwitch.section, options)});
    }
    return std::nullopt;
}

// The checks of a request without a rule; the switch of --every-class is already applied.
std::optional<Failure> checkChoices(const Options& options, const std::string& settingsName,
                                    const GenerationRequest& request) {
    if (auto failure = checkRequest(options, settingsName, request)) {
        return failure;
    }
    if (request.everyClass) {
        if (auto failure = checkEveryClass(options, request, sourcesOf(options, settingsName))) {
            return failure;
        }
    }
    if (options.outputFile || options.encoding == OutputEncoding::Cp932) {
        if (auto failure = checkCp932(options, request)) {
            return failure;
        }
    }
    return std::nullopt;
}

}  // namespace

StoredSettings strongDefaultSettings() {
    StoredSettings defaults;
    for (const std::string_view key : kStrongDefaultClasses) {
        defaults.classSwitches[classIndexOfKey(key)] = StoredSwitch{1};
    }
    defaults.firstLength = kStrongDefaultLength;
    defaults.secondLength = kStrongDefaultLength;
    defaults.everyClassSwitch = StoredSwitch{1};
    return defaults;
}

std::optional<Failure> configure(const Options& options, const ProfileFile* settings,
                                 const std::string& settingsName, Configuration& configuration) {
    StoredSettings stored = options.classes ? StoredSettings{} : strongDefaultSettings();
    if (settings != nullptr) {
        if (auto failure = readSettings(options, *settings, settingsName, stored)) {
            return failure;
        }
    }
    configuration.warnings.clear();
    for (const std::string_view key : stored.refusedTextKeys) {
        const std::string named = shownKey(schema::kCharacterSection, key, options);
        configuration.warnings.push_back(
            warning(Message::StoredTextRefused, {settingsName, named}));
    }
    MainWindowValues window = windowValues(options, stored);
    // A rule given replaces the stored one, which is then not read.
    window.ruleOn = !options.rule && stored.ruleSwitch.isOn();
    if (window.ruleOn) {
        if (auto failure = checkStoredRule(options, stored, settingsName)) {
            return failure;
        }
    }
    GenerationRequest request = buildRequest(window, stored);
    for (std::size_t order = 0; order < kFixedClassCount; ++order) {
        if (options.characters[order]) {
            request.classCharacters[order] = *options.characters[order];
        }
    }
    for (std::size_t order = 0; order < kClassCount; ++order) {
        if (options.frequencies[order]) {
            request.classFrequencies[order] = *options.frequencies[order];
        }
    }
    if (options.formPattern) {
        request.formEnabled = true;
        request.formPattern = *options.formPattern;
    }
    // The command line decides between the screen and a file, and how many.
    configuration.count = options.count.value_or(1);
    request.batchEnabled = options.outputFile.has_value();
    request.batchCount = configuration.count;
    request.everyClass = options.everyClass.value_or(request.everyClass);
    if (options.rule) {
        request.rule = options.rule;
        if (auto warning =
                leftOutWarning(*options.rule, std::string(optionSpec(OptionId::Rules).longName))) {
            configuration.warnings.push_back(std::move(*warning));
        }
        if (!options.length && settings == nullptr) {
            request.lengthValues = {kRuleLength, kRuleLength};
        }
    }
    if (request.rule) {
        // The classes, free text, method and form play no part: only the rule's own refusal.
        if (const std::optional<Outcome> refused = refusalOf(request)) {
            return failureOf(*refused, sourcesOf(options, settingsName));
        }
    } else if (auto failure = checkChoices(options, settingsName, request)) {
        return failure;
    }
    configuration.encoding = options.encoding;
    configuration.entropy = options.entropy;
    configuration.outputFile.reset();
    if (options.outputFile) {
        configuration.outputFile = pathOfArgument(*options.outputFile);
    }
    configuration.request = std::move(request);
    return std::nullopt;
}

}  // namespace zelmar::cli

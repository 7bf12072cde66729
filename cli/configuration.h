// One run of zelmar as the engine sees it: the command line over the settings file over the
// defaults, combined into the request that the window would build for the same choices.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"
#include "generation.h"
#include "options.h"
#include "profile_file.h"
#include "stored_settings.h"

namespace zelmar::cli {

struct Configuration {
    GenerationRequest request;  // a batch when the passwords go to a file
    std::int32_t count = 1;
    std::optional<std::filesystem::path> outputFile;
    OutputEncoding encoding = OutputEncoding::Utf8;
    bool entropy = false;  // its entropy in place of passwords
    // What the run goes on despite, to be shown first: settings refused at reading.
    std::vector<Failure> warnings;
};

// What zelmar makes when neither --classes nor --settings chooses: a password that stands on its
// own (16 characters of the half-width letters and digits, each class at least once, about 95
// bits) rather than a refusal. The other options apply to it as to a settings file.
inline constexpr std::array<std::string_view, 3> kStrongDefaultClasses{"HalEngSma", "HalEngBig",
                                                                       "HalNum"};
inline constexpr std::int32_t kStrongDefaultLength = 16;
StoredSettings strongDefaultSettings();

// The length of a rule's passwords when neither -l nor a settings file gives one, clamped into
// the rule's range.
inline constexpr std::int32_t kRuleLength = 20;

// settings is the file of --settings, named settingsName in the messages; null without one.
// The first refusal found, if any.
std::optional<Failure> configure(const Options& options, const ProfileFile* settings,
                                 const std::string& settingsName, Configuration& configuration);

}  // namespace zelmar::cli

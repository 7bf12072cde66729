// zelmar's words for the engine's outcomes: each refusal and failure becomes a message of the
// catalogue with its exit status.
#pragma once

#include <optional>
#include <string>

#include "failure.h"
#include "messages.h"
#include "outcome.h"

namespace zelmar::cli {

// Where the texts that an outcome concerns came from, as the messages name them.
struct OutcomeSources {
    bool freeTextGiven = false;  // by --free, else from the settings file
    std::string settingsName;
    std::string outputName;                 // the file of -o
    Language language = Language::English;  // of the reason that an output failure gives
};

// nullopt for a notice, which zelmar does not show: its length follows the form by design.
std::optional<Failure> failureOf(const Outcome& outcome, const OutcomeSources& sources);

}  // namespace zelmar::cli

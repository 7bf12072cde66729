// Why a run of zelmar ends without doing what was asked: a message of the catalogue with what it
// names, and the exit status.
#pragma once

#include <string>
#include <vector>

#include "messages.h"

namespace zelmar::cli {

inline constexpr int kExitFailed = 1;   // something failed: the output, the random generator
inline constexpr int kExitRefused = 2;  // what the user asked cannot be done

struct Failure {
    int exitStatus = kExitRefused;
    Message message = Message::Count_;
    std::vector<std::string> arguments;  // UTF-8, for {1}, {2}, ...
    // Texts of the catalogue for the places after the arguments, worded in the message's own
    // language: what a rule's place expected.
    std::vector<Message> worded;
};

// The failure's message in the language, its places filled.
inline std::string failureText(Language language, const Failure& failure) {
    std::vector<std::string> places = failure.arguments;
    for (const Message part : failure.worded) {
        places.emplace_back(messageText(language, part));
    }
    return formatMessage(language, failure.message, places);
}

inline Failure refusal(Message message, std::vector<std::string> arguments = {}) {
    return {kExitRefused, message, std::move(arguments), {}};
}

inline Failure failed(Message message, std::vector<std::string> arguments = {}) {
    return {kExitFailed, message, std::move(arguments), {}};
}

// A warning: the run goes on, so its status is never an exit.
inline Failure warning(Message message, std::vector<std::string> arguments = {}) {
    return {0, message, std::move(arguments), {}};
}

}  // namespace zelmar::cli

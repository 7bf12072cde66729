/*
 * Turns the outcome of a generation into a Failure: requests that cannot be met go through
 * refusal, trouble with random numbers or the output file through failed. Message and arguments
 * stay apart until failureText words them in the user's language. The reason for an unwritten file
 * is the exception: it is worded here, in sources.language, because it travels as a plain
 * argument.
 */
#include "outcome_failure.h"

#include "system_error.h"

namespace zelmar::cli {
namespace {

// A fault with a name of its own has a sentence in the catalogue; None and System leave the switch
// and take the text of the system error number.
std::string reasonText(Language language, const WriteFailure& failure) {
    switch (failure.fault) {
        case WriteFault::Directory:
            return std::string(messageText(language, Message::TargetIsDirectory));
        case WriteFault::SymbolicLink:
            return std::string(messageText(language, Message::TargetIsSymbolicLink));
        case WriteFault::Device:
            return std::string(messageText(language, Message::TargetIsDevice));
        case WriteFault::Fifo:
            return std::string(messageText(language, Message::TargetIsFifo));
        case WriteFault::NotRegular:
            return std::string(messageText(language, Message::TargetNotRegular));
        case WriteFault::ReadOnly:
            return std::string(messageText(language, Message::TargetReadOnly));
        case WriteFault::None:
        case WriteFault::System:
            break;
    }
    return systemErrorText(failure.systemError);
}

}  // namespace

std::optional<Failure> failureOf(const Outcome& outcome, const OutcomeSources& sources) {
    // No default: an outcome without its words does not build.
    switch (outcome.kind) {
        case OutcomeKind::FreeTextTooLong: {
            const std::string found = std::to_string(outcome.found);
            const std::string limit = std::to_string(outcome.limit);
            // Both messages take name, found and limit in this order; only the name tells the user
            // which text to shorten.
            return sources.freeTextGiven
                       ? refusal(Message::FreeTextTooLong, {"--free", found, limit})
                       : refusal(Message::StoredFreeTextTooLong,
                                 {sources.settingsName, found, limit});
        }
        case OutcomeKind::EveryClassTooShort:
            return refusal(Message::EveryClassTooShort);
        case OutcomeKind::EveryClassUnreachable:
            return refusal(Message::EveryClassUnreachable);
        case OutcomeKind::RuleTooManyClauses:
            return refusal(Message::RuleClausesUncountable,
                           {std::to_string(outcome.found), std::to_string(outcome.limit)});
        case OutcomeKind::RuleUnmeetableAtLength:
            // Equal lengths are named once: 12 and 12 give "12" alone, while 8 and 12 use the
            // message with two numbers, limit first.
            if (outcome.limit == outcome.found) {
                return refusal(Message::RuleUnmeetableAtLength, {std::to_string(outcome.limit)});
            }
            return refusal(Message::RuleUnmeetableAtLengths,
                           {std::to_string(outcome.limit), std::to_string(outcome.found)});
        case OutcomeKind::RandomUnavailable:
            return failed(Message::RandomFailed);
        case OutcomeKind::OutputNotWritten:
            return failed(Message::OutputNotWritten,
                          {sources.outputName, reasonText(sources.language, outcome.writeFailure)});
        // Ends in nullopt, which generatePasswords treats as success.
        case OutcomeKind::FormLengthCorrected:
            break;
    }
    return std::nullopt;
}

}  // namespace zelmar::cli

// What a generate command has to tell besides its passwords, as values: each front end words
// them in texts of its own (the window's message boxes, zelmar's catalogue, the transcript's
// events), so the engine holds no sentence of any of them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "write_failure.h"

namespace zelmar {

enum class OutcomeKind : std::uint8_t {
    // Refusals, which refusalOf() finds without a draw: the command makes nothing.
    FreeTextTooLong,  // a checked Free holds more units than the limit
    EveryClassTooShort,
    EveryClassUnreachable,
    // Under a site's rule: more clauses than can be counted (limit: the most, found: how many
    // there are), or no password of the clamped lengths that meets it (limit: the shorter, found:
    // the longer length).
    RuleTooManyClauses,
    RuleUnmeetableAtLength,
    // Failures while the command runs: nothing reaches the output field or the batch file.
    RandomUnavailable,
    OutputNotWritten,
    // A notice, told through the host as it happens: the command goes on.
    FormLengthCorrected,  // both length values become the form pattern's length
};
// Every front end words each kind (a switch without a default, which -Wswitch holds to them
// all); the tests walk them up to the last.
inline constexpr std::size_t kOutcomeKindCount =
    static_cast<std::size_t>(OutcomeKind::FormLengthCorrected) + 1;

constexpr bool isRefusal(OutcomeKind kind) {
    return kind <= OutcomeKind::RuleUnmeetableAtLength;
}

struct Outcome {
    OutcomeKind kind = OutcomeKind::FreeTextTooLong;
    // FreeTextTooLong: the most units a checked Free may hold, and how many it holds.
    // FormLengthCorrected: found is the length that both values take. The rule's refusals: as
    // their kinds say.
    std::size_t limit = 0;
    std::size_t found = 0;
    WriteFailure writeFailure;  // OutputNotWritten: why

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

constexpr Outcome outcomeOf(OutcomeKind kind, std::size_t limit = 0, std::size_t found = 0) {
    Outcome outcome;
    outcome.kind = kind;
    outcome.limit = limit;
    outcome.found = found;
    return outcome;
}

}  // namespace zelmar

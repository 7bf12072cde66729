/*
 * Finds out whether a command can hold every checked class and turns a shortfall into its refusal.
 * A request is first reduced to a plan, the plan to its covering odds, and the odds are judged by
 * the inline overload in the header.
 */
#include "every_class.h"

namespace zelmar {

std::optional<Outcome> everyClassRefusal(EveryClassShortfall shortfall) {
    switch (shortfall) {
        case EveryClassShortfall::None:
            break;
        case EveryClassShortfall::TooShort:
            return outcomeOf(OutcomeKind::EveryClassTooShort);
        case EveryClassShortfall::Unreachable:
            return outcomeOf(OutcomeKind::EveryClassUnreachable);
    }
    return std::nullopt;
}

template <class Unit>
EveryClassShortfall everyClassShortfall(const RandomPlan<Unit>& plan) {
    return everyClassShortfall(coveringOdds(plan, true, false).summary);
}

template <class Unit>
EveryClassShortfall everyClassShortfall(const BasicGenerationRequest<Unit>& request) {
    // Settles the requests that the switch does not affect before any plan or odds are computed.
    if (!everyClassApplies(request)) {
        return EveryClassShortfall::None;
    }
    return everyClassShortfall(planWithoutHost(request));
}

template EveryClassShortfall everyClassShortfall<char16_t>(const RandomPlan<char16_t>&);
template EveryClassShortfall everyClassShortfall<char>(const RandomPlan<char>&);
template EveryClassShortfall everyClassShortfall<char16_t>(const GenerationRequest&);
template EveryClassShortfall everyClassShortfall<char>(const ByteGenerationRequest&);

}  // namespace zelmar

#include "every_class.h"

namespace zelmar {

template <class Unit>
EveryClassShortfall everyClassShortfall(const RandomPlan<Unit>& plan) {
    return everyClassShortfall(randomOdds(plan, true));
}

template <class Unit>
EveryClassShortfall everyClassShortfall(const BasicGenerationRequest<Unit>& request) {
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

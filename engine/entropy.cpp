#include "entropy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "class_access.h"
#include "random_odds.h"
#include "refusal.h"
#include "rule_counting.h"

namespace zelmar {
namespace {

// A permutation of the pool shows each distinct arrangement of its multiset of units equally
// often: log2 of n! / (m_1! m_2! ...). (No field holds a zero unit, which would end the
// password early; the pool is taken as it is.)
template <class Unit>
double arrangementBits(std::basic_string<Unit> pool) {
    std::sort(pool.begin(), pool.end());
    double nats = std::lgamma(static_cast<double>(pool.size()) + 1);
    for (std::size_t run = 0; run < pool.size();) {
        std::size_t next = run + 1;
        while (next < pool.size() && pool[next] == pool[run]) {
            ++next;
        }
        nats -= std::lgamma(static_cast<double>(next - run) + 1);
        run = next;
    }
    return std::max(nats / std::log(2.0), 0.0);
}

}  // namespace

template <class Unit>
std::optional<double> entropyBits(const BasicGenerationRequest<Unit>& request) {
    if (request.rule) {
        const RuleCounting counting = countRule(*request.rule, request.lengthValues, false);
        if (ruleRefusal(counting)) {
            return std::nullopt;
        }
        return ruleEntropyBits(counting);
    }
    if (request.method == Method::Rearrange) {
        if (refusalOf(request)) {
            return std::nullopt;
        }
        return arrangementBits(buildRearrangePool(request));
    }
    // The odds that give the entropy also give the every-class refusal: computed once.
    const RandomOdds odds = randomOdds(planWithoutHost(request), request.everyClass);
    if (refusalOf(request, odds)) {
        return std::nullopt;
    }
    return odds.entropyBits;
}

template std::optional<double> entropyBits<char16_t>(const GenerationRequest&);
template std::optional<double> entropyBits<char>(const ByteGenerationRequest&);

}  // namespace zelmar

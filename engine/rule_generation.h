// Passwords under a site's rule: the length drawn uniformly among the lengths of the range that
// some password meets, then every password of that length that the rule allows equally likely,
// by rejection while it keeps at least kLeastRejectionAcceptance of its attempts and by
// counting (rule_counting.h) below that, so that no rule loops long and none is skewed.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fast_mod.h"
#include "password_buffer.h"
#include "random_source.h"
#include "rule_counting.h"
#include "site_rule.h"
#include "weighted_choice.h"

namespace zelmar {

struct RulePlan {
    RuleCounting counting;
    FastMod lengthPick;     // among counting.lengths
    FastMod characterPick;  // among counting.characters
};

// The plan of a command under the rule, from the request's length values; its refusal is
// ruleRefusal(plan.counting).
inline RulePlan planRule(const SiteRule& rule, const std::array<std::int32_t, 2>& lengthValues) {
    RulePlan plan{countRule(rule, lengthValues, true), {}, {}};
    const std::size_t lengths = plan.counting.lengths.size();
    const std::size_t characters = plan.counting.characters.size();
    plan.lengthPick = makeFastMod(static_cast<std::uint32_t>(lengths == 0 ? 1 : lengths));
    plan.characterPick = makeFastMod(static_cast<std::uint32_t>(characters == 0 ? 1 : characters));
    return plan;
}

namespace detail {

// Each place by the ways to meet the clauses that the places after it leave, then the whole
// password again while it breaks a bound.
template <class Unit, RandomSource Random>
bool drawMeetingClauses(const RuleCounting& counting, std::int32_t length, Random& random,
                        Unit* out) {
    const std::size_t sets = counting.clauseSets;
    for (;;) {
        std::uint32_t met = 0;
        for (std::int32_t place = 0; place < length; ++place) {
            const auto after = static_cast<std::size_t>(length - place - 1);
            const double* ways = &counting.clauseTable[after * sets];
            const double total = counting.clauseTable[(after + 1) * sets + met];
            double point = uniformPoint(random, total);
            const std::size_t k = pickByWeight(point, counting.kinds.size(), [&](std::size_t j) {
                const ClauseKind& kind = counting.kinds[j];
                return static_cast<double>(kind.members.size()) * ways[met | kind.clauses];
            });
            const ClauseKind& kind = counting.kinds[k];
            // The point within the kind's share is uniform over its members.
            const double each = ways[met | kind.clauses];
            const auto member = static_cast<std::size_t>(std::max(point, 0.0) / each);
            const std::uint8_t index = kind.members[std::min(member, kind.members.size() - 1)];
            out[place] = static_cast<Unit>(counting.characters[index]);
            met |= kind.clauses;
        }
        if (sourceFailed(random)) {
            return false;
        }
        if (meetsCountedRule<Unit>(counting, {out, static_cast<std::size_t>(length)})) {
            return true;
        }
    }
}

// Block by block, each by the ways to meet the whole rule after it from the state it leaves:
// first the character, then how many times it stands.
template <class Unit, RandomSource Random>
void drawByCounting(const RuleCounting& counting, std::int32_t length, double count, Random& random,
                    Unit* out) {
    const std::size_t n = counting.characters.size();
    const std::size_t sets = counting.clauseSets;
    const std::size_t states = counting.sequenceStates;
    const auto full = [&](std::size_t places, std::size_t met, std::size_t last,
                          std::int32_t sequence) {
        const auto state = static_cast<std::size_t>(sequence);
        return counting.fullTable[((places * sets + met) * n + last) * states + state];
    };
    const auto repeats = [&](std::size_t places, std::size_t met, std::size_t c) {
        return counting.repeatTable[(places * sets + met) * n + c];
    };
    auto left = static_cast<std::size_t>(length);
    const auto longestBlock =
        static_cast<std::size_t>(counting.consecutive > 0 ? counting.consecutive : length);
    std::size_t met = 0;
    std::size_t last = 0;
    std::int32_t sequence = 0;
    bool first = true;
    Unit* place = out;
    while (left > 0) {
        // The sequence state that a block of d leaves after its first character.
        const auto sequenceAfter = [&](std::size_t d) {
            if (first) {
                return std::int32_t{0};
            }
            return d == last ? kSequenceForbidden : nextSequence(counting, sequence, last, d);
        };
        double point = uniformPoint(random, first ? count : full(left, met, last, sequence));
        const std::size_t d = pickByWeight(point, n, [&](std::size_t j) {
            const std::int32_t next = sequenceAfter(j);
            if (next == kSequenceForbidden) {
                return 0.0;
            }
            const std::size_t metThen = met | counting.clausesMet[j];
            return full(left - 1, metThen, j, next) + repeats(left, metThen, j);
        });
        const std::int32_t next = sequenceAfter(d);
        const std::size_t metThen = met | counting.clausesMet[d];
        const std::size_t most = std::min(longestBlock, left);
        const std::size_t times = 1 + pickByWeight(point, most, [&](std::size_t k) {
                                      return k == 0 ? full(left - 1, metThen, d, next)
                                                    : full(left - 1 - k, metThen, d, 0);
                                  });
        place = std::fill_n(place, times, static_cast<Unit>(counting.characters[d]));
        left -= times;
        met = metThen;
        last = d;
        sequence = times == 1 ? next : 0;
        first = false;
    }
}

}  // namespace detail

// One password under the plan, whose refusal must be nullopt: one draw for the length, then one
// draw a place for each attempt by rejection or two a place by counting. nullopt once the
// source has failed: its zeros might never meet the rule.
template <class Unit, RandomSource Random>
std::optional<std::basic_string_view<Unit>> makeRulePassword(const RulePlan& plan, Random& random,
                                                             PasswordBuffer<Unit>& buffer) {
    const RuleCounting& counting = plan.counting;
    const RuleLength& chosen = counting.lengths[remainderOf(random.draw(), plan.lengthPick)];
    const std::int32_t length = chosen.length;
    buffer.clearBeyond(static_cast<std::size_t>(length));
    Unit* const out = buffer.units.data();
    switch (chosen.drawing) {
        case RuleDrawing::Rejection:
            for (;;) {
                for (std::int32_t place = 0; place < length; ++place) {
                    const std::uint32_t index = remainderOf(random.draw(), plan.characterPick);
                    out[place] = static_cast<Unit>(counting.characters[index]);
                }
                if (sourceFailed(random)) {
                    return std::nullopt;
                }
                const std::basic_string_view<Unit> password(out, static_cast<std::size_t>(length));
                if (meetsCountedRule(counting, password)) {
                    break;
                }
            }
            break;
        case RuleDrawing::ClauseCounting:
            if (!detail::drawMeetingClauses(counting, length, random, out)) {
                return std::nullopt;
            }
            break;
        case RuleDrawing::FullCounting:
            detail::drawByCounting(counting, length, chosen.count, random, out);
            break;
    }
    if (sourceFailed(random)) {
        return std::nullopt;
    }
    return buffer.text(static_cast<std::size_t>(length), false);
}

}  // namespace zelmar

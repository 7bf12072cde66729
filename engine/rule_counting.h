// Counting the passwords that a site's rule allows, so that each one can be drawn equally likely
// and their entropy is exact. A character is its index among the rule's characters in ascending
// code. The counts go block by block, a block being a character repeated as often as
// max-consecutive lets it: after each block a password is in a state of the clauses met so far,
// its last character and the sequence (up or down) that this character ends. Every count is a
// sum of positive terms in doubles: exact up to 2^53; beyond it each addition rounds by at most
// 2^-53 of its sum and nothing can cancel, so a count is within a relative 10^-12 of the
// exact one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "outcome.h"
#include "site_rule.h"

namespace zelmar {

// The clause coverage is tabled over every set of clauses, so the counts take twice as long with
// each clause (the heaviest rule, length 99 and its bounds 2 and 3, 1.1 ms with four, 2.4 ms
// with five; 6.9 ms with five and the bounds 98 and 25): a rule with more (once a clause that
// holds another is dropped) is refused, so that every count stays under 10 ms.
inline constexpr std::size_t kMostCountedClauses = 5;

// How the passwords of one length are drawn; each way gives every allowed password the same
// chance.
enum class RuleDrawing : std::uint8_t {
    // Each place uniform over the characters, the whole password again until it meets the rule.
    Rejection,
    // By the count of the passwords that meet the clauses, again until the bounds hold too.
    ClauseCounting,
    // By the count of the passwords that meet the whole rule: never drawn again.
    FullCounting,
};

struct RuleLength {
    std::int32_t length = 0;
    double count = 0;  // the passwords of this length that meet the rule
    RuleDrawing drawing = RuleDrawing::Rejection;
};

// The characters that meet the same clauses: the clause counting draws one of them uniformly.
struct ClauseKind {
    std::uint32_t clauses = 0;
    std::vector<std::uint8_t> members;
};

inline constexpr std::int32_t kSequenceForbidden = -1;

struct RuleCounting {
    // The length range that the request's length values give, clamped into the rule's.
    std::int32_t shortest = 0;
    std::int32_t longest = 0;
    std::size_t clauseCount = 0;   // counted clauses; above kMostCountedClauses nothing else is set
    std::vector<char> characters;  // ascending ASCII
    std::array<std::uint8_t, 128> indexOf{};  // a character's index (0 where it is not one)
    std::vector<std::uint32_t> clausesMet;    // by index: bit k for the k-th counted clause
    std::vector<bool> risesToNext;  // by index: the next character continues a sequence up
    std::uint32_t allClauses = 0;
    std::size_t clauseSets = 1;
    // The bounds that can bind at these lengths, 0 for none: no more than consecutive identical
    // characters in a row, no sequence longer than sequential.
    std::int32_t consecutive = 0;
    std::int32_t sequential = 0;
    // A sequence state is 0 (a sequence of one), q - 1 for a sequence up of q (2..sequential),
    // then sequential - 1 + q - 1 for one down.
    std::size_t sequenceStates = 1;
    std::vector<ClauseKind> kinds;
    std::vector<RuleLength> lengths;  // the lengths in range that some password meets, ascending
    // [places * clauseSets + met]: the ways to fill places more so that every clause is met.
    std::vector<double> clauseTable;
    // Only up to the longest FullCounting length, for drawing:
    // fullTable[((places * clauseSets + met) * characters + last) * sequenceStates + sequence]:
    // the ways to fill places more after a block of last, meeting the whole rule;
    // repeatTable[(places * clauseSets + met) * characters + c]: the ways that a block of two or
    // more of c begins, with places left before it and met after it.
    std::vector<double> fullTable;
    std::vector<double> repeatTable;
};

// The range that length values give under a rule: each clamped into the rule's own.
std::array<std::int32_t, 2> ruleLengthRange(const SiteRule& rule,
                                            const std::array<std::int32_t, 2>& lengthValues);

// The counts of every length in range, with the tables for drawing when forDrawing.
RuleCounting countRule(const SiteRule& rule, const std::array<std::int32_t, 2>& lengthValues,
                       bool forDrawing);

// Too many clauses to count, or no length in range that some password meets.
std::optional<Outcome> ruleRefusal(const RuleCounting& counting);

// The refusal that a rule meets at every length (more clauses than are counted), so that an
// editor of the rule can tell it before a command does.
std::optional<Outcome> uncountedRuleRefusal(const SiteRule& rule);

// Each length in range that some password meets equally likely, then each of its passwords.
double ruleEntropyBits(const RuleCounting& counting);

// The sequence state after character to follows character from (not the same) that ended a
// sequence in state sequence; kSequenceForbidden where that breaks max-sequential.
inline std::int32_t nextSequence(const RuleCounting& rule, std::int32_t sequence, std::size_t from,
                                 std::size_t to) {
    const bool up = to == from + 1 && rule.risesToNext[from];
    const bool down = to + 1 == from && rule.risesToNext[to];
    if ((!up && !down) || rule.sequential == 0) {
        return 0;
    }
    const std::int32_t states = rule.sequential - 1;  // of each way
    const std::int32_t first = up ? 0 : states;
    const std::int32_t run =
        sequence > first && sequence <= first + states ? sequence - first + 1 : 1;
    return run < rule.sequential ? first + run : kSequenceForbidden;
}

// Whether a password of the rule's characters meets its clauses and bounds.
template <class Unit>
bool meetsCountedRule(const RuleCounting& rule, std::basic_string_view<Unit> password) {
    std::uint32_t met = 0;
    std::int32_t identical = 0;
    std::int32_t sequence = 0;
    std::size_t last = 0;
    for (std::size_t place = 0; place < password.size(); ++place) {
        const std::size_t index = rule.indexOf[static_cast<std::uint8_t>(password[place]) & 0x7F];
        if (place > 0 && index == last) {
            ++identical;
            sequence = 0;
            if (rule.consecutive > 0 && identical > rule.consecutive) {
                return false;
            }
        } else {
            identical = 1;
            sequence = place > 0 ? nextSequence(rule, sequence, last, index) : 0;
            if (sequence == kSequenceForbidden) {
                return false;
            }
        }
        met |= rule.clausesMet[index];
        last = index;
    }
    return met == rule.allClauses;
}

}  // namespace zelmar

#include "rule_counting.h"

#include <algorithm>
#include <cmath>

#include "weighted_choice.h"

namespace zelmar {
namespace {

// A bound at or above what can happen binds nothing, and is not followed: every state it
// would add costs time in every count.
std::int32_t boundThatBinds(const std::optional<std::int32_t>& bound, std::int32_t longestRun) {
    return bound && *bound < longestRun ? *bound : 0;
}

// The longest sequence up that the characters hold (a run of one at least).
std::int32_t longestSequence(const RuleCounting& counting) {
    std::int32_t longest = 1;
    std::int32_t run = 1;
    for (std::size_t i = 0; i + 1 < counting.characters.size(); ++i) {
        run = counting.risesToNext[i] ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest;
}

void readCharacters(const SiteRule& rule, const std::vector<AsciiSet>& clauses,
                    RuleCounting& counting) {
    for (std::size_t c = 0; c < rule.characters.size(); ++c) {
        if (!rule.characters.test(c)) {
            continue;
        }
        std::uint32_t met = 0;
        for (std::size_t k = 0; k < clauses.size(); ++k) {
            met |= clauses[k].test(c) ? std::uint32_t{1} << k : 0;
        }
        counting.indexOf[c] = static_cast<std::uint8_t>(counting.characters.size());
        counting.characters.push_back(static_cast<char>(c));
        counting.clausesMet.push_back(met);
        const auto kind = std::find_if(counting.kinds.begin(), counting.kinds.end(),
                                       [&](const ClauseKind& k) { return k.clauses == met; });
        const auto index = static_cast<std::uint8_t>(counting.characters.size() - 1);
        if (kind == counting.kinds.end()) {
            counting.kinds.push_back({met, {index}});
        } else {
            kind->members.push_back(index);
        }
    }
    const std::size_t n = counting.characters.size();
    counting.risesToNext.assign(n, false);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto a = static_cast<std::size_t>(counting.characters[i]);
        const auto b = static_cast<std::size_t>(counting.characters[i + 1]);
        counting.risesToNext[i] = b == a + 1 && sequentialNeighbours(a, b);
    }
}

// The ways to fill places more from each clause set, ignoring the bounds.
std::vector<double> clauseCounts(const RuleCounting& counting, std::int32_t places) {
    const std::size_t sets = counting.clauseSets;
    std::vector<double> table((static_cast<std::size_t>(places) + 1) * sets, 0.0);
    table[counting.allClauses] = 1;
    for (std::size_t p = 1; p <= static_cast<std::size_t>(places); ++p) {
        const double* before = &table[(p - 1) * sets];
        double* now = &table[p * sets];
        for (std::size_t met = 0; met < sets; ++met) {
            double ways = 0;
            for (const ClauseKind& kind : counting.kinds) {
                ways += static_cast<double>(kind.members.size()) * before[met | kind.clauses];
            }
            now[met] = ways;
        }
    }
    return table;
}

// The full counts, layer by layer over the places still to fill: a layer is indexed by clause
// set, last character and run state. The next character that continues no run comes to a run
// of one; the sums of those over the characters before and after each last character are taken
// once per clause set, so a state costs its few neighbours only. Gives the count of every length
// up to places + 1 (index length - 1); with keep, every layer stays in table.
std::vector<double> fullCounts(const RuleCounting& counting, std::int32_t places, bool keep,
                               std::vector<double>& table) {
    const std::size_t n = counting.characters.size();
    const std::size_t sets = counting.clauseSets;
    const std::size_t runs = counting.runStates;
    const std::size_t layer = sets * n * runs;
    const std::size_t layers = keep ? static_cast<std::size_t>(places) + 1 : 2;
    table.assign(layers * layer, 0.0);
    std::vector<double> counts;
    std::vector<double> fresh(n);
    std::vector<double> before(n + 1);  // before[j]: the sum of fresh[0..j)
    std::vector<double> after(n + 1);   // after[j]: the sum of fresh[j..n)
    const auto at = [&](std::size_t p, std::size_t met, std::size_t last, std::size_t run) {
        return ((((keep ? p : p % 2) * sets + met) * n + last) * runs) + run;
    };
    for (std::size_t last = 0; last < n; ++last) {
        for (std::size_t run = 0; run < runs; ++run) {
            table[at(0, counting.allClauses, last, run)] = 1;
        }
    }
    for (std::size_t p = 0;; ++p) {
        double count = 0;
        for (std::size_t first = 0; first < n; ++first) {
            count += table[at(p, counting.clausesMet[first], first, 0)];
        }
        counts.push_back(count);
        if (p == static_cast<std::size_t>(places)) {
            break;
        }
        for (std::size_t met = 0; met < sets; ++met) {
            for (std::size_t j = 0; j < n; ++j) {
                fresh[j] = table[at(p, met | counting.clausesMet[j], j, 0)];
                before[j + 1] = before[j] + fresh[j];
            }
            after[n] = 0;
            for (std::size_t j = n; j-- > 0;) {
                after[j] = after[j + 1] + fresh[j];
            }
            for (std::size_t last = 0; last < n; ++last) {
                // The neighbours that may continue a run: last itself, the one above, the one
                // below; the others all come to a run of one.
                const std::size_t low = last > 0 ? last - 1 : 0;
                const std::size_t high = std::min(last + 2, n);
                const auto continues = [&](std::size_t j) {
                    if (j == last) {
                        return counting.consecutive > 0;
                    }
                    const bool up = j == last + 1 && counting.risesToNext[last];
                    const bool down = j + 1 == last && counting.risesToNext[j];
                    return counting.sequential > 0 && (up || down);
                };
                double others = before[low] + after[high];
                for (std::size_t j = low; j < high; ++j) {
                    others += continues(j) ? 0.0 : fresh[j];
                }
                for (std::size_t run = 0; run < runs; ++run) {
                    double ways = others;
                    for (std::size_t j = low; j < high; ++j) {
                        if (!continues(j)) {
                            continue;
                        }
                        const std::int32_t next =
                            nextRunState(counting, static_cast<std::int32_t>(run), last, j);
                        if (next != kRunForbidden) {
                            ways += table[at(p, met | counting.clausesMet[j], j,
                                             static_cast<std::size_t>(next))];
                        }
                    }
                    table[at(p + 1, met, last, run)] = ways;
                }
            }
        }
    }
    return counts;
}

}  // namespace

std::array<std::int32_t, 2> ruleLengthRange(const SiteRule& rule,
                                            const std::array<std::int32_t, 2>& lengthValues) {
    const std::int32_t a = std::clamp(lengthValues[0], rule.minLength, rule.maxLength);
    const std::int32_t b = std::clamp(lengthValues[1], rule.minLength, rule.maxLength);
    return {std::min(a, b), std::max(a, b)};
}

RuleCounting countRule(const SiteRule& rule, const std::array<std::int32_t, 2>& lengthValues,
                       bool forDrawing) {
    RuleCounting counting;
    const auto [shortest, longest] = ruleLengthRange(rule, lengthValues);
    counting.shortest = shortest;
    counting.longest = longest;
    const std::vector<AsciiSet> clauses = distinctClauses(rule.clauses);
    counting.clauseCount = clauses.size();
    if (clauses.size() > kMostCountedClauses) {
        return counting;
    }
    counting.clauseSets = std::size_t{1} << clauses.size();
    counting.allClauses = static_cast<std::uint32_t>(counting.clauseSets - 1);
    readCharacters(rule, clauses, counting);
    counting.consecutive = boundThatBinds(rule.maxConsecutive, longest);
    counting.sequential =
        boundThatBinds(rule.maxSequential, std::min(longest, longestSequence(counting)));
    counting.runStates = 1 + static_cast<std::size_t>(std::max(counting.consecutive - 1, 0)) +
                         2 * static_cast<std::size_t>(std::max(counting.sequential - 1, 0));

    const bool bounded = counting.consecutive > 0 || counting.sequential > 0;
    std::vector<double> table;
    const std::vector<double> counts = fullCounts(counting, longest - 1, false, table);
    std::vector<double> clauseTable = clauseCounts(counting, longest);
    std::int32_t longestCounted = 0;
    const auto n = static_cast<double>(counting.characters.size());
    for (std::int32_t length = shortest; length <= longest; ++length) {
        const double count = counts[static_cast<std::size_t>(length - 1)];
        if (count == 0) {
            continue;
        }
        const double meetingClauses =
            clauseTable[static_cast<std::size_t>(length) * counting.clauseSets];
        RuleDrawing drawing = RuleDrawing::Rejection;
        if (count < kLeastRejectionAcceptance * std::pow(n, length)) {
            drawing = !bounded || count >= kLeastRejectionAcceptance * meetingClauses
                          ? RuleDrawing::ClauseCounting
                          : RuleDrawing::FullCounting;
        }
        if (drawing == RuleDrawing::FullCounting) {
            longestCounted = length;
        }
        counting.lengths.push_back({length, count, drawing});
    }
    if (forDrawing) {
        counting.clauseTable = std::move(clauseTable);
        if (longestCounted > 0) {
            fullCounts(counting, longestCounted - 1, true, counting.fullTable);
        }
    }
    return counting;
}

std::optional<Outcome> ruleRefusal(const RuleCounting& counting) {
    if (counting.clauseCount > kMostCountedClauses) {
        return outcomeOf(OutcomeKind::RuleTooManyClauses, kMostCountedClauses,
                         counting.clauseCount);
    }
    if (counting.lengths.empty()) {
        return outcomeOf(OutcomeKind::RuleUnmeetableAtLength,
                         static_cast<std::size_t>(counting.shortest),
                         static_cast<std::size_t>(counting.longest));
    }
    return std::nullopt;
}

double ruleEntropyBits(const RuleCounting& counting) {
    if (counting.lengths.empty()) {
        return 0;
    }
    double bits = 0;
    for (const RuleLength& length : counting.lengths) {
        bits += std::log2(length.count);
    }
    const auto lengths = static_cast<double>(counting.lengths.size());
    return bits / lengths + std::log2(lengths);
}

}  // namespace zelmar

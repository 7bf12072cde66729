#include "rule_counting.h"

#include <algorithm>
#include <cmath>

#include "weighted_choice.h"

namespace zelmar {
namespace {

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

// The sums of the last width values of each of many sequences that grow one value at a time,
// with additions only: each run of width values is summed from its start as it grows and, once
// complete, from each value to its end, so a window is the end of one run and the start of the
// next. Without a width, every value counts.
class WindowSums {
public:
    WindowSums(std::size_t sequences, std::optional<std::size_t> width)
        : sequences_(sequences), width_(width), fromStart_(sequences, 0.0) {
        if (width_ && *width_ > 0) {
            run_.assign(*width_ * sequences, 0.0);
        }
    }

    // Adds the next value of every sequence, values[x] for sequence x, and gives in out the sum
    // of the last width of them (all of them while there are fewer).
    void add(const double* values, double* out) {
        if (width_ == 0) {
            std::fill(out, out + sequences_, 0.0);
            return;
        }
        const std::size_t at = width_ ? added_ % *width_ : added_;
        for (std::size_t x = 0; x < sequences_; ++x) {
            fromStart_[x] = at == 0 ? values[x] : fromStart_[x] + values[x];
        }
        ++added_;
        if (!width_) {
            std::copy(fromStart_.begin(), fromStart_.end(), out);
            return;
        }
        const std::size_t width = *width_;
        const bool earlierRun = added_ > width;
        // The run's slots hold the last complete run's sums to its end until this run's values
        // replace them, slot by slot: the window wants only the slots after this one.
        for (std::size_t x = 0; x < sequences_; ++x) {
            const bool before = earlierRun && at + 1 < width;
            out[x] = fromStart_[x] + (before ? run_[(at + 1) * sequences_ + x] : 0.0);
        }
        std::copy(values, values + sequences_, &run_[at * sequences_]);
        if (at + 1 == width) {
            for (std::size_t v = at; v-- > 0;) {
                for (std::size_t x = 0; x < sequences_; ++x) {
                    run_[v * sequences_ + x] += run_[(v + 1) * sequences_ + x];
                }
            }
        }
    }

private:
    std::size_t sequences_;
    std::optional<std::size_t> width_;
    std::size_t added_ = 0;
    std::vector<double> fromStart_;  // the current run's sum so far
    // By slot: this run's values so far, then the last complete run's sums to its end.
    std::vector<double> run_;
};

// The full counts, block by block over the places still to fill (see the header), up to
// longest places: counts[length - 1] for every length. A block of c with places p left before
// it, its first character continuing the sequence or not, leads to the ways of p - 1 after one
// c or of p - t after t of them; the blocks of two or more are a window of the ways without a
// sequence, and the blocks of every character but the last's neighbours are summed once per
// clause set. With keep, every layer stays for drawing; without, two layers of the sequence
// states do.
std::vector<double> fullCounts(const RuleCounting& counting, std::int32_t longest, bool keep,
                               std::vector<double>& full, std::vector<double>& repeat) {
    const std::size_t n = counting.characters.size();
    const std::size_t sets = counting.clauseSets;
    const std::size_t states = counting.sequenceStates;
    const auto places = static_cast<std::size_t>(longest);
    const std::size_t cells = sets * n;  // a clause set and a character
    full.assign((keep ? places + 1 : 2) * cells * states, 0.0);
    repeat.assign((keep ? places + 1 : 1) * cells, 0.0);
    const auto at = [&](std::size_t p, std::size_t met, std::size_t c, std::size_t state) {
        return (((keep ? p : p % 2) * sets + met) * n + c) * states + state;
    };
    // Blocks of two up to consecutive: the last consecutive - 1 layers; without the bound, all.
    std::optional<std::size_t> width;
    if (counting.consecutive > 0) {
        width = static_cast<std::size_t>(counting.consecutive - 1);
    }
    WindowSums windows(cells, width);
    // The window that ends at layer p - 2 is the one that blocks of two or more use at p.
    std::vector<double> windowSoFar(cells, 0.0);

    // The neighbours of each character that a sequence can continue to.
    std::vector<std::uint8_t> up(n, 0);
    std::vector<std::uint8_t> down(n, 0);
    for (std::size_t c = 0; counting.sequential > 0 && c < n; ++c) {
        up[c] = counting.risesToNext[c] ? 1 : 0;
        down[c] = c > 0 && counting.risesToNext[c - 1] ? 1 : 0;
    }
    const auto longestSequence = static_cast<std::size_t>(counting.sequential);

    std::vector<double> fresh(cells, 0.0);
    for (std::size_t c = 0; c < n; ++c) {
        for (std::size_t state = 0; state < states; ++state) {
            full[at(0, counting.allClauses, c, state)] = 1;
        }
        fresh[counting.allClauses * n + c] = 1;
    }
    std::vector<double> counts;
    std::vector<double> block(n);       // block[d]: a block of d that continues no sequence
    std::vector<double> before(n + 1);  // before[d]: the sum of block[0..d)
    std::vector<double> after(n + 1);   // after[d]: the sum of block[d..n)
    for (std::size_t p = 1; p <= places; ++p) {
        double* const repeats = &repeat[(keep ? p : 0) * cells];
        if (p >= 2) {
            std::copy(windowSoFar.begin(), windowSoFar.end(), repeats);
        }
        windows.add(fresh.data(), windowSoFar.data());  // the fresh ways of layer p - 1
        const double* const previous = &full[at(p - 1, 0, 0, 0)];
        double* const layer = &full[at(p, 0, 0, 0)];
        for (std::size_t met = 0; met < sets; ++met) {
            for (std::size_t d = 0; d < n; ++d) {
                const std::size_t cell = (met | counting.clausesMet[d]) * n + d;
                block[d] = previous[cell * states] + repeats[cell];
                before[d + 1] = before[d] + block[d];
            }
            after[n] = 0;
            for (std::size_t d = n; d-- > 0;) {
                after[d] = after[d + 1] + block[d];
            }
            if (met == 0) {
                counts.push_back(after[0]);
                if (p == places) {
                    break;  // the longest length's count is all that this layer gives
                }
            }
            for (std::size_t c = 0; c < n; ++c) {
                const std::uint32_t metByC = counting.clausesMet[c];
                if ((met & metByC) != metByC) {
                    continue;  // no password reaches this state
                }
                // Every block but one of c itself (then it would be one block) and of the
                // neighbours, whose sequences depend on the state.
                const std::size_t low = c > 0 ? c - 1 : 0;
                const std::size_t high = std::min(c + 2, n);
                double others = before[low] + after[high];
                for (std::size_t d = low; d < high; ++d) {
                    const bool apart =
                        d != c && !(up[c] != 0 && d == c + 1) && !(down[c] != 0 && d + 1 == c);
                    others += apart ? block[d] : 0.0;
                }
                double* const out = layer + (met * n + c) * states;
                if (up[c] == 0 && down[c] == 0) {
                    out[0] = others;
                    continue;
                }
                if (longestSequence == 1) {
                    out[0] = others;  // no neighbour may follow
                    continue;
                }
                // The states as nextSequence numbers them (0, up 2..q at 1..q - 1, down 2..q
                // at q..2q - 2): a sequence up of r goes on up to r + 1 while r < q, and starts
                // one down of 2 after it; and the other way round.
                const std::size_t q = longestSequence;
                const double* upWays = nullptr;
                const double* downWays = nullptr;
                double upRepeats = 0;
                double downRepeats = 0;
                double upFresh = 0;
                double downFresh = 0;
                if (up[c] != 0) {
                    const std::size_t cell = (met | counting.clausesMet[c + 1]) * n + c + 1;
                    upWays = previous + cell * states;
                    upRepeats = repeats[cell];
                    upFresh = upWays[1] + upRepeats;
                }
                if (down[c] != 0) {
                    const std::size_t cell = (met | counting.clausesMet[c - 1]) * n + c - 1;
                    downWays = previous + cell * states;
                    downRepeats = repeats[cell];
                    downFresh = downWays[q] + downRepeats;
                }
                out[0] = others + upFresh + downFresh;
                const double afterUp = others + downFresh;
                const double afterDown = others + upFresh;
                double* const ups = out;              // ups[r - 1]: a sequence up of r
                double* const downs = out + (q - 1);  // downs[r - 1]: one down of r
                for (std::size_t r = 2; r < q; ++r) {
                    ups[r - 1] = afterUp + (upWays != nullptr ? upWays[r] + upRepeats : 0.0);
                }
                for (std::size_t r = 2; r < q; ++r) {
                    downs[r - 1] =
                        afterDown + (downWays != nullptr ? downWays[q - 1 + r] + downRepeats : 0.0);
                }
                ups[q - 1] = afterUp;
                downs[q - 1] = afterDown;
            }
        }
        if (p == places) {
            break;
        }
        for (std::size_t cell = 0; cell < cells; ++cell) {
            fresh[cell] = layer[cell * states];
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
    counting.sequenceStates =
        1 + 2 * static_cast<std::size_t>(std::max(counting.sequential - 1, 0));

    const bool bounded = counting.consecutive > 0 || counting.sequential > 0;
    std::vector<double> clauseTable = clauseCounts(counting, longest);
    std::vector<double> counts;
    if (bounded) {
        std::vector<double> full;
        std::vector<double> repeat;
        counts = fullCounts(counting, longest, false, full, repeat);
    } else {
        for (std::int32_t length = 1; length <= longest; ++length) {
            counts.push_back(clauseTable[static_cast<std::size_t>(length) * counting.clauseSets]);
        }
    }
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
            fullCounts(counting, longestCounted, true, counting.fullTable, counting.repeatTable);
        }
    }
    return counting;
}

namespace {

std::optional<Outcome> clauseCountRefusal(std::size_t clauseCount) {
    if (clauseCount > kMostCountedClauses) {
        return outcomeOf(OutcomeKind::RuleTooManyClauses, kMostCountedClauses, clauseCount);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Outcome> uncountedRuleRefusal(const SiteRule& rule) {
    return clauseCountRefusal(distinctClauses(rule.clauses).size());
}

std::optional<Outcome> ruleRefusal(const RuleCounting& counting) {
    if (std::optional<Outcome> refusal = clauseCountRefusal(counting.clauseCount)) {
        return refusal;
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

#include "random_odds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "form_pattern.h"
#include "password_buffer.h"

// One generated place holds each unit u with a probability p(u), the same at every place and
// independently of the others. A password is then fixed by k, the number of generated units it
// shows before it ends, and those k units (each not zero): the form's fixed characters sit at
// places that k determines, and a larger k always gives a longer string. So
//   P(password) = f(k) * product of p(u) over its generated units,
// where f(k) carries the length draw and the chance that the next generated place stays zero.
// Summing p over the sequences that hold every required class is a covering count, done with
// exponential generating functions: per class, e^(m x) - 1 covers it with mass m, and the
// coefficient of x^k times k! is the probability of the covering sequences of length k. Classes
// that share no character multiply; where characters are shared, a character of three classes
// or more splits the sum in two positive parts, and inclusion and exclusion runs over the fewest
// classes that leave the rest unlinked. All of it stays positive unless classes share characters,
// so doubles suffice. The entropy needs also the sum of p ln p; that is the derivative of the
// same sums when every p becomes p^(1 + t), carried along as the slope of a dual number.

namespace zelmar {
namespace {

using ClassMask = std::uint32_t;  // bit i: the i-th required class in class order

constexpr std::size_t kTopDegree = kLongestLength;  // no password generates more places

// A value with its derivative along p -> p^(1 + t) at t = 0.
struct Dual {
    double value = 0;
    double slope = 0;
};

// Power series up to kTopDegree, each coefficient a dual number kept in two arrays so that the
// products' inner loops run over plain arrays.
struct Series {
    std::array<double, kTopDegree + 1> value{};
    std::array<double, kTopDegree + 1> slope{};
};

template <class Unit>
struct UnitOdds {
    Unit unit;
    ClassMask classes;   // the required classes whose characters hold it
    double probability;  // of ending up at one generated place
};

template <class Unit>
struct PlaceOdds {
    std::vector<UnitOdds<Unit>> units;  // sorted by unit, zero excluded; also units never written
    double zero = 0;                    // the place stays zero: the password ends there
    ClassMask required = 0;
    std::size_t requiredCount = 0;
};

// The last class in class order that takes part and has characters writes the place; the first
// checked class always takes part.
template <class Unit>
PlaceOdds<Unit> placeOdds(const RandomPlan<Unit>& plan) {
    PlaceOdds<Unit> odds;
    std::array<double, kClassCount> writes{};
    const double total = plan.weightTotal.divisor;
    double noLaterWriter = 1;
    for (std::size_t i = plan.classCount; i-- > 0;) {
        const auto& c = plan.classes[i];
        if (c.count == 0) {
            continue;
        }
        // Both shares from the counts of test draws, so that a share near 1 leaves its
        // complement exact.
        double takesPart = 1;
        double staysOut = 0;
        if (i > 0 && plan.tested) {
            const std::uint64_t passing =
                std::min<std::uint64_t>(std::uint64_t{c.threshold} + 1, plan.weightTotal.divisor);
            takesPart = static_cast<double>(passing) / total;
            staysOut = static_cast<double>(plan.weightTotal.divisor - passing) / total;
        }
        writes[i] = takesPart * noLaterWriter;
        noLaterWriter *= staysOut;
    }
    odds.zero = noLaterWriter;
    for (std::size_t i = 0; i < plan.classCount; ++i) {
        const auto& c = plan.classes[i];
        if (c.count == 0) {
            continue;
        }
        const ClassMask bit = ClassMask{1} << odds.requiredCount++;
        odds.required |= bit;
        const double each = writes[i] / c.count;
        for (std::uint32_t j = 0; j < c.count; ++j) {
            odds.units.push_back({c.characters[j], bit, each});
        }
    }
    std::sort(odds.units.begin(), odds.units.end(),
              [](const auto& a, const auto& b) { return a.unit < b.unit; });
    std::size_t kept = 0;
    for (const auto& entry : odds.units) {
        if (entry.unit == Unit{}) {
            odds.zero += entry.probability;
        } else if (kept > 0 && odds.units[kept - 1].unit == entry.unit) {
            odds.units[kept - 1].classes |= entry.classes;
            odds.units[kept - 1].probability += entry.probability;
        } else {
            odds.units[kept++] = entry;
        }
    }
    odds.units.resize(kept);
    return odds;
}

template <class Unit>
ClassMask classesOf(const PlaceOdds<Unit>& odds, Unit unit) {
    const auto found = std::lower_bound(odds.units.begin(), odds.units.end(), unit,
                                        [](const auto& entry, Unit u) { return entry.unit < u; });
    return found != odds.units.end() && found->unit == unit ? found->classes : 0;
}

// The units that can be generated, pooled by the required classes that hold them.
struct Group {
    ClassMask classes;
    Dual mass;  // sum of p, and of p ln p
};

std::vector<Group> pooled(std::vector<Group> groups, ClassMask required) {
    for (Group& g : groups) {
        g.classes &= required;
    }
    std::sort(groups.begin(), groups.end(),
              [](const Group& a, const Group& b) { return a.classes < b.classes; });
    std::size_t kept = 0;
    for (const Group& g : groups) {
        if (kept > 0 && groups[kept - 1].classes == g.classes) {
            groups[kept - 1].mass.value += g.mass.value;
            groups[kept - 1].mass.slope += g.mass.slope;
        } else {
            groups[kept++] = g;
        }
    }
    groups.resize(kept);
    return groups;
}

// e^(m x), or e^(m x) - 1, up to degree top.
void exponential(Dual mass, bool lessOne, std::size_t top, Series& out) {
    double term = 1;  // m^n / n!
    out.value[0] = lessOne ? 0.0 : 1.0;
    out.slope[0] = 0;
    for (std::size_t n = 1; n <= top; ++n) {
        out.slope[n] = term * mass.slope;
        term *= mass.value / static_cast<double>(n);
        out.value[n] = term;
    }
}

// A power series with no coefficient below degree low; low beyond the top degree: zero.
struct Piece {
    Series series;
    std::size_t low = 0;
    bool one = false;  // the series 1, which multiplies for nothing
};

// e := e * f up to degree top.
void multiply(Piece& e, const Piece& f, std::size_t top) {
    if (f.one) {
        return;
    }
    if (e.one) {
        e = f;
        return;
    }
    const Series source = e.series;  // a copy of its own, so the inner loop reads no output
    e.series = {};
    for (std::size_t i = f.low; e.low + i <= top; ++i) {
        const double fv = f.series.value[i];
        const double fs = f.series.slope[i];
        for (std::size_t n = e.low; n + i <= top; ++n) {
            e.series.value[n + i] += fv * source.value[n];
            e.series.slope[n + i] += fs * source.value[n] + fv * source.slope[n];
        }
    }
    e.low += f.low;
}

Piece exponentialPiece(Dual mass, bool lessOne, std::size_t top) {
    Piece piece;
    exponential(mass, lessOne, top, piece.series);
    piece.low = lessOne ? 1 : 0;
    piece.one = !lessOne && mass.value == 0 && mass.slope == 0;
    return piece;
}

// The fewest classes whose removal leaves no group holding two classes. Inclusion and exclusion
// needs to run over these alone: a class of its own, or one that only a free text shares, takes
// a product of positive series, and little cancels.
ClassMask fewestHubs(std::span<const Group> groups) {
    std::array<ClassMask, 32> neighbours{};
    ClassMask linked = 0;
    for (const Group& g : groups) {
        if (std::popcount(g.classes) < 2) {
            continue;
        }
        linked |= g.classes;
        for (ClassMask rest = g.classes; rest != 0; rest &= rest - 1) {
            neighbours[std::countr_zero(rest)] |= g.classes & ~(rest & (~rest + 1));
        }
    }
    const auto separates = [&](ClassMask hubs) {
        for (ClassMask rest = linked & ~hubs; rest != 0; rest &= rest - 1) {
            if ((neighbours[std::countr_zero(rest)] & ~hubs) != 0) {
                return false;
            }
        }
        return true;
    };
    ClassMask best = linked;
    for (ClassMask hubs = linked;; hubs = (hubs - 1) & linked) {
        if (std::popcount(hubs) < std::popcount(best) && separates(hubs)) {
            best = hubs;
        }
        if (hubs == 0) {
            break;
        }
    }
    return best;
}

// The covering series of one set of linked classes whose groups each hold at most two of them.
Piece coveringLinked(std::span<const Group> groups, ClassMask required, std::size_t top) {
    const ClassMask hubs = fewestHubs(groups);
    const ClassMask leaves = required & ~hubs;
    // Every group now holds at most one leaf, so for each set T of hubs kept out the leaves
    // are covered independently: e^(rest x) times (e^(m_j x) - 1) for each leaf j.
    Piece total;
    total.low = static_cast<std::size_t>(std::popcount(leaves));
    std::array<Dual, 32> leafMass{};
    for (ClassMask out = hubs;; out = (out - 1) & hubs) {
        Dual elsewhere;  // the units of no leaf
        leafMass = {};
        for (const Group& g : groups) {
            if ((g.classes & out) != 0) {
                continue;
            }
            const ClassMask leaf = g.classes & leaves;
            Dual& mass = leaf == 0 ? elsewhere : leafMass[std::countr_zero(leaf)];
            mass.value += g.mass.value;
            mass.slope += g.mass.slope;
        }
        Piece product = exponentialPiece(elsewhere, false, top);
        bool possible = true;
        for (ClassMask left = leaves; left != 0 && possible; left &= left - 1) {
            const Dual mass = leafMass[std::countr_zero(left)];
            possible = mass.value > 0 && product.low < top;
            if (possible) {
                multiply(product, exponentialPiece(mass, true, top), top);
            }
        }
        if (possible) {
            const double sign = std::popcount(out) % 2 == 0 ? 1.0 : -1.0;
            for (std::size_t n = product.low; n <= top; ++n) {
                total.series.value[n] += sign * product.series.value[n];
                total.series.slope[n] += sign * product.series.slope[n];
            }
        }
        if (out == 0) {
            break;
        }
    }
    return total;
}

// The generating function of the sequences of generated units that hold a character of every
// class in required: k! times its coefficient of x^k is their probability at length k.
Piece coveringSeries(std::vector<Group> groups, ClassMask required, std::size_t top) {
    groups = pooled(std::move(groups), required);
    // Units that three classes or more share: the sequences that use them hold those classes at
    // once, the others go without them. Both parts are sums of positive terms.
    const auto widest =
        std::max_element(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
            return std::popcount(a.classes) < std::popcount(b.classes);
        });
    if (widest != groups.end() && std::popcount(widest->classes) >= 3) {
        const Group shared = *widest;
        groups.erase(widest);
        Piece used = coveringSeries(groups, required & ~shared.classes, top);
        multiply(used, exponentialPiece(shared.mass, true, top), top);
        const Piece unused = coveringSeries(std::move(groups), required, top);
        for (std::size_t n = 0; n <= top; ++n) {
            used.series.value[n] += unused.series.value[n];
            used.series.slope[n] += unused.series.slope[n];
        }
        used.low = std::min(used.low, unused.low);
        return used;
    }
    // Classes that no group links are covered independently: one factor per linked set.
    std::array<ClassMask, 32> linkedSet{};
    for (ClassMask rest = required; rest != 0; rest &= rest - 1) {
        linkedSet[std::countr_zero(rest)] = rest & (~rest + 1);
    }
    for (const Group& g : groups) {
        ClassMask joined = g.classes;
        for (ClassMask rest = g.classes; rest != 0; rest &= rest - 1) {
            joined |= linkedSet[std::countr_zero(rest)];
        }
        for (ClassMask rest = joined; rest != 0; rest &= rest - 1) {
            linkedSet[std::countr_zero(rest)] = joined;
        }
    }
    Dual elsewhere;
    for (const Group& g : groups) {
        if (g.classes == 0) {
            elsewhere.value += g.mass.value;
            elsewhere.slope += g.mass.slope;
        }
    }
    Piece total = exponentialPiece(elsewhere, false, top);
    std::vector<Group> members;
    for (ClassMask rest = required; rest != 0 && total.low <= top;) {
        const ClassMask set = linkedSet[std::countr_zero(rest)];
        rest &= ~set;
        members.clear();
        for (const Group& g : groups) {
            if ((g.classes & set) != 0) {
                members.push_back(g);
            }
        }
        multiply(total, coveringLinked(members, set, top), top);
    }
    return total;
}

// f(k) and the required classes that the fixed characters shown with k generated units hold.
struct Showing {
    std::array<double, kTopDegree + 1> weight{};
    std::array<ClassMask, kTopDegree + 1> fixedClasses{};
    std::size_t top = 0;  // the largest k
};

// Without a form: a password of k units is either drawn with length k, or longer with its place
// k left zero.
Showing showingByLength(std::size_t shortest, std::size_t choices, double zero) {
    Showing showing;
    showing.top = shortest + choices - 1;
    for (std::size_t k = 0; k <= showing.top; ++k) {
        const std::size_t longer = k < shortest ? choices : showing.top - k;
        showing.weight[k] = ((k >= shortest ? 1.0 : 0.0) + zero * static_cast<double>(longer)) /
                            static_cast<double>(choices);
    }
    return showing;
}

// With a form: the places of the buffer are fixed characters, generated places (a wildcard, or
// beyond the pattern within the length) or the end (a wildcard beyond the length, or beyond
// both). The password shows k generated units when the generated place after them stays zero.
template <class Unit>
Showing showingByForm(const RandomPlan<Unit>& plan, const PlaceOdds<Unit>& odds) {
    Showing showing;
    const std::size_t length = plan.shortest;
    const std::size_t overlaid = formExtent(plan.formPattern);
    ClassMask fixed = 0;
    for (std::size_t i = 0; i < std::max(length, overlaid); ++i) {
        if (i < overlaid && plan.formPattern[i] != static_cast<Unit>(kFormWildcard)) {
            if (plan.formPattern[i] == Unit{}) {
                break;
            }
            fixed |= classesOf(odds, plan.formPattern[i]);
        } else if (i < length) {
            showing.fixedClasses[showing.top] = fixed;
            showing.weight[showing.top++] = odds.zero;
        } else {
            break;
        }
    }
    showing.fixedClasses[showing.top] = fixed;
    showing.weight[showing.top] = 1;
    return showing;
}

// The fewest generated units that together hold every class of toHold, by breadth-first search
// over the sets of classes held so far; nullopt when all of them together do not.
std::optional<std::size_t> fewestPlacesToHold(std::span<const Group> groups, ClassMask toHold,
                                              std::size_t classCount) {
    std::vector<ClassMask> useful;
    for (const Group& g : groups) {
        if ((g.classes & toHold) != 0) {
            useful.push_back(g.classes & toHold);
        }
    }
    std::sort(useful.begin(), useful.end());
    useful.erase(std::unique(useful.begin(), useful.end()), useful.end());
    std::vector<bool> seen(std::size_t{1} << classCount);
    std::vector<ClassMask> layer{0};
    std::vector<ClassMask> next;
    seen[0] = true;
    for (std::size_t places = 0;; ++places) {
        if (std::find(layer.begin(), layer.end(), toHold) != layer.end()) {
            return places;
        }
        next.clear();
        for (const ClassMask held : layer) {
            for (const ClassMask more : useful) {
                if (!seen[held | more]) {
                    seen[held | more] = true;
                    next.push_back(held | more);
                }
            }
        }
        if (next.empty()) {
            return std::nullopt;
        }
        layer.swap(next);
    }
}

}  // namespace

template <class Unit>
RandomOdds randomOdds(const RandomPlan<Unit>& plan, bool everyClass) {
    const PlaceOdds<Unit> odds = placeOdds(plan);
    const Showing showing =
        plan.formEnabled ? showingByForm(plan, odds)
                         : showingByLength(plan.shortest, plan.lengthChoices.divisor, odds.zero);
    std::vector<Group> groups;
    for (const auto& entry : odds.units) {
        if (entry.probability > 0) {
            const double p = entry.probability;
            groups.push_back({entry.classes, {p, p * std::log(p)}});
        }
    }
    const ClassMask required = everyClass ? odds.required : 0;

    // Runs of k that keep the same classes to cover share one covering series.
    double kept = 0;      // sum of P over the passwords kept
    double keptLogs = 0;  // sum of P ln P over them
    std::array<double, kTopDegree + 1> factorial{1};
    for (std::size_t k = 1; k <= showing.top; ++k) {
        factorial[k] = factorial[k - 1] * static_cast<double>(k);
    }
    for (std::size_t first = 0; first <= showing.top;) {
        const ClassMask toCover = required & ~showing.fixedClasses[first];
        std::size_t last = first;
        while (last < showing.top && (required & ~showing.fixedClasses[last + 1]) == toCover) {
            ++last;
        }
        bool weighed = false;
        for (std::size_t k = first; k <= last; ++k) {
            weighed = weighed || showing.weight[k] > 0;
        }
        if (weighed) {
            const Piece series = coveringSeries(groups, toCover, last);
            for (std::size_t k = first; k <= last; ++k) {
                const double f = showing.weight[k];
                if (f > 0 && k >= series.low) {
                    const double covered = factorial[k] * series.series.value[k];
                    kept += f * covered;
                    keptLogs += f * (covered * std::log(f) + factorial[k] * series.series.slope[k]);
                }
            }
        }
        first = last + 1;
    }

    RandomOdds result;
    result.placesToHoldEveryClass = fewestPlacesToHold(
        groups, odds.required & ~showing.fixedClasses[showing.top], odds.requiredCount);
    result.drawnPlaces = showing.top;
    result.acceptance = everyClass ? std::max(kept, 0.0) : 1.0;
    if (kept > 0) {
        const double nats = std::log(kept) - keptLogs / kept;
        result.entropyBits = std::max(nats / std::log(2.0), 0.0);
    }
    return result;
}

template RandomOdds randomOdds<char16_t>(const RandomPlan<char16_t>&, bool);
template RandomOdds randomOdds<char>(const RandomPlan<char>&, bool);

}  // namespace zelmar

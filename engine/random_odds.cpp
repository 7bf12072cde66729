#include "random_odds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "form_pattern.h"
#include "password_buffer.h"

namespace zelmar {
namespace {

constexpr std::size_t kTopDegree = kLongestLength;  // no password generates more places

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
Showing showingByForm(const RandomPlan<Unit>& plan, const PlaceOdds<Unit>& odds,
                      std::vector<std::uint32_t>& generatedPlaces) {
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
            generatedPlaces.push_back(static_cast<std::uint32_t>(i));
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
template <class Group>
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

// Marks a row of the covering table that no number of places covers.
constexpr int kNeverCovered = std::numeric_limits<int>::min();

// The units that a place can hold with a chance above 0, by group, and q = p / their total.
template <class Unit>
void groupUnits(const PlaceOdds<Unit>& odds, CoveringOdds<Unit>& result) {
    std::vector<UnitOdds<Unit>> units;
    for (const auto& entry : odds.units) {
        if (entry.probability > 0) {
            units.push_back(entry);
        }
    }
    std::sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
        return a.classes != b.classes ? a.classes < b.classes : a.unit < b.unit;
    });
    double placeMass = 0;
    for (const auto& entry : units) {
        placeMass += entry.probability;
    }
    if (units.empty()) {
        return;
    }
    result.lnPlaceMass = std::log(placeMass);
    result.unitsBefore.push_back(0);
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (i == 0 || units[i - 1].classes != units[i].classes) {
            const auto first = static_cast<std::uint32_t>(i);
            result.groups.push_back({units[i].classes, first, first, 0, 0});
        }
        auto& group = result.groups.back();
        const double q = units[i].probability / placeMass;
        result.units.push_back(units[i].unit);
        result.unitsBefore.push_back(result.unitsBefore.back() + q);
        group.last = static_cast<std::uint32_t>(i + 1);
        group.mass += q;
        group.massLogs += q * std::log(q);
    }
}

// What the first place adds to a row: mass times the row of the classes left, one column on.
struct Share {
    const double* rest;
    double mass;
    std::size_t first;  // the first column that the row left can reach
};

// row[n] += mass * rest[n - 1] for every share, four shares at a time so that the row is read
// and written once for four.
void addShares(std::span<const Share> shares, double* row, std::size_t columns) {
    std::size_t i = 0;
    for (; i + 4 <= shares.size(); i += 4) {
        const Share& a = shares[i];
        const Share& b = shares[i + 1];
        const Share& c = shares[i + 2];
        const Share& d = shares[i + 3];
        // Below its first column a row holds zeros, which add nothing.
        for (std::size_t n = std::min({a.first, b.first, c.first, d.first}); n < columns; ++n) {
            row[n] += (a.mass * a.rest[n - 1] + b.mass * b.rest[n - 1]) +
                      (c.mass * c.rest[n - 1] + d.mass * d.rest[n - 1]);
        }
    }
    for (; i < shares.size(); ++i) {
        for (std::size_t n = shares[i].first; n < columns; ++n) {
            row[n] += shares[i].mass * shares[i].rest[n - 1];
        }
    }
}

// row[n] += stay * row[n - 1] from the column low on, where the row holds zeros below low:
// unrolled four columns deep, so that four sums run at once instead of one chain through every
// column.
void addStays(double stay, double* row, std::size_t low, std::size_t columns) {
    const double stay2 = stay * stay;
    const double stay3 = stay2 * stay;
    const double stay4 = stay2 * stay2;
    double before1 = row[low];  // what the shares gave the three columns before n
    double before2 = 0;
    double before3 = 0;
    for (std::size_t n = low + 1; n < columns; ++n) {
        const double given = row[n];
        const double earlier = n >= 4 ? row[n - 4] : 0.0;  // already with its stays
        row[n] = (given + stay * before1) + (stay2 * before2 + stay3 * before3) + stay4 * earlier;
        before3 = before2;
        before2 = before1;
        before1 = given;
    }
}

// Row S of the table from the rows of its proper subsets: the first of n places holds the
// classes D of S (the units of D pooled), the other n - 1 hold S less D; where D is empty, S is
// still to hold. Each row is scaled by a power of two of its own, where it would otherwise
// leave the range of a double.
template <class Unit>
void fillCounts(CoveringOdds<Unit>& odds) {
    const std::size_t columns = odds.top + 1;
    const std::size_t rows = std::size_t{1} << std::popcount(odds.required);
    odds.counts.assign(rows * columns, 0.0);
    odds.exponents.assign(rows, kNeverCovered);
    std::fill_n(odds.counts.begin(), columns, 1.0);
    odds.exponents[0] = 0;
    // The first column that may be above 0: the fewest places that cover the row.
    std::vector<std::size_t> fewest(rows, columns);
    fewest[0] = 0;
    std::vector<double> pooled(rows, 0.0);
    std::vector<std::uint32_t> pooledFor(rows, 0);  // the row whose pool pooled[held] is
    std::vector<ClassMask> touched;
    std::vector<Share> shares;
    struct Pooled {
        ClassMask classes;
        double mass;
    };
    std::vector<Pooled> groups;  // packed, for the loop that runs for every row
    for (const auto& g : odds.groups) {
        groups.push_back({g.classes, g.mass});
    }
    for (ClassMask set = 1; set < rows; ++set) {
        touched.clear();
        for (const Pooled& g : groups) {
            const ClassMask held = g.classes & set;
            if (pooledFor[held] != set) {
                pooledFor[held] = set;
                pooled[held] = 0;
                touched.push_back(held);
            }
            pooled[held] += g.mass;
        }
        int exponent = kNeverCovered;
        std::size_t low = columns;
        for (const ClassMask held : touched) {
            if (held != 0 && odds.exponents[set ^ held] != kNeverCovered) {
                exponent = std::max(exponent, odds.exponents[set ^ held]);
                low = std::min(low, fewest[set ^ held] + 1);
            }
        }
        double* const row = odds.counts.data() + set * columns;
        if (exponent != kNeverCovered && low < columns) {
            shares.clear();
            for (const ClassMask held : touched) {
                const ClassMask rest = set ^ held;
                if (held == 0 || odds.exponents[rest] == kNeverCovered) {
                    continue;
                }
                const int scale = odds.exponents[rest] - exponent;
                shares.push_back({odds.counts.data() + rest * columns,
                                  scale == 0 ? pooled[held] : std::ldexp(pooled[held], scale),
                                  fewest[rest] + 1});
            }
            addShares(shares, row, columns);
            if (pooledFor[0] == set && pooled[0] > 0) {
                addStays(pooled[0], row, low, columns);
            }
            // Each column holds at least the one before, the places drawn by q summing to 1.
            const double largest = *std::max_element(row + low, row + columns);
            if (largest == 0) {
                exponent = kNeverCovered;
            } else if (largest < 0x1p-500 || largest > 0x1p500) {
                const int shift = std::ilogb(largest);
                for (std::size_t n = low; n < columns; ++n) {
                    row[n] = std::ldexp(row[n], -shift);
                }
                exponent += shift;
            }
            fewest[set] = low;
        } else {
            exponent = kNeverCovered;
        }
        odds.exponents[set] = exponent;
        odds.plain = odds.plain && (exponent == 0 || exponent == kNeverCovered);
    }
}

// The kept share, the entropy and P(k | kept) from the table. A password of k units is kept
// with f(k) * lambda^k * covered(missing(k), k); the sum of P ln P over those passwords needs
// the sum of ln q over their units, which by symmetry among the places is k times the sum over
// the units u at one place of q ln q * covered(missing less the classes of u, k - 1).
template <class Unit>
void weighShowings(CoveringOdds<Unit>& odds, const Showing& showing) {
    const double ln2 = std::log(2.0);
    const double none = -std::numeric_limits<double>::infinity();
    std::vector<double> lnKept(odds.top + 1, none);  // ln of f(k) lambda^k covered
    std::vector<double> lnEach(odds.top + 1, 0.0);   // the mean of ln P over those passwords
    double largest = none;
    for (std::size_t k = 0; k <= odds.top; ++k) {
        const double f = showing.weight[k];
        const ClassMask missing = odds.required & ~showing.fixedClasses[k];
        odds.missing[k] = missing;
        const int exponent = odds.exponents[missing];
        if (f <= 0 || (k > 0 && odds.groups.empty()) || exponent == kNeverCovered ||
            odds.count(missing, k) <= 0) {
            continue;
        }
        const double covered = odds.count(missing, k);
        const double places = static_cast<double>(k);
        lnKept[k] = std::log(f) + places * odds.lnPlaceMass + std::log(covered) + exponent * ln2;
        double logs = 0;
        if (k > 0) {
            const int reference = exponent + std::ilogb(covered);
            for (const auto& g : odds.groups) {
                const ClassMask rest = missing & ~g.classes;
                if (odds.exponents[rest] != kNeverCovered) {
                    logs += g.massLogs *
                            std::ldexp(odds.count(rest, k - 1), odds.exponents[rest] - reference);
                }
            }
            logs /= std::ldexp(covered, exponent - reference);
        }
        lnEach[k] = std::log(f) + places * (odds.lnPlaceMass + logs);
        largest = std::max(largest, lnKept[k]);
    }
    if (largest == none) {
        odds.summary.acceptance = 0;
        return;
    }
    double sum = 0;
    for (const double lnK : lnKept) {
        sum += std::exp(lnK - largest);
    }
    const double lnTotal = largest + std::log(sum);
    double meanLn = 0;
    for (std::size_t k = 0; k <= odds.top; ++k) {
        odds.shownWeight[k] = std::exp(lnKept[k] - lnTotal);
        if (odds.shownWeight[k] > 0) {
            meanLn += odds.shownWeight[k] * lnEach[k];
        }
    }
    odds.summary.acceptance = odds.required != 0 ? std::exp(lnTotal) : 1.0;
    odds.summary.entropyBits = std::max((lnTotal - meanLn) / ln2, 0.0);
}

}  // namespace

template <class Unit>
CoveringOdds<Unit> coveringOdds(const RandomPlan<Unit>& plan, bool everyClass, bool withCounts) {
    const PlaceOdds<Unit> placeUnits = placeOdds(plan);
    CoveringOdds<Unit> odds;
    const Showing showing =
        plan.formEnabled
            ? showingByForm(plan, placeUnits, odds.generatedPlaces)
            : showingByLength(plan.shortest, plan.lengthChoices.divisor, placeUnits.zero);
    groupUnits(placeUnits, odds);
    odds.top = showing.top;
    odds.summary.placesToHoldEveryClass = fewestPlacesToHold(
        std::span<const typename CoveringOdds<Unit>::Group>(odds.groups),
        placeUnits.required & ~showing.fixedClasses[showing.top], placeUnits.requiredCount);
    odds.summary.drawnPlaces = showing.top;
    if (!withCounts) {
        return odds;
    }
    odds.required = everyClass ? placeUnits.required : 0;
    odds.showing.assign(showing.weight.begin(), showing.weight.begin() + odds.top + 1);
    odds.missing.assign(odds.top + 1, 0);
    odds.shownWeight.assign(odds.top + 1, 0.0);
    fillCounts(odds);
    weighShowings(odds, showing);
    return odds;
}

template CoveringOdds<char16_t> coveringOdds<char16_t>(const RandomPlan<char16_t>&, bool, bool);
template CoveringOdds<char> coveringOdds<char>(const RandomPlan<char>&, bool, bool);

}  // namespace zelmar

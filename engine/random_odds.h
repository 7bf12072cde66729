// The exact odds of the password that one random-method attempt makes, taken over the strings it
// can be: different draws often give the same string (repeated characters, characters shared by
// classes, a place left zero that ends the password, the form's fixed characters), so the
// entropy is that of the strings, not of the draws. Every choice among n counts as uniform: the
// bias of the remainder is ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "random_method.h"

namespace zelmar {

struct RandomOdds {
    // The fewest generated places that, with the fixed characters of the longest password, can
    // hold a character of every checked class that has characters (a character of several
    // classes meets them all, a fixed one too); nullopt when no number of places can.
    std::optional<std::size_t> placesToHoldEveryClass;
    std::size_t drawnPlaces = 0;  // the most places one password fills from the classes
    double acceptance = 1;   // P(an attempt holds a character of every required class), if asked
    double entropyBits = 0;  // of the passwords that are kept
};

using ClassMask = std::uint32_t;  // bit i: the i-th class with characters, in class order

// Everything that the entropy and the every-class drawing by counting need of a plan.
//
// One generated place holds unit u with a probability p(u), the same at every place and
// independently of the others. A password is fixed by k, the number of generated units it shows
// before it ends, and those k units: the form's fixed characters sit at places that k
// determines. So P(password) = f(k) * product of p(u) over its generated units, where f(k)
// carries the length draw and the chance that the next generated place stays zero.
//
// The probabilities are kept scaled per place, q(u) = p(u) / (the chance that a place is not
// zero), so that they sum to 1 and long passwords of rare units do not underflow. covered(S, n)
// is the chance that n places drawn by q hold every class of S: a table over every set S of
// classes and every n, built from n - 1 by sums of positive terms only (the first place holds
// some classes of S, the others hold the rest), each row with an exponent of its own.
template <class Unit>
struct CoveringOdds {
    struct Group {
        ClassMask classes = 0;    // the required classes that its units hold
        std::uint32_t first = 0;  // its units: units[first, last)
        std::uint32_t last = 0;
        double mass = 0;      // sum of q over its units
        double massLogs = 0;  // sum of q ln q over them
    };
    std::vector<Unit> units;          // those a place can hold, by group, each group in unit order
    std::vector<double> unitsBefore;  // the sum of q over units[0, i), for every i to the end
    std::vector<Group> groups;        // in order of their classes
    double lnPlaceMass = 0;           // ln of the chance that a generated place is not zero
    ClassMask required = 0;           // the classes to hold: every class with characters, or none
    std::size_t top = 0;              // the most generated units a password shows
    std::vector<double> showing;      // f(k), k = 0..top
    std::vector<ClassMask> missing;   // the required classes that k shown units must hold
    std::vector<std::uint32_t> generatedPlaces;  // with a form: the buffer place of each
    std::vector<double> shownWeight;             // P(k | the password is kept), k = 0..top
    RandomOdds summary;

    // covered(S, n) = count(S, n) * 2^exponents[S]; a row that can never be covered is 0.
    std::vector<double> counts;
    std::vector<int> exponents;
    bool plain = true;  // every exponent is 0

    double count(ClassMask set, std::size_t n) const { return counts[set * (top + 1) + n]; }
};

// The odds of a random-method plan. With everyClass the passwords kept are those that hold a
// character of every required class (the others are drawn again); without it every password is
// kept. Without withCounts only summary.placesToHoldEveryClass and summary.drawnPlaces are
// filled, which is all that a refusal needs.
template <class Unit>
CoveringOdds<Unit> coveringOdds(const RandomPlan<Unit>& plan, bool everyClass,
                                bool withCounts = true);

template <class Unit>
RandomOdds randomOdds(const RandomPlan<Unit>& plan, bool everyClass) {
    return coveringOdds(plan, everyClass).summary;
}

}  // namespace zelmar

// The exact odds of the password that one random-method attempt makes, taken over the strings it
// can be: different draws often give the same string (repeated characters, characters shared by
// classes, a place left zero that ends the password, the form's fixed characters), so the
// entropy is that of the strings, not of the draws. Every choice among n counts as uniform: the
// bias of the remainder is ignored.
#pragma once

#include <cstddef>
#include <optional>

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

// With everyClass, the passwords kept are those that hold a character of every required class
// (an attempt that does not is drawn again); without it, every password is kept.
template <class Unit>
RandomOdds randomOdds(const RandomPlan<Unit>& plan, bool everyClass);

}  // namespace zelmar

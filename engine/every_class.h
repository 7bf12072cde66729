// "Every checked class at least once" for the random method: a password holds, for every checked
// class that has characters, one of that class's characters, and every such password is exactly
// as likely, relative to the others, as without the switch. Where most attempts hold them all,
// whole passwords, lengths included, are drawn again until one does (the draws of the program
// before counting); elsewhere the password is drawn by counting (CoveringOdds), with no attempt
// thrown away.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "form_pattern.h"
#include "generation.h"
#include "random_method.h"
#include "random_odds.h"
#include "random_source.h"
#include "secure_wipe.h"
#include "weighted_choice.h"

namespace zelmar {

enum class EveryClassShortfall {
    None,
    // Fewer places are drawn (the longer length bound, or with a form its generated places: its
    // wildcards within the length) than holding every class takes. The rejection looks at the
    // whole password, so a fixed character of the form holds its classes, and a character of
    // several classes, fixed or drawn, holds each of them.
    TooShort,
    // No password can hold them all, however long: a class that a later class always
    // overwrites, or one whose characters are never written.
    Unreachable,
};

// The switch plays a part: it is on and the method is random (the rearrange method ignores it).
template <class Unit>
bool everyClassApplies(const BasicGenerationRequest<Unit>& request) {
    return request.everyClass && request.method == Method::Random;
}

// Why a command of this request cannot meet the switch; None when it can, when the switch is
// off, and for the rearrange method, which ignores it. The free text is not looked at: a free
// text over the limit stops the command first (refusalOf).
template <class Unit>
EveryClassShortfall everyClassShortfall(const BasicGenerationRequest<Unit>& request);

// The same for the plan of a random-method command.
template <class Unit>
EveryClassShortfall everyClassShortfall(const RandomPlan<Unit>& plan);

// The same from the odds of such a plan. Every password that the places can hold has a chance
// above 0, however small: only these two are refused.
inline EveryClassShortfall everyClassShortfall(const RandomOdds& odds) {
    if (!odds.placesToHoldEveryClass) {
        return EveryClassShortfall::Unreachable;
    }
    return odds.drawnPlaces < *odds.placesToHoldEveryClass ? EveryClassShortfall::TooShort
                                                           : EveryClassShortfall::None;
}

// The refusal that a command with this shortfall ends with; nullopt for None.
std::optional<Outcome> everyClassRefusal(EveryClassShortfall shortfall);

// Which of the plan's classes with characters each unit belongs to.
template <class Unit>
class RequiredClasses {
public:
    explicit RequiredClasses(const RandomPlan<Unit>& plan)
        : classesOfUnit_(std::size_t{1} << (8 * sizeof(Unit))) {
        std::uint16_t bit = 1;
        for (std::size_t i = 0; i < plan.classCount; ++i) {
            const auto& c = plan.classes[i];
            if (c.count == 0) {
                continue;
            }
            for (std::uint32_t j = 0; j < c.count; ++j) {
                classesOfUnit_[index(c.characters[j])] |= bit;
            }
            all_ |= bit;
            bit = static_cast<std::uint16_t>(bit << 1);
        }
    }

    bool heldBy(std::basic_string_view<Unit> password) const {
        std::uint16_t held = 0;
        for (const Unit unit : password) {
            held |= classesOfUnit_[index(unit)];
        }
        return held == all_;
    }

private:
    static std::size_t index(Unit unit) { return static_cast<std::make_unsigned_t<Unit>>(unit); }

    std::vector<std::uint16_t> classesOfUnit_;
    std::uint16_t all_ = 0;
};

// Random passwords until one holds every required class; the draws of each rejected password
// are simply spent, and the next one draws its length again. The plan's shortfall must be None.
// nullopt once the source has failed: its zeros might never make such a password; and once the
// stop of the batch that it is for is asked for, since such a password may be millions of
// attempts away.
template <class Unit, RandomSource Source>
std::optional<std::basic_string_view<Unit>> makeEveryClassPassword(
    const RandomPlan<Unit>& plan, const RequiredClasses<Unit>& required, Source& random,
    PasswordBuffer<Unit>& buffer, const BatchJob* batch = nullptr) {
    for (;;) {
        const std::basic_string_view<Unit> password = makeRandomPassword(plan, random, buffer);
        if (sourceFailed(random)) {
            return std::nullopt;
        }
        if (required.heldBy(password)) {
            return password;
        }
        if (batch != nullptr && batch->stopRequested()) {
            return std::nullopt;
        }
    }
}

// Every-class passwords by counting: k, the generated units shown, by P(k | kept), then each
// place in turn by q(u) times the chance that the places after it hold the classes still
// missing. The buffer then holds what makeRandomPassword would have written for such a password
// (the generated places that the password does not show stay zero), so that the same overlay and
// cut give the string. Each choice is one uniformPoint (two draws).
template <class Unit>
class CountedPasswords {
public:
    explicit CountedPasswords(const RandomPlan<Unit>& plan)
        : plan_(plan), odds_(coveringOdds(plan, true)), weights_(odds_.groups.size()) {}
    CountedPasswords(const CountedPasswords&) = delete;
    CountedPasswords& operator=(const CountedPasswords&) = delete;
    // The last place's weights tell which classes the password's other places hold.
    ~CountedPasswords() {
        if (!weights_.empty()) {
            wipeSecurely(std::as_writable_bytes(std::span(weights_)));
        }
    }

    // The share of attempts that rejection would keep.
    double acceptance() const { return odds_.summary.acceptance; }

    // nullopt once the source has failed. The plan's shortfall must be None.
    template <RandomSource Source>
    std::optional<std::basic_string_view<Unit>> make(Source& random, PasswordBuffer<Unit>& buffer) {
        const std::size_t shown = chooseShown(random);
        ClassMask missing = odds_.missing[shown];
        const bool form = plan_.formEnabled;
        const std::size_t length = form ? plan_.shortest : shown;
        buffer.clearBeyond(length);
        Unit* const out = buffer.units.data();
        if (form) {
            std::fill_n(out, length, Unit{});
        }
        for (std::size_t i = 0; i < shown; ++i) {
            const std::size_t unit = chooseUnit(random, missing, shown - i);
            out[form ? odds_.generatedPlaces[i] : i] = odds_.units[unit];
        }
        if (sourceFailed(random)) {
            return std::nullopt;
        }
        if (!form) {
            return buffer.text(shown, false);
        }
        return buffer.text(std::max(length, overlayForm(plan_.formPattern, buffer)), true);
    }

private:
    template <RandomSource Source>
    std::size_t chooseShown(Source& random) const {
        double point = uniformPoint(random, 1.0);
        const std::size_t shown =
            pickByWeight(point, odds_.top + 1, [&](std::size_t k) { return odds_.shownWeight[k]; });
        return shown <= odds_.top ? shown : 0;  // no weight above 0: the first
    }

    // The unit at a place with places (this one included) left to hold missing; missing loses
    // the classes of the unit chosen.
    template <RandomSource Source>
    std::size_t chooseUnit(Source& random, ClassMask& missing, std::size_t places) {
        const auto& groups = odds_.groups;
        if (missing == 0) {
            const auto& before = odds_.unitsBefore;
            const double point = uniformPoint(random, before.back());
            return unitAt(0, groups.back().last, point);
        }
        // Relative to the chance of this place's state, so that the weights sum to about 1.
        const int reference = odds_.exponents[missing] + std::ilogb(odds_.count(missing, places));
        double total = 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const ClassMask rest = missing & ~groups[g].classes;
            const int exponent = odds_.exponents[rest];
            double covered = odds_.count(rest, places - 1);
            if (!odds_.plain && covered > 0) {
                covered = std::ldexp(covered, exponent - reference);
            }
            weights_[g] = groups[g].mass * covered;
            total += weights_[g];
        }
        double point = uniformPoint(random, total);
        const std::size_t chosen =
            pickByWeight(point, groups.size(), [&](std::size_t g) { return weights_[g]; });
        const auto& group = groups[chosen];
        missing &= ~group.classes;
        const double within = std::min(point / weights_[chosen], 1.0) * group.mass;
        return unitAt(group.first, group.last, odds_.unitsBefore[group.first] + within);
    }

    // The unit of units[first, last) whose share of the cumulative sums holds point.
    std::size_t unitAt(std::uint32_t first, std::uint32_t last, double point) const {
        const auto begin = odds_.unitsBefore.begin();
        const auto found = std::upper_bound(begin + first + 1, begin + last, point);
        return static_cast<std::size_t>(found - begin) - 1;
    }

    const RandomPlan<Unit>& plan_;
    CoveringOdds<Unit> odds_;
    std::vector<double> weights_;  // of each group at the place being drawn
};

}  // namespace zelmar

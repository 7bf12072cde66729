// "Every checked class at least once" for the random method: whole passwords, lengths included,
// are drawn again until one holds, for every checked class that has characters, one of that
// class's characters. Rejection keeps every such password exactly as likely, relative to the
// others, as without the switch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "generation.h"
#include "random_method.h"
#include "random_odds.h"
#include "random_source.h"

namespace zelmar {

enum class EveryClassShortfall {
    None,
    // Fewer places are drawn (the longer length bound, or with a form its generated places: its
    // wildcards within the length) than holding every class takes. The rejection looks at the
    // whole password, so a fixed character of the form holds its classes, and a character of
    // several classes, fixed or drawn, holds each of them.
    TooShort,
    // No password, or fewer than one in kLeastAcceptance, can hold them all, however long: a
    // class that a later class always overwrites, or one whose characters are never written.
    Unreachable,
};

// Below this share of attempts kept, a command would stall for hours: it is refused instead.
inline constexpr double kLeastAcceptance = 1e-9;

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

// The same from the odds of such a plan, taken with the switch on.
inline EveryClassShortfall everyClassShortfall(const RandomOdds& odds) {
    if (!odds.placesToHoldEveryClass) {
        return EveryClassShortfall::Unreachable;
    }
    if (odds.drawnPlaces < *odds.placesToHoldEveryClass) {
        return EveryClassShortfall::TooShort;
    }
    return odds.acceptance < kLeastAcceptance ? EveryClassShortfall::Unreachable
                                              : EveryClassShortfall::None;
}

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

}  // namespace zelmar

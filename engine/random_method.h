// The random method: preparation, length clamp, length draw and position filling.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "class_access.h"
#include "decimal_text.h"
#include "fast_mod.h"
#include "form_pattern.h"
#include "generation.h"
#include "length_limits.h"
#include "password_buffer.h"
#include "random_source.h"

namespace zelmar {

// The sum of the checked classes' frequencies, wrapping modulo 2^32.
template <class Unit>
std::uint32_t weightTotal(const BasicGenerationRequest<Unit>& request) {
    std::uint32_t total = 0;
    for (std::size_t order = 0; order < kClassCount; ++order) {
        if (isClassChecked(request, order)) {
            total += request.classFrequencies[order];
        }
    }
    return total;
}

// Brings both length values into 1..99, rewriting the text of each field that changes.
template <class Unit>
void clampLengths(std::array<std::int32_t, 2>& lengths, BasicGenerationHost<Unit>& host) {
    constexpr std::array<LengthField, 2> kFields{LengthField::First, LengthField::Second};
    for (std::size_t i = 0; i < 2; ++i) {
        std::int32_t clamped = lengths[i];
        if (lengths[i] > kLongestLength) {
            clamped = kLongestLength;
        } else if (lengths[i] < kShortestLength) {
            clamped = kShortestLength;
        }
        if (clamped != lengths[i]) {
            lengths[i] = clamped;
            host.setLengthFieldText(kFields[i],
                                    decimalText<Unit>(static_cast<std::uint64_t>(clamped)));
        }
    }
}

// Everything a password needs that is fixed for the whole command, divisors ready for the
// hot loop.
template <class Unit>
struct RandomPlan {
    struct Class {
        const Unit* characters = nullptr;
        std::uint32_t count = 0;
        FastMod pick;
        std::uint32_t threshold = 0;  // frequency - 1: takes part when threshold >= t mod total
    };
    std::array<Class, kClassCount> classes{};
    std::size_t classCount = 0;
    bool tested = false;  // the weight total is not 0, so every class but the first is tested
    FastMod weightTotal;
    std::uint32_t shortest = 1;
    FastMod lengthChoices;  // longest - shortest + 1
    bool formEnabled = false;
    std::basic_string_view<Unit> formPattern;
};

// The checked classes in class order, so the first entry is the first checked class, which is
// never tested. lengths must already be clamped.
template <class Unit>
RandomPlan<Unit> planRandomMethod(const BasicGenerationRequest<Unit>& request, std::uint32_t total,
                                  const std::array<std::int32_t, 2>& lengths) {
    RandomPlan<Unit> plan;
    for (std::size_t order = 0; order < kClassCount; ++order) {
        if (!isClassChecked(request, order)) {
            continue;
        }
        const std::basic_string_view<Unit> text = classText(request, order);
        auto& entry = plan.classes[plan.classCount++];
        entry.characters = text.data();
        entry.count = static_cast<std::uint32_t>(text.size());
        entry.pick = makeFastMod(entry.count == 0 ? 1 : entry.count);
        entry.threshold = request.classFrequencies[order] - 1u;
    }
    plan.tested = plan.classCount > 1 && total != 0;
    if (total != 0) {
        plan.weightTotal = makeFastMod(total);
    }
    const auto [shortest, longest] = std::minmax(lengths[0], lengths[1]);
    plan.shortest = static_cast<std::uint32_t>(shortest);
    plan.lengthChoices = makeFastMod(static_cast<std::uint32_t>(longest - shortest + 1));
    plan.formEnabled = request.formEnabled;
    plan.formPattern = request.formPattern;
    return plan;
}

// The form correction and the length clamp, once per command, then the plan for its passwords.
template <class Unit>
RandomPlan<Unit> prepareRandomMethod(const BasicGenerationRequest<Unit>& request,
                                     BasicGenerationHost<Unit>& host) {
    std::array<std::int32_t, 2> lengths = request.lengthValues;
    if (request.formEnabled) {
        correctLengthsForForm<Unit>(request.formPattern, lengths, host);
    }
    clampLengths(lengths, host);
    return planRandomMethod(request, weightTotal(request), lengths);
}

// The plan that a command would use, without showing a message or rewriting a field.
template <class Unit>
RandomPlan<Unit> planWithoutHost(const BasicGenerationRequest<Unit>& request) {
    struct SilentHost final : BasicGenerationHost<Unit> {
        void notify(const Outcome&) override {}
        void setLengthFieldText(LengthField, std::basic_string_view<Unit>) override {}
        void showPassword(std::basic_string_view<Unit>) override {}
    } silent;
    return prepareRandomMethod(request, silent);
}

// One password: the length draw, then for every position every checked class in class order
// (a test draw unless it is untested, then a pick draw if it takes part and has characters;
// the last class to write wins), then the form overlay.
template <class Unit, RandomSource Random>
std::basic_string_view<Unit> makeRandomPassword(const RandomPlan<Unit>& plan, Random& random,
                                                PasswordBuffer<Unit>& buffer) {
    const std::uint32_t length = plan.shortest + remainderOf(random.draw(), plan.lengthChoices);
    buffer.clearBeyond(length);
    Unit* const out = buffer.units.data();
    bool unwritten = plan.classCount == 0;
    if (!unwritten) {
        const auto* const first = plan.classes.data();
        const auto* const last = first + plan.classCount;
        for (std::uint32_t position = 0; position < length; ++position) {
            // The first checked class is never tested.
            Unit unit{};
            if (first->count != 0) {
                unit = first->characters[remainderOf(random.draw(), first->pick)];
            }
            for (const auto* c = first + 1; c != last; ++c) {
                if (plan.tested && c->threshold < remainderOf(random.draw(), plan.weightTotal)) {
                    continue;
                }
                if (c->count != 0) {
                    unit = c->characters[remainderOf(random.draw(), c->pick)];
                }
            }
            out[position] = unit;
            unwritten |= unit == Unit{};
        }
    }
    std::size_t extent = length;
    if (plan.formEnabled) {
        extent = std::max(extent, overlayForm(plan.formPattern, buffer));
    }
    return buffer.text(extent, unwritten || plan.formEnabled);
}

}  // namespace zelmar

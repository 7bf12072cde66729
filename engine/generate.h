// The generate command over any random source: the source is a template parameter, so that each
// draw is a direct, inlined call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "class_access.h"
#include "delivery.h"
#include "engine_messages.h"
#include "every_class.h"
#include "form_pattern.h"
#include "generation.h"
#include "password_buffer.h"
#include "random_method.h"
#include "random_source.h"
#include "rearrange.h"
#include "secure_wipe.h"

namespace zelmar {
namespace detail {

template <class Unit, RandomSource Random>
void generateByRearranging(const BasicGenerationRequest<Unit>& request, Random& random,
                           BasicGenerationHost<Unit>& host, BatchOutput& output) {
    // The pool depends on the request alone, so one build serves every pass.
    const std::basic_string<Unit> pool = BuildRearrangePool(request);
    RemainingPlaces remaining;
    std::basic_string<Unit> password;
    remaining.reserve(pool.size() + 1);
    password.reserve(pool.size());
    auto make = [&](const BatchJob*) -> std::optional<std::basic_string_view<Unit>> {
        rearrangeInto<Unit>(pool, random, remaining, password);
        if (sourceFailed(random)) {
            return std::nullopt;
        }
        const std::basic_string_view<Unit> text = password;
        return text.substr(0, text.find(Unit{}));
    };
    deliver(request, host, output, PasswordMaker<Unit>(make));
    wipeAndClear(password);
}

template <class Unit, RandomSource Random>
void generateAtRandom(const BasicGenerationRequest<Unit>& request, Random& random,
                      BasicGenerationHost<Unit>& host, BatchOutput& output) {
    const RandomPlan<Unit> plan = prepareRandomMethod(request, host);
    PasswordBuffer<Unit> buffer;
    if (!request.everyClass) {
        auto make = [&](const BatchJob*) -> std::optional<std::basic_string_view<Unit>> {
            const std::basic_string_view<Unit> password = makeRandomPassword(plan, random, buffer);
            if (sourceFailed(random)) {
                return std::nullopt;
            }
            return password;
        };
        deliver(request, host, output, PasswordMaker<Unit>(make));
        return;
    }
    const EveryClassShortfall shortfall = everyClassShortfall(plan);
    if (shortfall != EveryClassShortfall::None) {
        host.showWarning(everyClassRefusal<Unit>(shortfall), EngineMessages<Unit>::kErrorCaption);
        return;
    }
    const RequiredClasses<Unit> required(plan);
    auto make = [&](const BatchJob* batch) {
        return makeEveryClassPassword(plan, required, random, buffer, batch);
    };
    deliver(request, host, output, PasswordMaker<Unit>(make));
}

}  // namespace detail

// Runs one generate command to its end; every effect goes through host, output and random.
// A source that failed in an earlier command is asked to try again first.
template <class Unit, RandomSource Random>
void generate(const BasicGenerationRequest<Unit>& request, Random& random,
              BasicGenerationHost<Unit>& host, BatchOutput& output) {
    clearSourceFailure(random);
    if (freeTextRefused(request)) {
        host.showWarning(EngineMessages<Unit>::kFreeTextTooLong,
                         EngineMessages<Unit>::kErrorCaption);
        return;
    }
    if (request.method == Method::Rearrange) {
        detail::generateByRearranging(request, random, host, output);
    } else {
        detail::generateAtRandom(request, random, host, output);
    }
}

}  // namespace zelmar

// The generate command over any random source: the source is a template parameter, so that each
// draw is a direct, inlined call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "class_access.h"
#include "delivery.h"
#include "every_class.h"
#include "form_pattern.h"
#include "generation.h"
#include "password_buffer.h"
#include "random_method.h"
#include "random_source.h"
#include "rearrange.h"
#include "refusal.h"
#include "rule_generation.h"
#include "secure_wipe.h"

namespace zelmar {
namespace detail {

// Each way of generating plans its passwords once, then hands the maker of the command's
// passwords to delivery (deliver() or deliverEach()), which makes and delivers all of them and
// gives the command's result.
template <class Delivery, class Unit>
concept DeliveryOf = std::is_invocable_r_v<std::optional<Outcome>, Delivery&, PasswordMaker<Unit>>;

template <class Unit, RandomSource Random, DeliveryOf<Unit> Delivery>
std::optional<Outcome> generateByRearranging(const BasicGenerationRequest<Unit>& request,
                                             Random& random, Delivery& delivery) {
    // The pool depends on the request alone, so one build serves every pass.
    const std::basic_string<Unit> pool = buildRearrangePool(request);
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
    const std::optional<Outcome> result = delivery(PasswordMaker<Unit>(make));
    wipeAndClear(password);
    return result;
}

// Under a site's rule: the rule alone decides the characters, and the length values are
// clamped into its range without a word to the length fields.
template <class Unit, RandomSource Random, DeliveryOf<Unit> Delivery>
std::optional<Outcome> generateUnderRule(const BasicGenerationRequest<Unit>& request,
                                         Random& random, Delivery& delivery) {
    const RulePlan plan = planRule(*request.rule, request.lengthValues);
    if (const std::optional<Outcome> refusal = ruleRefusal(plan.counting)) {
        return refusal;
    }
    PasswordBuffer<Unit> buffer;
    auto make = [&](const BatchJob*) { return makeRulePassword(plan, random, buffer); };
    return delivery(PasswordMaker<Unit>(make));
}

// The form's notice and the length fields' corrections come before an every-class refusal, as
// the window has always shown them. The every-class odds come from the command's own plan.
template <class Unit, RandomSource Random, DeliveryOf<Unit> Delivery>
std::optional<Outcome> generateAtRandom(const BasicGenerationRequest<Unit>& request, Random& random,
                                        BasicGenerationHost<Unit>& host, Delivery& delivery) {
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
        return delivery(PasswordMaker<Unit>(make));
    }
    if (std::optional<Outcome> refusal = everyClassRefusal(everyClassShortfall(plan))) {
        return refusal;
    }
    CountedPasswords<Unit> counted(plan);
    if (counted.acceptance() >= kLeastRejectionAcceptance) {
        const RequiredClasses<Unit> required(plan);
        auto make = [&](const BatchJob* batch) {
            return makeEveryClassPassword(plan, required, random, buffer, batch);
        };
        return delivery(PasswordMaker<Unit>(make));
    }
    auto make = [&](const BatchJob*) { return counted.make(random, buffer); };
    return delivery(PasswordMaker<Unit>(make));
}

// A source that failed in an earlier command is asked to try again first, and the draws that the
// command left unused are dropped at its end. A rule that is on decides alone; otherwise a free
// text over the limit stops the command before anything else, and an every-class refusal comes
// after the form's notice (generateAtRandom).
template <class Unit, RandomSource Random, DeliveryOf<Unit> Delivery>
std::optional<Outcome> runCommand(const BasicGenerationRequest<Unit>& request, Random& random,
                                  BasicGenerationHost<Unit>& host, Delivery& delivery) {
    clearSourceFailure(random);
    std::optional<Outcome> result;
    if (request.rule) {
        result = detail::generateUnderRule(request, random, delivery);
    } else if (std::optional<Outcome> refusal = freeTextRefusal(request)) {
        result = refusal;
    } else if (request.method == Method::Rearrange) {
        result = detail::generateByRearranging(request, random, delivery);
    } else {
        result = detail::generateAtRandom(request, random, host, delivery);
    }
    dropUnusedSourceDraws(random);
    return result;
}

}  // namespace detail

// Runs one generate command to its end; every effect goes through host, output and random. The
// result is how it ended when that needs a word: a refusal (refusalOf) or a failure; nullopt
// once the password is shown or the batch file handed over, and for a batch stopped by the
// caller. A caller that drops it would leave the user without a word.
template <class Unit, RandomSource Random>
[[nodiscard]] std::optional<Outcome> generate(const BasicGenerationRequest<Unit>& request,
                                              Random& random, BasicGenerationHost<Unit>& host,
                                              BatchOutput& output) {
    auto delivery = [&](PasswordMaker<Unit> make) { return deliver(request, host, output, make); };
    return detail::runCommand(request, random, host, delivery);
}

// count passwords of the request for the host, one after another, from one plan: the draws and
// passwords of count single commands (and of a batch of count passes), with the form's
// correction, the length clamp, the refusals and the every-class odds once. The batch fields
// play no part. Ends at the first password that the source fails (RandomUnavailable) and once
// the host takes no more.
template <class Unit, RandomSource Random>
[[nodiscard]] std::optional<Outcome> generateForHost(const BasicGenerationRequest<Unit>& request,
                                                     std::int32_t count, Random& random,
                                                     BasicPasswordStream<Unit>& host) {
    auto delivery = [&](PasswordMaker<Unit> make) { return deliverEach(host, count, make); };
    return detail::runCommand(request, random, host, delivery);
}

}  // namespace zelmar

// The generate command over any random source: the source is a template parameter, so that each
// draw is a direct, inlined call.
#pragma once

#include <array>
#include <concepts>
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

// Each way of generating plans its passwords once, then hands the maker of the command's
// passwords to delivery (deliver() or deliverEach()), which makes and delivers all of them.
template <class Delivery, class Unit>
concept DeliveryOf = std::invocable<Delivery&, PasswordMaker<Unit>>;

template <class Unit, RandomSource Random, DeliveryOf<Unit> Delivery>
void generateByRearranging(const BasicGenerationRequest<Unit>& request, Random& random,
                           Delivery& delivery) {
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
    delivery(PasswordMaker<Unit>(make));
    wipeAndClear(password);
}

template <class Unit, RandomSource Random, DeliveryOf<Unit> Delivery>
void generateAtRandom(const BasicGenerationRequest<Unit>& request, Random& random,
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
        delivery(PasswordMaker<Unit>(make));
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
    delivery(PasswordMaker<Unit>(make));
}

// A source that failed in an earlier command is asked to try again first, and the draws that the
// command left unused are dropped at its end.
template <class Unit, RandomSource Random, DeliveryOf<Unit> Delivery>
void runCommand(const BasicGenerationRequest<Unit>& request, Random& random,
                BasicGenerationHost<Unit>& host, Delivery& delivery) {
    clearSourceFailure(random);
    if (freeTextRefused(request)) {
        host.showWarning(EngineMessages<Unit>::kFreeTextTooLong,
                         EngineMessages<Unit>::kErrorCaption);
    } else if (request.method == Method::Rearrange) {
        detail::generateByRearranging(request, random, delivery);
    } else {
        detail::generateAtRandom(request, random, host, delivery);
    }
    dropUnusedSourceDraws(random);
}

// The host as delivery sees it: a warning that comes after the draws (a batch file that could
// not be written) waits on the user, so the draws left are dropped before it shows.
template <class Unit, RandomSource Random>
class DroppingBeforeWarnings final : public BasicGenerationHost<Unit> {
public:
    using View = typename BasicGenerationHost<Unit>::View;

    DroppingBeforeWarnings(BasicGenerationHost<Unit>& host, Random& random)
        : host_(host), random_(random) {}

    void showWarning(View text, View caption) override {
        dropUnusedSourceDraws(random_);
        host_.showWarning(text, caption);
    }
    void setLengthFieldText(LengthField field, View text) override {
        host_.setLengthFieldText(field, text);
    }
    void showPassword(View password) override { host_.showPassword(password); }

private:
    BasicGenerationHost<Unit>& host_;
    Random& random_;
};

}  // namespace detail

// Runs one generate command to its end; every effect goes through host, output and random.
template <class Unit, RandomSource Random>
void generate(const BasicGenerationRequest<Unit>& request, Random& random,
              BasicGenerationHost<Unit>& host, BatchOutput& output) {
    detail::DroppingBeforeWarnings<Unit, Random> delivered(host, random);
    auto delivery = [&](PasswordMaker<Unit> make) { deliver(request, delivered, output, make); };
    detail::runCommand(request, random, host, delivery);
}

// count passwords of the request for the host, one after another, from one plan: the draws and
// passwords of count single commands (and of a batch of count passes), with the form's
// correction, the length clamp, the refusals and the every-class odds once. The batch fields
// play no part. Ends at the first password that the source fails (with its warning) and once
// the host takes no more.
template <class Unit, RandomSource Random>
void generateForHost(const BasicGenerationRequest<Unit>& request, std::int32_t count,
                     Random& random, BasicPasswordStream<Unit>& host) {
    auto delivery = [&](PasswordMaker<Unit> make) { deliverEach(host, count, make); };
    detail::runCommand(request, random, host, delivery);
}

}  // namespace zelmar

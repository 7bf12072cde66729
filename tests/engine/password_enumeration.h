// Every outcome of one password by brute force: the random method and the rearrange method
// restated choice by choice from their description, and run once along every path through
// their choices, each choice uniform over its n possibilities (the remainder's bias ignored).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "generation.h"
#include "mt19937.h"

namespace zelmar::test {

// The byte path lacks some classes; on the wide path each class is available.
template <class Unit>
bool classOnPath(std::size_t order) {
    return sizeof(Unit) == 2 || kCharacterClasses[order].offeredOnBytePath;
}

// Returns a view, so the request must stay alive and unchanged while the result is used.
template <class Unit>
std::basic_string_view<Unit> charactersOfClass(const BasicGenerationRequest<Unit>& request,
                                               std::size_t order) {
    return order == kFreeClass ? request.freeText : request.classCharacters[order];
}

// Counts a checked class even if its characters are empty, unlike holdsEveryClass, which passes
// over such a class.
template <class Unit>
std::size_t classesChecked(const BasicGenerationRequest<Unit>& request) {
    std::size_t count = 0;
    for (std::size_t order = 0; order < kClassCount; ++order) {
        count += classOnPath<Unit>(order) && request.checkedClasses[order];
    }
    return count;
}

// The random method over a source of choices: pick(n) chooses one of n, passes(w - 1, total)
// takes a frequency test.
template <class Unit, class Choices>
std::basic_string<Unit> restatedRandomPassword(const BasicGenerationRequest<Unit>& request,
                                               Choices& choices) {
    // 64 bits wide, so that a pattern's size is stored before the clamp cuts it: 150 becomes 99,
    // and an empty pattern becomes 1.
    std::int64_t bounds[2] = {request.lengthValues[0], request.lengthValues[1]};
    if (request.formEnabled) {
        bounds[0] = bounds[1] = static_cast<std::int64_t>(request.formPattern.size());
    }
    for (std::int64_t& bound : bounds) {
        bound = std::clamp<std::int64_t>(bound, 1, 99);
    }
    const auto lo = static_cast<std::uint32_t>(std::min(bounds[0], bounds[1]));
    const auto hi = static_cast<std::uint32_t>(std::max(bounds[0], bounds[1]));
    // A choice is made even when both bounds are equal, since pick(1) still takes a draw from a
    // real generator. Bounds 12 and 4 give 9 options, lengths 4 to 12.
    const std::uint32_t length = lo + choices.pick(hi - lo + 1);
    std::vector<std::size_t> checked;
    // Wraps at 32 bits on purpose of the rule below: frequencies 4294967295 and 1 add up to 0,
    // which switches the tests off.
    std::uint32_t total = 0;
    for (std::size_t order = 0; order < kClassCount; ++order) {
        if (classOnPath<Unit>(order) && request.checkedClasses[order]) {
            checked.push_back(order);
            total += request.classFrequencies[order];
        }
    }
    // The password buffer: 1000 units, of which the last always stays zero.
    const std::size_t overlaid =
        request.formEnabled ? std::min<std::size_t>(request.formPattern.size(), 999) : 0;
    // Zero-filled and one unit longer than anything written, so the search for the end finds a
    // zero even when each place is filled.
    std::basic_string<Unit> buffer(std::max<std::size_t>(length, overlaid) + 1, Unit{});
    for (std::uint32_t place = 0; place < length; ++place) {
        for (std::size_t i = 0; i < checked.size(); ++i) {
            const std::size_t order = checked[i];
            // The first checked class writes without a test, and each later one that passes
            // overwrites it. With frequency 3 of 6 the threshold is 2, so remainders 0, 1 and 2
            // pass, which is half. Frequency 0 wraps to the largest threshold and passes each
            // time.
            if (i > 0 && total != 0 &&
                !choices.passes(request.classFrequencies[order] - 1u, total)) {
                continue;
            }
            const std::basic_string_view<Unit> text = charactersOfClass(request, order);
            // An empty class still takes its test but makes no pick and leaves the earlier
            // character in place.
            if (!text.empty()) {
                buffer[place] = text[choices.pick(static_cast<std::uint32_t>(text.size()))];
            }
        }
    }
    // Comes after all the picks, so a place that the pattern fixes has used up its draws like the
    // others.
    if (request.formEnabled) {
        for (std::size_t i = 0; i < overlaid; ++i) {
            if (request.formPattern[i] != Unit{'*'}) {
                buffer[i] = request.formPattern[i];
            }
        }
    }
    return buffer.substr(0, buffer.find(Unit{}));
}

template <class Unit, class Choices>
std::basic_string<Unit> restatedRearrangement(const BasicGenerationRequest<Unit>& request,
                                              Choices& choices) {
    std::basic_string<Unit> pool;
    for (std::size_t order = 0; order < kClassCount; ++order) {
        if (classOnPath<Unit>(order) && request.checkedClasses[order]) {
            pool.append(charactersOfClass(request, order));
        }
    }
    std::basic_string<Unit> password;
    while (!pool.empty()) {
        const std::uint32_t at = choices.pick(static_cast<std::uint32_t>(pool.size()));
        password.push_back(pool[at]);
        // Takes the character out so that it cannot be picked twice, and keeps the rest in order.
        // That order decides which character a later index means when the choices come from a real
        // generator.
        pool.erase(at, 1);
    }
    return password.substr(0, password.find(Unit{}));
}

// Choices from the engine's generator, as the engine makes them.
struct DrawnChoices {
    // A reference: the caller's generator moves on with each choice.
    MT19937& random;
    std::uint32_t pick(std::uint32_t n) { return random.draw() % n; }
    bool passes(std::uint32_t threshold, std::uint32_t total) {
        // The total must not be 0. The caller skips the test in that case.
        return threshold >= random.draw() % total;
    }
};

// Follows a path of options; past its end it takes option 0 and notes the weights of the first
// choice it was not told.
class ReplayedChoices {
public:
    // Keeps a reference, so the path must outlive this object and stay unchanged while a run uses
    // it.
    explicit ReplayedChoices(const std::vector<std::uint32_t>& path) : path_(path) {}

    std::uint32_t pick(std::uint32_t n) {
        if (taken_ < path_.size()) {
            return path_[taken_++];
        }
        runOut(std::vector<double>(n, 1.0 / n));
        return 0;
    }
    bool passes(std::uint32_t threshold, std::uint32_t total) {
        if (taken_ < path_.size()) {
            // Option 0 stands for a passed test and option 1 for a failed one, in the order of the
            // weights given below.
            return path_[taken_++] == 0;
        }
        // The remainders 0 to threshold pass. The sum is made in 64 bits because a threshold of
        // 4294967295 would wrap to 0 in 32, and it is capped at the total so that the probability
        // does not exceed 1.
        const double passing =
            static_cast<double>(std::min<std::uint64_t>(std::uint64_t{threshold} + 1, total));
        runOut({passing / total, 1.0 - passing / total});
        return true;
    }

    bool ranOut() const { return ranOut_; }
    const std::vector<double>& nextWeights() const { return nextWeights_; }

private:
    void runOut(std::vector<double> weights) {
        // Only the first untold choice counts. Later ones in the same run rest on an option 0 that
        // was merely assumed.
        if (!ranOut_) {
            ranOut_ = true;
            nextWeights_ = std::move(weights);
        }
    }

    const std::vector<std::uint32_t>& path_;
    std::size_t taken_ = 0;
    bool ranOut_ = false;
    std::vector<double> nextWeights_;
};

template <class Unit>
using Outcomes = std::map<std::basic_string<Unit>, double>;

// The probability of every string that run(choices) can give.
template <class Unit, class Run>
Outcomes<Unit> enumerateOutcomes(const Run& run) {
    Outcomes<Unit> outcomes;
    std::vector<std::uint32_t> path;
    // Depth first: each call runs the whole method from the start along the current path. If the
    // run needed one more choice, the call extends the path by each option in turn. The number of
    // runs grows exponentially with the choices, so requests have to be small. The lambda receives
    // itself as self in order to recurse.
    const auto walk = [&](const auto& self, double probability) -> void {
        ReplayedChoices choices(path);
        const std::basic_string<Unit> password = run(choices);
        if (!choices.ranOut()) {
            // Different paths can end in the same string, for instance when an overwritten
            // character differs, so their probabilities are added.
            outcomes[password] += probability;
            return;
        }
        const std::vector<double> weights = choices.nextWeights();
        for (std::uint32_t option = 0; option < weights.size(); ++option) {
            // Leaves out impossible options, such as the failed test of a class with frequency 0.
            // Otherwise strings of probability 0 would enter the map, and entropyOf would take
            // their logarithm.
            if (weights[option] > 0) {
                path.push_back(option);
                self(self, probability * weights[option]);
                path.pop_back();
            }
        }
    };
    walk(walk, 1.0);
    return outcomes;
}

template <class Unit>
Outcomes<Unit> enumerateCommand(const BasicGenerationRequest<Unit>& request) {
    return enumerateOutcomes<Unit>([&](ReplayedChoices& choices) {
        return request.method == Method::Rearrange ? restatedRearrangement(request, choices)
                                                   : restatedRandomPassword(request, choices);
    });
}

// Whether the password holds a character of every checked class that has characters.
template <class Unit>
bool holdsEveryClass(const BasicGenerationRequest<Unit>& request,
                     const std::basic_string<Unit>& password) {
    for (std::size_t order = 0; order < kClassCount; ++order) {
        const std::basic_string_view<Unit> text = charactersOfClass(request, order);
        // Each class is searched on its own, so a character shared by two classes satisfies both.
        if (classOnPath<Unit>(order) && request.checkedClasses[order] && !text.empty() &&
            password.find_first_of(text) == std::basic_string<Unit>::npos) {
            return false;
        }
    }
    return true;
}

// The outcomes that hold every class, and their total probability before renormalising.
template <class Unit>
double conditionOnEveryClass(const BasicGenerationRequest<Unit>& request,
                             Outcomes<Unit>& outcomes) {
    double kept = 0;
    for (auto it = outcomes.begin(); it != outcomes.end();) {
        if (holdsEveryClass(request, it->first)) {
            kept += it->second;
            ++it;
        } else {
            it = outcomes.erase(it);
        }
    }
    // Runs once the sum is complete, so that the remaining probabilities add up to 1. If nothing
    // was kept the map is empty, no division takes place and the result is 0.
    for (auto& [password, probability] : outcomes) {
        probability /= kept;
    }
    return kept;
}

// Shannon entropy in bits: four equally likely strings give 2. The probabilities should add up to
// 1 and none may be 0.
template <class Unit>
double entropyOf(const Outcomes<Unit>& outcomes) {
    double bits = 0;
    for (const auto& [password, probability] : outcomes) {
        bits -= probability * std::log2(probability);
    }
    return bits;
}

}  // namespace zelmar::test

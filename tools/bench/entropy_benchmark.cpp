// The entropy that the window recomputes on every click, on the heaviest requests: every class
// checked, lengths 1 to 99, with and without the every-class switch; classes that share many
// characters among three classes each make the switch's covering counts the costliest. Run with
//   build/bench/tools/bench/engine-entropy-bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "entropy.h"

namespace zelmar::bench {
namespace {

GenerationRequest heaviestRequest(bool everyClass, std::u16string freeText) {
    GenerationRequest request = defaultRequest<char16_t>();
    request.checkedClasses.fill(true);
    request.freeText = std::move(freeText);
    request.lengthValues = {1, 99};
    request.everyClass = everyClass;
    return request;
}

void entropy(benchmark::State& state, const GenerationRequest& request) {
    for (auto _ : state) {
        const std::optional<double> bits = entropyBits(request);
        benchmark::DoNotOptimize(bits);
    }
}

BENCHMARK_CAPTURE(entropy, plain, heaviestRequest(false, u"漢字"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(entropy, everyClass, heaviestRequest(true, u"漢字"))
    ->Unit(benchmark::kMicrosecond);
// Edited classes that each share a character of their own with the next, round the class order:
// inclusion and exclusion then runs over half of them, the slowest kind of request.
GenerationRequest ringRequest() {
    GenerationRequest request = heaviestRequest(true, u"");
    for (std::size_t i = 0; i < kClassCount; ++i) {
        const auto shared = static_cast<char16_t>(0x2500 + i);
        for (const std::size_t order : {i, (i + 1) % kClassCount}) {
            (isFixedClass(order) ? request.classCharacters[order] : request.freeText) += shared;
        }
    }
    return request;
}

BENCHMARK_CAPTURE(entropy, everyClassRing, ringRequest())->Unit(benchmark::kMicrosecond);
using Triple = std::array<std::size_t, 3>;

Triple turned(Triple t, std::size_t turn) {
    for (std::size_t& order : t) {
        order = (order + turn) % kClassCount;
    }
    std::sort(t.begin(), t.end());
    return t;
}

// Twelve classes of 50 characters, every character in exactly three of them (200 characters:
// the twelve turns round the class order of 16 triples, the four triples i, i+4, i+8 and the
// four runs of three), frequencies 1 to 5.
GenerationRequest triplesRequest() {
    GenerationRequest request = heaviestRequest(true, u"");
    std::vector<Triple> triples;
    for (std::size_t a = 1; a < kClassCount; ++a) {
        for (std::size_t b = a + 1; b < kClassCount && triples.size() < 16 * kClassCount; ++b) {
            const Triple first{0, a, b};
            bool smallestTurn = b != 2 * a || a != 4;  // 0, 4, 8 has four turns only
            for (std::size_t turn = 1; turn < kClassCount; ++turn) {
                smallestTurn = smallestTurn && !(turned(first, turn) < first);
            }
            for (std::size_t turn = 0; smallestTurn && turn < kClassCount; ++turn) {
                triples.push_back(turned(first, turn));
            }
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        triples.push_back({i, i + 4, i + 8});
        triples.push_back({3 * i, 3 * i + 1, 3 * i + 2});
    }
    for (std::size_t order = 0; order < kClassCount; ++order) {
        (isFixedClass(order) ? request.classCharacters[order] : request.freeText).clear();
        request.classFrequencies[order] = static_cast<std::uint32_t>(order % 5 + 1);
    }
    for (std::size_t c = 0; c < triples.size(); ++c) {
        const auto character = static_cast<char16_t>(0x4E00 + c);
        for (const std::size_t order : triples[c]) {
            (isFixedClass(order) ? request.classCharacters[order] : request.freeText) += character;
        }
    }
    return request;
}

BENCHMARK_CAPTURE(entropy, everyClassTriples, triplesRequest())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(entropy, everyClassSharedFree, heaviestRequest(true, u"ａＡ１！アあaA1!ｱ"))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelmar::bench

BENCHMARK_MAIN();

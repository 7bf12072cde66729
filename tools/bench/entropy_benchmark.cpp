// The entropy that the window recomputes on every click, on the heaviest requests: every class
// checked, lengths 1 to 99, with and without the every-class switch; classes that share many
// characters among three classes each make the switch's covering counts the costliest. Run with
//   build/bench/tools/bench/engine-entropy-bench
#include <benchmark/benchmark.h>

#include <optional>

#include "entropy.h"
#include "triples_request.h"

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
// the slowest kind of request before the covering table, kept to show that it is slow no more.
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
BENCHMARK_CAPTURE(entropy, everyClassTriples, triplesRequest(heaviestRequest(true, u"")))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(entropy, everyClassSharedFree, heaviestRequest(true, u"ａＡ１！アあaA1!ｱ"))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelmar::bench

BENCHMARK_MAIN();

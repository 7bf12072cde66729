// Every-class passwords against the same passwords without the switch, from the system's
// generator as the program draws them, one plan for a run of passwords as zelmar -n makes them:
// 11 classes (every fixed class, default characters and frequencies) at length 16, and the
// twelve classes of characters shared by three at lengths 1 to 99. Run with
//   build/bench/tools/bench/engine-every-class-bench
#include <benchmark/benchmark.h>

#include <cstdint>

#include "generate.h"
#include "system_random.h"
#include "triples_request.h"

namespace zelmar::bench {
namespace {

constexpr std::int32_t kPasswords = 1'000;

// Takes every password and keeps nothing of it.
struct DiscardingStream final : BasicPasswordStream<char16_t> {
    std::int64_t units = 0;
    int otherEvents = 0;
    bool takesMore() const override { return true; }
    void notify(const Outcome&) override { ++otherEvents; }
    void setLengthFieldText(LengthField, View) override { ++otherEvents; }
    void showPassword(View password) override {
        units += static_cast<std::int64_t>(password.size());
    }
};

GenerationRequest elevenClasses(bool everyClass) {
    GenerationRequest request = defaultRequest<char16_t>();
    for (std::size_t order = 0; order < kClassCount; ++order) {
        request.checkedClasses[order] = isFixedClass(order);
    }
    request.lengthValues = {16, 16};
    request.everyClass = everyClass;
    return request;
}

GenerationRequest triples(bool everyClass) {
    GenerationRequest request = defaultRequest<char16_t>();
    request.checkedClasses.fill(true);
    request.lengthValues = {1, 99};
    request.everyClass = everyClass;
    return triplesRequest(request);
}

void passwords(benchmark::State& state, const GenerationRequest& request) {
    SystemRandom random;
    DiscardingStream stream;
    for (auto _ : state) {
        if (generateForHost(request, kPasswords, random, stream) || stream.otherEvents != 0) {
            state.SkipWithError("the engine reported something");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPasswords);
}

BENCHMARK_CAPTURE(passwords, switchOff, elevenClasses(false))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(passwords, everyClass, elevenClasses(true))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(passwords, triplesSwitchOff, triples(false))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(passwords, triplesEveryClass, triples(true))->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelmar::bench

BENCHMARK_MAIN();

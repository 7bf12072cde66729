// Every-class passwords against the same passwords without the switch: 11 classes (every fixed
// class, default characters and frequencies) at length 16, from the system's generator as the
// program draws them, one plan for a run of passwords as zelmar -n makes them. Run with
//   build/bench/tools/bench/engine-every-class-bench
#include <benchmark/benchmark.h>

#include <cstdint>

#include "generate.h"
#include "system_random.h"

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

void passwords(benchmark::State& state, bool everyClass) {
    GenerationRequest request = defaultRequest<char16_t>();
    for (std::size_t order = 0; order < kClassCount; ++order) {
        request.checkedClasses[order] = isFixedClass(order);
    }
    request.lengthValues = {16, 16};
    request.everyClass = everyClass;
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

BENCHMARK_CAPTURE(passwords, switchOff, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(passwords, everyClass, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelmar::bench

BENCHMARK_MAIN();

// The engine's batch of a million passwords against the floor loop (see floor_batch.h). Run from
// scripts/bench.sh, which also times pwgen on the same amount of output.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "batch_workload.h"
#include "floor_batch.h"

namespace zelmar::bench {
namespace {

template <class Unit>
void engineBatch(benchmark::State& state) {
    MT19937 random(kSeed);
    for (auto _ : state) {
        if (!runEngineBatch<Unit>(kBatchPasswords, random)) {
            state.SkipWithError("the engine reported a failure");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatchPasswords);
}

void floorBatch(benchmark::State& state) {
    MT19937 random(kSeed);
    std::string bytes;
    for (auto _ : state) {
        floorBatchBytes(kBatchPasswords, random, bytes);
        if (!writeWhole(bytes)) {
            state.SkipWithError("could not write the file");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatchPasswords);
}

BENCHMARK(engineBatch<char16_t>)
    ->Name("EngineBatch/wide")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(engineBatch<char>)
    ->Name("EngineBatch/byte")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(floorBatch)->Name("FloorBatch")->Unit(benchmark::kMillisecond)->UseRealTime();

// The comparison means something only if both write the same file from the same draws.
template <class Unit>
bool sameBytesAsFloor(std::int32_t passwords) {
    MT19937 engineRandom(kSeed);
    MT19937 floorRandom = engineRandom;
    std::string floor;
    floorBatchBytes(passwords, floorRandom, floor);
    return runEngineBatch<Unit>(passwords, engineRandom) && readOutputFile() == floor &&
           engineRandom.draw() == floorRandom.draw();
}

}  // namespace
}  // namespace zelmar::bench

int main(int argc, char** argv) {
    zelmar::bench::ScratchDirectory scratch;
    if (!scratch.ok()) {
        std::fprintf(stderr, "engine-batch-bench: cannot make a scratch directory\n");
        return 1;
    }
    if (!zelmar::bench::sameBytesAsFloor<char16_t>(20'000) ||
        !zelmar::bench::sameBytesAsFloor<char>(20'000)) {
        std::fprintf(stderr, "engine-batch-bench: engine and floor write different files\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

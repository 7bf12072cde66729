// The engine's batch of a million passwords, from MT19937 and from the system's generator (with the
// program's block size and others), against the floor loop (see floor_batch.h); and the window's
// single-password commands from the system's generator. Run from
// scripts/bench.sh, which also times pwgen on the same amount of output.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "batch_workload.h"
#include "floor_batch.h"
#include "system_random.h"

namespace zelmar::bench {
namespace {

template <class Unit, class Random>
void engineBatch(benchmark::State& state, Random& random, PassesOn passesOn = PassesOn::Caller) {
    for (auto _ : state) {
        if (!runEngineBatch<Unit>(kBatchPasswords, random, passesOn)) {
            state.SkipWithError("the engine reported a failure");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatchPasswords);
}

template <class Unit>
void mt19937Batch(benchmark::State& state) {
    MT19937 random(kSeed);
    engineBatch<Unit>(state, random);
}

// As the window runs it: on a worker thread, watched at the progress window's pace.
void mt19937WatchedBatch(benchmark::State& state) {
    MT19937 random(kSeed);
    engineBatch<char16_t>(state, random, PassesOn::WatchedWorker);
}

template <class Unit, std::size_t BlockBytes = kRandomBlockBytes>
void systemBatch(benchmark::State& state) {
    BlockRandom<SystemBlockFiller, BlockBytes> random;
    engineBatch<Unit>(state, random);
}

// The window's commands: one password each for the output field, from the one source that the
// window keeps for its session. Each command drops the draws it left, so each fills a block.
constexpr int kSingleCommands = 10'000;

void systemSingleCommands(benchmark::State& state) {
    SystemRandom random;
    BasicGenerationRequest<char16_t> request = batchRequest<char16_t>(1);
    request.batchEnabled = false;
    CountingHost<char16_t> host;
    bool ended = false;
    for (auto _ : state) {
        for (int i = 0; i < kSingleCommands; ++i) {
            ended |= generate(request, random, host, host).has_value();
        }
    }
    if (ended || host.otherEvents != state.iterations() * kSingleCommands || random.failed()) {
        state.SkipWithError("a command made no password");
    }
    state.SetItemsProcessed(state.iterations() * kSingleCommands);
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

BENCHMARK(mt19937Batch<char16_t>)
    ->Name("EngineBatch/wide")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(mt19937WatchedBatch)
    ->Name("EngineBatch/wide/watched")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(mt19937Batch<char>)
    ->Name("EngineBatch/byte")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(systemBatch<char16_t>)
    ->Name("SystemBatch/wide")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(systemBatch<char>)
    ->Name("SystemBatch/byte")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(floorBatch)->Name("FloorBatch")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(systemSingleCommands)
    ->Name("SystemCommands/single")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The block size of the system source: one system call per block against a block that stays in
// the cache.
BENCHMARK(systemBatch<char16_t, 1024>)
    ->Name("SystemBlock/1KiB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(systemBatch<char16_t, 4 * 1024>)
    ->Name("SystemBlock/4KiB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(systemBatch<char16_t, 16 * 1024>)
    ->Name("SystemBlock/16KiB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(systemBatch<char16_t, 64 * 1024>)
    ->Name("SystemBlock/64KiB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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

// Passwords under a site's rule: a batch of a million under a typical Japanese site's rule against
// the same 69 characters without one (the random method, lengths 8 to 16 both), from MT19937 and
// from the system's generator; the entropy of the heaviest rule (length 99, four clauses,
// max-consecutive and max-sequential), which the window's strength row recomputes at every
// change; and a single command under it, which plans its counting afresh. Run with
//   build/bench/tools/bench/engine-rule-bench
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <variant>

#include "batch_workload.h"
#include "entropy.h"
#include "system_random.h"

namespace zelmar::bench {
namespace {

// The hyphen comes first between the brackets so that it stands for itself there and not for a
// range of characters.
constexpr char16_t kTypicalRule[] =
    u"minlength: 8; maxlength: 16; required: lower, upper; required: digit; "
    u"allowed: [-#+./:_]; max-consecutive: 2";
// The same seven symbols as in the rule's brackets, so both sides draw from 26 + 26 + 10 + 7 = 69
// characters. A change to one needs the same change to the other.
constexpr char16_t kSymbols[] = u"-#+./:_";

SiteRule ruleOf(std::u16string_view text) {
    // A text that does not parse gives a default SiteRule and raises no error, so a benchmark
    // whose rule has a slip in it still runs.
    const SiteRuleOutcome outcome = parseSiteRule(text);
    return std::holds_alternative<SiteRule>(outcome) ? std::get<SiteRule>(outcome) : SiteRule{};
}

// The two variants share their lengths and batch settings. The rule variant returns before the
// class selection below, leaving the classes as defaultRequest set them.
GenerationRequest typicalRequest(bool underRule) {
    GenerationRequest request = defaultRequest<char16_t>();
    request.lengthValues = {8, 16};
    request.batchEnabled = true;
    request.batchCount = kBatchPasswords;
    if (underRule) {
        request.rule = ruleOf(kTypicalRule);
        return request;
    }
    for (const char* key : {"HalEngSma", "HalEngBig", "HalNum", "HalSig"}) {
        request.checkedClasses[classIndexOfKey(key)] = true;
    }
    request.classCharacters[classIndexOfKey("HalSig")] = kSymbols;
    return request;
}

template <class Random>
void batch(benchmark::State& state, const GenerationRequest& request, Random& random) {
    // The engine writes its file to the current directory, so the scratch directory has to outlive
    // the loop.
    ScratchDirectory directory;
    if (!directory.ok()) {
        state.SkipWithError("no scratch directory");
        return;
    }
    // One host serves all iterations, so a single unexpected event at any point makes otherEvents
    // nonzero and stops the run.
    CountingHost<char16_t> host;
    for (auto _ : state) {
        if (generate(request, random, host, host).has_value() || host.otherEvents != 0) {
            state.SkipWithError("the engine reported a failure");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatchPasswords);
}

void mt19937Batch(benchmark::State& state, bool underRule) {
    // The library may call this function several times while it settles the iteration count.
    // Seeding here starts each call from the same draws, which then run on from one iteration to
    // the next.
    MT19937 random(kSeed);
    batch(state, typicalRequest(underRule), random);
}

void systemBatch(benchmark::State& state, bool underRule) {
    BlockRandom<SystemBlockFiller> random;
    batch(state, typicalRequest(underRule), random);
}

// Without UseRealTime, the rate goes by the calling thread's CPU time, so time spent waiting for
// the disk does not count.
BENCHMARK_CAPTURE(mt19937Batch, rule, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mt19937Batch, sameCharactersWithoutRule, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(systemBatch, rule, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(systemBatch, sameCharactersWithoutRule, false)->Unit(benchmark::kMillisecond);

// The fixed text already ends in a semicolon and a space, so bounds starts directly with its first
// clause.
GenerationRequest heaviestRequest(std::u16string bounds, std::array<std::int32_t, 2> lengths) {
    GenerationRequest request = defaultRequest<char16_t>();
    request.rule =
        ruleOf(u"required: upper; required: lower; required: digit; required: special; " + bounds);
    request.lengthValues = lengths;
    return request;
}

void entropy(benchmark::State& state, const GenerationRequest& request) {
    for (auto _ : state) {
        const std::optional<double> bits = entropyBits(request);
        // Nothing reads the result, so without this the compiler could drop the calculation being
        // timed.
        benchmark::DoNotOptimize(bits);
    }
}

// The request is built when the benchmark function is called, ahead of its timed loop, so parsing
// the rule is not measured.
BENCHMARK_CAPTURE(entropy, heaviest99,
                  heaviestRequest(u"max-consecutive: 2; max-sequential: 3", {99, 99}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(entropy, heaviest1To99,
                  heaviestRequest(u"max-consecutive: 2; max-sequential: 3", {1, 99}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(entropy, heaviestBounds4And5,
                  heaviestRequest(u"max-consecutive: 4; max-sequential: 5", {99, 99}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(entropy, heaviestBounds10And10,
                  heaviestRequest(u"max-consecutive: 10; max-sequential: 10", {99, 99}))
    ->Unit(benchmark::kMicrosecond);
// With 99 characters, max-consecutive 98 rules out only a password that repeats one character
// throughout.
BENCHMARK_CAPTURE(entropy, heaviestBounds98And25,
                  heaviestRequest(u"max-consecutive: 98; max-sequential: 25", {99, 99}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(entropy, typical, typicalRequest(true))->Unit(benchmark::kMicrosecond);

// A command for the output field: its plan, then one password.
void singleCommand(benchmark::State& state, GenerationRequest request) {
    // The request is taken by value so that this can be cleared. typicalRequest turns the batch
    // on, and without this line each iteration would write a million passwords to a file.
    request.batchEnabled = false;
    MT19937 random(kSeed);
    CountingHost<char16_t> host;
    for (auto _ : state) {
        // Each shown password counts in otherEvents, so that count is not tested here as it is for
        // batches.
        if (generate(request, random, host, host).has_value()) {
            state.SkipWithError("the engine reported a refusal");
            break;
        }
    }
}

BENCHMARK_CAPTURE(singleCommand, heaviest99,
                  heaviestRequest(u"max-consecutive: 2; max-sequential: 3", {99, 99}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(singleCommand, typical, typicalRequest(true))->Unit(benchmark::kMicrosecond);
// Digits with neither repeats nor runs: drawn by the full counting.
BENCHMARK_CAPTURE(singleCommand, digitsByCounting,
                  [] {
                      GenerationRequest request = defaultRequest<char16_t>();
                      request.rule =
                          ruleOf(u"allowed: digit; max-consecutive: 1; max-sequential: 1");
                      request.lengthValues = {16, 16};
                      return request;
                  }())
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelmar::bench

BENCHMARK_MAIN();

// The measured workload: a random-method batch of 16-character passwords from HalEngSma,
// HalEngBig and HalNum (frequencies 3), written to Zelmarquintos.txt in the current directory.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <string>

#include "generate.h"
#include "generation.h"
#include "mt19937.h"

namespace zelmar::bench {

inline constexpr std::int32_t kBatchPasswords = 1'000'000;
inline constexpr std::int32_t kPasswordLength = 16;
inline constexpr std::uint32_t kSeed = 20260101;

template <class Unit>
BasicGenerationRequest<Unit> batchRequest(std::int32_t passwords);

// Where the batch's passes run: on the calling thread, or as the window runs them, on a worker
// thread while the calling thread reads their count five times a second.
enum class PassesOn { Caller, WatchedWorker };

// Counts what the engine reports; a batch that works only hands the file over.
template <class Unit>
struct CountingHost final : BasicGenerationHost<Unit>, BatchOutput {
    using View = typename BasicGenerationHost<Unit>::View;
    PassesOn passesOn = PassesOn::Caller;
    int otherEvents = 0;
    int handOvers = 0;
    std::int32_t lastCount = 0;  // the count last read while the passes ran on the worker
    void notify(const Outcome&) override { ++otherEvents; }
    void setLengthFieldText(LengthField, View) override { ++otherEvents; }
    void showPassword(View) override { ++otherEvents; }
    void openOutputFile() override { ++handOvers; }
    void runBatch(BatchJob& job) override {
        if (passesOn == PassesOn::Caller) {
            job.run();
            return;
        }
        std::future<void> passes = std::async(std::launch::async, [&job] { job.run(); });
        while (passes.wait_for(std::chrono::milliseconds{200}) != std::future_status::ready) {
            lastCount = job.written();
        }
        lastCount = job.written();
    }
};

// Runs the whole generate command; false if the engine reported anything but the hand-over.
template <class Unit, RandomSource Random>
bool runEngineBatch(std::int32_t passwords, Random& random, PassesOn passesOn = PassesOn::Caller) {
    const BasicGenerationRequest<Unit> request = batchRequest<Unit>(passwords);
    CountingHost<Unit> host;
    host.passesOn = passesOn;
    const bool ended = generate(request, random, host, host).has_value();
    return !ended && host.otherEvents == 0 && host.handOvers == 1 &&
           (passesOn == PassesOn::Caller || host.lastCount == passwords);
}

// A fresh directory to write in, made the current one for the life of the object.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    bool ok() const { return ok_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
    bool ok_ = false;
};

std::string readOutputFile();

}  // namespace zelmar::bench

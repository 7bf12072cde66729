// The measured workload: a random-method batch of 16-character passwords from HalEngSma,
// HalEngBig and HalNum (frequencies 3), written to Zelmarquintos.txt in the current directory.
#pragma once

#include <cstdint>
#include <filesystem>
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

// Counts what the engine reports; a batch that works only hands the file over.
template <class Unit>
struct CountingHost final : BasicGenerationHost<Unit>, BatchOutput {
    using View = typename BasicGenerationHost<Unit>::View;
    int otherEvents = 0;
    int handOvers = 0;
    void showWarning(View, View) override { ++otherEvents; }
    void setLengthFieldText(LengthField, View) override { ++otherEvents; }
    void showPassword(View) override { ++otherEvents; }
    void openOutputFile() override { ++handOvers; }
};

// Runs the whole generate command; false if the engine reported anything but the hand-over.
template <class Unit, RandomSource Random>
bool runEngineBatch(std::int32_t passwords, Random& random) {
    const BasicGenerationRequest<Unit> request = batchRequest<Unit>(passwords);
    CountingHost<Unit> host;
    generate(request, random, host, host);
    return host.otherEvents == 0 && host.handOvers == 1;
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

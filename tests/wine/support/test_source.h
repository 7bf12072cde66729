// The random source of the program's test build (ZelmarquintosTestSource.exe), chosen by the
// environment variable ZELMAR_TEST_SOURCE as the main window opens:
//   mt19937:<seed>  an MT19937 seeded with <seed> (unsigned 32-bit), so that a test can compare
//                   the window's passwords with the engine's (engine-transcript) for the same
//                   requests and seed
//   fail:<k>        the system's generator, whose fill number k (0 = the first) fails
//   unset or empty  the system's generator, as in the shipped program
// Anything else ends the program at once with exit code 3, so that a mistyped test fails.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "block_random.h"
#include "mt19937.h"
#include "system_random.h"

namespace zelmar::test {

// The system's filler, failing its fill number failing (counted from 0 over the whole run).
struct FailingSystemFiller {
    std::uint64_t failing = UINT64_MAX;
    std::uint64_t fills = 0;

    bool operator()(std::span<std::uint32_t> block) {
        return fills++ != failing && SystemBlockFiller{}(block);
    }
};

class TestSource {
public:
    TestSource() : TestSource(fromEnvironment()) {}

    std::uint32_t draw() { return fixed_ ? fixed_->draw() : system_.draw(); }
    bool failed() const { return !fixed_ && system_.failed(); }
    void clearFailure() { system_.clearFailure(); }
    void dropUnusedDraws() { system_.dropUnusedDraws(); }

private:
    struct Choice {
        std::optional<std::uint32_t> seed;
        FailingSystemFiller filler;
    };
    static Choice fromEnvironment();
    explicit TestSource(const Choice& choice) : system_(choice.filler) {
        if (choice.seed) {
            fixed_.emplace(*choice.seed);
        }
    }

    std::optional<MT19937> fixed_;
    BlockRandom<FailingSystemFiller> system_;
};

}  // namespace zelmar::test

// The operating system's cryptographic generator, read in blocks: the program's random source.
#pragma once

#include <cstdint>
#include <span>

#include "block_random.h"

namespace zelmar {

// One block from the system: BCryptGenRandom (the system-preferred generator) on Windows,
// getrandom on Linux. False when the system gave less than the whole block.
struct SystemBlockFiller {
    bool operator()(std::span<std::uint32_t> block) const;
};

using SystemRandom = BlockRandom<SystemBlockFiller>;

}  // namespace zelmar

// The operating system's cryptographic generator, read in blocks: the program's random source.
#pragma once

#include <cstdint>
#include <span>

#include "block_random.h"

#if !defined(_WIN32)
#include <sys/types.h>
#endif

namespace zelmar {

// One block from the system: BCryptGenRandom (the system-preferred generator) on Windows,
// getrandom on Linux. False when the system gave less than the whole block.
struct SystemBlockFiller {
    bool operator()(std::span<std::uint32_t> block) const;
};

using SystemRandom = BlockRandom<SystemBlockFiller>;

#if !defined(_WIN32)
namespace detail {
// The Linux filler's loop over getrandom or a stand-in of its signature, so that tests can give
// it the answers that the system gives seldom.
using RandomRead = ssize_t (*)(void* buffer, std::size_t length, unsigned int flags);
bool fillByReading(std::span<std::byte> bytes, RandomRead read);
}  // namespace detail
#endif

}  // namespace zelmar

// Draws handed out word by word from blocks that a filler writes whole, so that a source behind
// a system call costs one call per block, not per draw.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "secure_wipe.h"

namespace zelmar {

// Writes the whole block; false when it could not, and then the block's words are worthless.
template <class F>
concept BlockFiller = requires(F& filler, std::span<std::uint32_t> block) {
    { filler(block) } -> std::same_as<bool>;
};

// Measured with the batch benchmark (see README): smaller blocks pay the system call more often,
// larger ones gain nothing and cost more at every command, which fills one afresh.
inline constexpr std::size_t kRandomBlockBytes = 16 * 1024;

// A block's draws are wiped one by one as they are handed out, and the rest of it when a command
// ends (dropUnusedDraws), when a fill fails and when the source ends: between commands, this
// memory holds neither the draws behind the passwords made nor those of the passwords to come.
// After a failed fill the source gives zero draws and calls the filler no more until
// clearFailure().
template <BlockFiller Filler, std::size_t BlockBytes = kRandomBlockBytes>
class BlockRandom {
public:
    static constexpr std::size_t kBlockWords = BlockBytes / sizeof(std::uint32_t);
    static_assert(kBlockWords > 0 && BlockBytes % sizeof(std::uint32_t) == 0);

    BlockRandom() = default;
    explicit BlockRandom(Filler filler) : filler_(std::move(filler)) {}
    BlockRandom(const BlockRandom&) = delete;
    BlockRandom& operator=(const BlockRandom&) = delete;
    ~BlockRandom() { dropUnusedDraws(); }

    std::uint32_t draw() {
        if (next_ == kBlockWords) [[unlikely]] {
            refill();
        }
        const std::uint32_t word = block_[next_];
        block_[next_++] = 0;
        return word;
    }

    // The next draw fills a fresh block. The whole block is wiped, not only its unused words, so
    // that the zeros stored by draw() need not survive the optimizer as the object's last stores.
    void dropUnusedDraws() {
        wipeSecurely(std::as_writable_bytes(std::span(block_)));
        next_ = kBlockWords;
    }

    bool failed() const { return failed_; }

    // The next draw fills a fresh block; the zero words left by a failure are never handed out.
    void clearFailure() {
        if (failed_) {
            failed_ = false;
            next_ = kBlockWords;
        }
    }

    const Filler& filler() const { return filler_; }

private:
    // Every word of the block is zero here: each was wiped as it was handed out or dropped.
    void refill() {
        if (!failed_ && !filler_(std::span(block_))) {
            failed_ = true;
            // A fill cut short may have written part of the block.
            wipeSecurely(std::as_writable_bytes(std::span(block_)));
        }
        next_ = 0;
    }

    std::array<std::uint32_t, kBlockWords> block_{};
    std::size_t next_ = kBlockWords;
    bool failed_ = false;
    Filler filler_{};
};

}  // namespace zelmar

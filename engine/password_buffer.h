// The fixed password buffer of one command: 1000 units, all zero before each password; a
// password is the buffer's text up to its first zero unit. Wiped when the command ends.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "secure_wipe.h"

namespace zelmar {

inline constexpr std::size_t kPasswordBufferSize = 1000;

template <class Unit>
struct PasswordBuffer {
    std::array<Unit, kPasswordBufferSize> units{};
    std::size_t written = 0;  // units[written..] are all zero

    PasswordBuffer() = default;
    PasswordBuffer(const PasswordBuffer&) = delete;
    PasswordBuffer& operator=(const PasswordBuffer&) = delete;
    ~PasswordBuffer() { wipeSecurely(std::as_writable_bytes(std::span(units).first(written))); }

    // The next password writes every unit of [0, kept) itself, so only what the previous one
    // wrote beyond that needs clearing.
    void clearBeyond(std::size_t kept) {
        if (written > kept) {
            std::fill(units.begin() + kept, units.begin() + written, Unit{});
        }
        written = kept;
    }

    // The text up to the first zero unit, after writes to units[0..extent); the search is
    // skipped when the writer knows that none of them is zero.
    std::basic_string_view<Unit> text(std::size_t extent, bool mayHoldZero) {
        written = std::max(written, extent);
        if (!mayHoldZero) {
            return {units.data(), extent};
        }
        const auto end = std::find(units.begin(), units.begin() + extent, Unit{});
        return {units.data(), static_cast<std::size_t>(end - units.begin())};
    }
};

}  // namespace zelmar

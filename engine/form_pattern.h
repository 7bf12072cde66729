// The form pattern: the length correction before a random-method command and the overlay of the
// fixed characters on every password. Neither takes a draw.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "decimal_text.h"
#include "generation.h"
#include "password_buffer.h"

namespace zelmar {

inline constexpr char kFormWildcard = '*';

// The length that a form pattern gives both length values of a random-method command.
template <class Unit>
constexpr std::int32_t formLength(std::basic_string_view<Unit> pattern) {
    return static_cast<std::int32_t>(std::min<std::size_t>(
        pattern.size(), static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())));
}

// Both length values become the pattern's length, with the notice FormLengthCorrected before
// the fields change, unless both already equal it.
template <class Unit>
void correctLengthsForForm(std::basic_string_view<Unit> pattern,
                           std::array<std::int32_t, 2>& lengths, BasicGenerationHost<Unit>& host) {
    const std::int32_t length = formLength(pattern);
    if (lengths[0] == length && lengths[1] == length) {
        return;
    }
    host.notify(outcomeOf(OutcomeKind::FormLengthCorrected, 0, static_cast<std::size_t>(length)));
    lengths = {length, length};
    const auto text = decimalText<Unit>(static_cast<std::uint64_t>(length));
    host.setLengthFieldText(LengthField::First, text);
    host.setLengthFieldText(LengthField::Second, text);
}

// How far the overlay reaches: the last buffer unit stays zero so the password always ends
// inside the buffer.
template <class Unit>
constexpr std::size_t formExtent(std::basic_string_view<Unit> pattern) {
    return std::min(pattern.size(), kPasswordBufferSize - 1);
}

// Copies every pattern unit but the wildcard over the buffer; returns how far it wrote.
template <class Unit>
std::size_t overlayForm(std::basic_string_view<Unit> pattern, PasswordBuffer<Unit>& buffer) {
    const std::size_t extent = formExtent(pattern);
    for (std::size_t i = 0; i < extent; ++i) {
        if (pattern[i] != static_cast<Unit>(kFormWildcard)) {
            buffer.units[i] = pattern[i];
        }
    }
    return extent;
}

}  // namespace zelmar

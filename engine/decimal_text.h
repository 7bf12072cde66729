// Decimal digits of a count, as text of either unit (no sign, no leading zeros).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace zelmar {

template <class Unit>
std::basic_string<Unit> decimalText(std::uint64_t value) {
    std::basic_string<Unit> text;
    do {
        text.push_back(static_cast<Unit>('0' + value % 10));
        value /= 10;
    } while (value != 0);
    std::reverse(text.begin(), text.end());
    return text;
}

}  // namespace zelmar

// The rearrange method's permutation into buffers the caller keeps, so that a batch allocates
// once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mt19937.h"

namespace zelmar {

// One draw per pool unit, each taking the unit at draw mod (units left) out of what remains.
template <class Unit>
void rearrangeInto(std::basic_string_view<Unit> pool, MT19937& random,
                   std::basic_string<Unit>& remaining, std::basic_string<Unit>& password) {
    remaining.assign(pool);
    password.clear();
    while (!remaining.empty()) {
        const auto left = static_cast<std::uint32_t>(remaining.size());
        const std::size_t place = random.draw() % left;
        password.push_back(remaining[place]);
        remaining.erase(place, 1);
    }
}

}  // namespace zelmar

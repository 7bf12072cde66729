// The exact Shannon entropy of the password that one generate command makes.
#pragma once

#include <optional>

#include "generation.h"

namespace zelmar {

// In bits, over the strings the command can show (a single password: the batch fields play no
// part), after the same form correction and length clamp as generation (or under a rule, its
// exact count of passwords at each length), without any host. The bias of the remainder (below
// 10^-6 bits) is ignored. nullopt when the command makes no password: refusalOf refuses it.
template <class Unit>
std::optional<double> entropyBits(const BasicGenerationRequest<Unit>& request);

}  // namespace zelmar

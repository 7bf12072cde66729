// Whether a generate command of a request would be refused, and why, without a draw, a host or
// a message: the one answer that the command itself, the entropy, the window's strength row and
// zelmar all ask.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "generation.h"
#include "outcome.h"
#include "random_odds.h"

namespace zelmar {

// Whether every password of the request is empty whatever the draws (never under a rule): no
// checked class has characters (Free's are the free text), and a random-method form puts no
// fixed character before its first wildcard. The engine makes that empty password; the front ends
// refuse the command.
template <class Unit>
bool nothingToDraw(const BasicGenerationRequest<Unit>& request);

// The most units a checked Free may hold (bytes on the byte-text path).
inline constexpr std::size_t kFreeTextLimit = 50;

// A free text that a checked Free could not hold.
template <class Unit>
std::optional<Outcome> freeTextRefusal(std::basic_string_view<Unit> freeText);

// The request's free text alone, when Free is checked: the first thing refusalOf looks at.
template <class Unit>
std::optional<Outcome> freeTextRefusal(const BasicGenerationRequest<Unit>& request);

// Under a site's rule, the rule's alone (ruleRefusal); otherwise the free text when Free is
// checked, then the every-class switch of the random method, after the form's correction and
// the length clamp.
template <class Unit>
std::optional<Outcome> refusalOf(const BasicGenerationRequest<Unit>& request);

// The same from the odds of the request's random-method plan, taken with its switch, for a
// caller that needs them anyway.
template <class Unit>
std::optional<Outcome> refusalOf(const BasicGenerationRequest<Unit>& request,
                                 const RandomOdds& odds);

}  // namespace zelmar

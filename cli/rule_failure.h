// zelmar's words for a site's rule: the parser's refusal with its place and what the place
// expected, and the warning for the characters that custom sets held and that were left out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "failure.h"
#include "site_rule.h"

namespace zelmar::cli {

// The rule of text, or its refusal; where names the rule's source in the messages ("--rules").
std::optional<Failure> readRule(std::u16string_view text, const std::string& where, SiteRule& rule);

Failure ruleRefusalFailure(const RuleRefusal& refused, std::u16string_view text,
                           const std::string& where);

// nullopt when nothing was left out.
std::optional<Failure> leftOutWarning(const SiteRule& rule, const std::string& where);

}  // namespace zelmar::cli

// A site's rule as the settings file keeps it in [Character] Rule: the password-rules text in
// ASCII, so that every code page holds it the same.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "site_rule.h"

namespace zelmar {

// The stored text read as every rule is read. A character outside ASCII printable is refused
// wherever it stands, in a custom set too (where the language itself would leave it out): the
// program never writes one, so it was put there by other hands.
SiteRuleOutcome parseStoredRule(std::string_view bytes);

// The rule text as the file keeps it: a text that parses, without the characters outside ASCII
// printable that its custom sets held and that the rule leaves out anyway; nullopt for a text
// that is refused. The text is the rule field's, at most 1,000 characters.
std::optional<std::string> storedRuleText(std::u16string_view text);

}  // namespace zelmar

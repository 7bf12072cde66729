#include "stored_rule.h"

#include <variant>

#include "stored_text.h"

namespace zelmar {
namespace {

constexpr bool isAsciiPrintable(char16_t unit) {
    return unit >= 0x20 && unit <= 0x7E;
}

}  // namespace

SiteRuleOutcome parseStoredRule(std::string_view bytes) {
    // Code page 932 decodes to no surrogate, so a unit is a character of the parser's count.
    const std::u16string text = decodeStoredText(bytes);
    SiteRuleOutcome outcome = parseSiteRule(text);
    if (std::holds_alternative<RuleRefusal>(outcome)) {
        return outcome;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!isAsciiPrintable(text[at])) {
            RuleRefusal refusal;
            refusal.kind = RuleRefusalKind::NotAsciiPrintable;
            refusal.position = at + 1;
            refusal.expected = RuleExpected::SetEnd;  // only a custom set lets one through
            refusal.found = text[at];
            return refusal;
        }
    }
    return outcome;
}

std::optional<std::string> storedRuleText(std::u16string_view text) {
    if (std::holds_alternative<RuleRefusal>(parseSiteRule(text))) {
        return std::nullopt;
    }
    // A text that parses holds such characters only inside custom sets, where they mean nothing.
    std::string ascii;
    for (const char16_t unit : text) {
        if (isAsciiPrintable(unit)) {
            ascii += static_cast<char>(unit);
        }
    }
    return ascii;
}

}  // namespace zelmar

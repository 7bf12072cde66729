// The site's rule as the settings file keeps it: read as every rule is, ASCII only, and written
// without the characters that its custom sets leave out.
#include "stored_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace zelmar {
namespace {

TEST(StoredRule, AnAsciiRuleReadsAsTheParserReadsIt) {
    for (const char* text : {"", "minlength: 8; maxlength: 16; required: digit; allowed: [-#+./:_]",
                             "required: lower, upper; max-consecutive: 2"}) {
        SCOPED_TRACE(text);
        const std::string bytes(text);
        EXPECT_EQ(parseStoredRule(bytes),
                  parseSiteRule(std::u16string(bytes.begin(), bytes.end())));
    }
}

// Outside a custom set the parser's own refusal stands; inside one, where the language would
// leave the character out, the file's rule of ASCII refuses it at its place.
TEST(StoredRule, ACharacterOutsideAsciiPrintableIsRefusedWhereverItStands) {
    const struct {
        const char* bytes;
        RuleRefusalKind kind;
        std::size_t position;
        char32_t found;
    } cases[] = {
        {"minlength: 8\x81\x47 maxlength: 9", RuleRefusalKind::FullWidthCharacter, 13, U'；'},
        {"allowed: [ab\x81\x98]", RuleRefusalKind::NotAsciiPrintable, 13, U'§'},
        {"allowed: digit, [\t]", RuleRefusalKind::NotAsciiPrintable, 18, U'\t'},
        {"allowed: lower, [\xb1]; minlength: 4", RuleRefusalKind::NotAsciiPrintable, 18, U'ｱ'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const SiteRuleOutcome outcome = parseStoredRule(c.bytes);
        ASSERT_TRUE(std::holds_alternative<RuleRefusal>(outcome));
        const RuleRefusal& refusal = std::get<RuleRefusal>(outcome);
        EXPECT_EQ(refusal.kind, c.kind);
        EXPECT_EQ(refusal.position, c.position);
        EXPECT_EQ(refusal.found, c.found);
    }
}

TEST(StoredRule, TheStoredTextLeavesOutWhatTheRuleLeavesOut) {
    const struct {
        std::u16string text;
        std::string stored;
    } cases[] = {
        {u"minlength: 8; required: digit", "minlength: 8; required: digit"},
        {u"allowed: [-§äöüß#]; required: [’£]]", "allowed: [-#]; required: []]"},
        {u"allowed: upper, [§]", "allowed: upper, []"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> stored = storedRuleText(c.text);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, c.stored);
        // The same rule, now with nothing left out.
        SiteRule rule = std::get<SiteRule>(parseSiteRule(c.text));
        rule.leftOut.clear();
        EXPECT_EQ(parseStoredRule(*stored), SiteRuleOutcome(rule));
    }
    EXPECT_EQ(storedRuleText(u"minlenght: 8"), std::nullopt);
    EXPECT_EQ(storedRuleText(u"minlength: 8；"), std::nullopt);
}

}  // namespace
}  // namespace zelmar

// What the rule tests share: reaching the rule dialog, its radio buttons, the texts it should
// show, and whether a password meets a rule.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "driver.h"
#include "option_steps.h"
#include "resource_ids.h"
#include "rule_choices.h"
#include "rule_texts.h"
#include "site_rule.h"

namespace zelmar::test {

// Gives the rule tests a sample rule, the way to the dialog and its radio buttons, and the values
// to expect there. A test types a rule text into the dialog and passes the same text to parsed or
// refusalOf; what it derives from the result goes to expectChoices and expectSummary, which read
// the controls back. meetsRule works without the dialog: it measures a password against a parsed
// rule with its own loops and returns the result for the caller to assert.
inline constexpr char16_t kBankRule[] =
    u"minlength: 8; maxlength: 16; required: digit; required: lower, upper; "
    u"allowed: [-#+./:_]; max-consecutive: 2";

inline constexpr char16_t kNotAllShown[] = u"選択肢では表せない指定があります";

inline HWND openRuleDialog(HWND mainWindow) {
    return openOwned(mainWindow, IDC_RULE_BUTTON);
}

// Relies on the button ids running without gaps, three to a class, in the order of RuleClassUse:
// class 2 with use value 1 is the first id plus 2 * 3 + 1 = 7.
inline int useButton(std::size_t ruleClass, RuleClassUse use) {
    return IDC_RULE_LOWER_NOT_USED + static_cast<int>(ruleClass * 3 + static_cast<int>(use));
}

// A refused text fails the test but doesn't stop it: the default SiteRule is returned, so later
// comparisons run against that.
inline SiteRule parsed(std::u16string_view text) {
    const SiteRuleOutcome outcome = parseSiteRule(text);
    EXPECT_TRUE(std::holds_alternative<SiteRule>(outcome)) << driver::toUtf8(text);
    return std::holds_alternative<SiteRule>(outcome) ? std::get<SiteRule>(outcome) : SiteRule();
}

// The reverse of parsed: here a text that parses is the failure.
inline RuleRefusal refusalOf(std::u16string_view text) {
    const SiteRuleOutcome outcome = parseSiteRule(text);
    EXPECT_TRUE(std::holds_alternative<RuleRefusal>(outcome)) << driver::toUtf8(text);
    return std::holds_alternative<RuleRefusal>(outcome) ? std::get<RuleRefusal>(outcome)
                                                        : RuleRefusal();
}

// The choices as the dialog shows them.
inline void expectChoices(HWND dialog, const RuleChoices& choices) {
    // An absent bound expects an empty field, while a length of 0 expects the text "0".
    const auto number = [](std::optional<std::int32_t> value) {
        return value ? driver::fromUtf8(std::to_string(*value)) : std::u16string();
    };
    EXPECT_EQ(driver::text(dialog, IDC_RULE_MIN_LENGTH), number(choices.minLength));
    EXPECT_EQ(driver::text(dialog, IDC_RULE_MAX_LENGTH), number(choices.maxLength));
    for (std::size_t ruleClass = 0; ruleClass < kRuleClassCount; ++ruleClass) {
        for (const RuleClassUse use :
             {RuleClassUse::NotUsed, RuleClassUse::MayUse, RuleClassUse::MustUse}) {
            // Checking the unchosen buttons too catches a group with two buttons checked.
            EXPECT_EQ(driver::isChecked(dialog, useButton(ruleClass, use)),
                      choices.uses[ruleClass] == use)
                << "class " << ruleClass << " use " << static_cast<int>(use);
        }
    }
    EXPECT_EQ(driver::isChecked(dialog, IDC_RULE_LETTERS_TOGETHER), choices.lettersTogether);
    EXPECT_EQ(driver::toUtf8(driver::text(dialog, IDC_RULE_SYMBOLS)),
              driver::toUtf8(choices.symbols));
    EXPECT_EQ(driver::text(dialog, IDC_RULE_MAX_CONSECUTIVE), number(choices.maxConsecutive));
    EXPECT_EQ(driver::text(dialog, IDC_RULE_MAX_SEQUENTIAL), number(choices.maxSequential));
}

inline void expectSummary(HWND dialog, std::u16string_view expected) {
    EXPECT_EQ(driver::toUtf8(driver::text(dialog, IDC_RULE_SUMMARY)), driver::toUtf8(expected));
}

// The password meets the rule: its length, its characters, every clause and both run bounds.
inline ::testing::AssertionResult meetsRule(std::u16string_view password, const SiteRule& rule) {
    const auto fails = [&](const char* why) {
        return ::testing::AssertionFailure() << driver::toUtf8(password) << ": " << why;
    };
    const auto length = static_cast<std::int32_t>(password.size());
    if (length < rule.minLength || length > rule.maxLength) {
        return fails("length");
    }
    for (const char16_t c : password) {
        // The range test comes first, so only ASCII values reach the set.
        if (c >= 128 || !rule.characters.test(c)) {
            return fails("a character the rule does not allow");
        }
    }
    for (const AsciiSet& clause : rule.clauses) {
        // One character may satisfy several clauses; an empty password fails any clause.
        if (std::none_of(password.begin(), password.end(),
                         [&](char16_t c) { return c < 128 && clause.test(c); })) {
            return fails("a clause not met");
        }
    }
    const auto isRunCharacter = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    };
    const auto sameRange = [](char16_t a, char16_t b) {
        // Tells the ranges apart only after isRunCharacter has passed both characters: ':' would
        // count as a capital.
        const auto range = [](char16_t c) { return c <= u'9' ? 0 : c <= u'Z' ? 1 : 2; };
        return range(a) == range(b);
    };
    // A single character is already a run of one.
    std::int32_t identical = 1;
    std::int32_t up = 1;
    std::int32_t down = 1;
    for (std::size_t i = 1; i < password.size(); ++i) {
        const char16_t a = password[i - 1];
        const char16_t b = password[i];
        identical = a == b ? identical + 1 : 1;
        const bool run = isRunCharacter(a) && isRunCharacter(b) && sameRange(a, b);
        // For "abcb" up goes 1, 2, 3, 1 and down 1, 1, 1, 2.
        up = run && b == a + 1 ? up + 1 : 1;
        down = run && b + 1 == a ? down + 1 : 1;
        // Tested at every step because the counter restarts: with a bound of 2, "aaab" must fail
        // at the third a.
        if (rule.maxConsecutive && identical > *rule.maxConsecutive) {
            return fails("identical characters in a row");
        }
        if (rule.maxSequential && std::max(up, down) > *rule.maxSequential) {
            return fails("a run like abc");
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace zelmar::test

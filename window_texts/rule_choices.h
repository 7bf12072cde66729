// The rule dialog's choices, for a user who does not know the rule language: the length range,
// how each of 英小文字, 英大文字, 数字 and 記号 is used, the symbols, and the two run bounds. They
// are written as a rule text (which the dialog then parses like a pasted one), and a parsed rule
// is shown in them as well as they can show it, so that the text and the choices stay in step.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "site_rule.h"

namespace zelmar {

enum class RuleClassUse : std::uint8_t { NotUsed, MayUse, MustUse };
enum class RuleClass : std::uint8_t { Lower, Upper, Digit, Symbol };  // 英小文字 英大文字 数字 記号
inline constexpr std::size_t kRuleClassCount = 4;
inline constexpr std::array<RuleClass, kRuleClassCount> kRuleClasses{
    RuleClass::Lower, RuleClass::Upper, RuleClass::Digit, RuleClass::Symbol};

constexpr std::size_t ruleClassIndex(RuleClass ruleClass) {
    return static_cast<std::size_t>(ruleClass);
}

constexpr bool isLetterClass(RuleClass ruleClass) {
    return ruleClass == RuleClass::Lower || ruleClass == RuleClass::Upper;
}

struct RuleChoices {
    std::int32_t minLength = 8;
    std::int32_t maxLength = 16;
    std::array<RuleClassUse, kRuleClassCount> uses{};  // by RuleClass
    // 英大文字か英小文字: the letter classes that are used meet one requirement together, which
    // holds when either of them is MustUse (in place of each letter class's own).
    bool lettersTogether = false;
    // The symbols that may be used, when 記号 is used: ASCII symbols, in any order, repeats and
    // blanks ignored (a site's list is often written "# + - . / : _").
    std::u16string symbols;
    std::optional<std::int32_t> maxConsecutive;  // 同じ文字の連続
    std::optional<std::int32_t> maxSequential;   // "abc" "123" のような並び

    friend bool operator==(const RuleChoices&, const RuleChoices&) = default;
};

// The characters of a class as the choices mean them: 記号 is the language's special set
// without the space, which is never generated.
AsciiSet ruleClassSet(RuleClass ruleClass);

// Why no rule can hold these choices, in Japanese for the dialog to show (and then stay open):
// a length outside 1..99 or a minimum above the maximum, no class used, 記号 used with no symbol,
// a symbols character that is not an ASCII symbol (a full-width one named with the half-width
// form to type), a run bound below 1. Nothing when the choices make a rule text; parsing that
// text may still refuse a rule that no password meets (more MustUse classes than places, bounds
// that leave no password), with ruleRefusalText's words.
std::optional<std::u16string> ruleChoicesProblem(const RuleChoices& choices);

// The canonical rule text that the choices say, e.g. "minlength: 8; maxlength: 16; required:
// digit; required: lower, upper; allowed: [-#+./:_]; max-consecutive: 2". parseSiteRule reads it
// back to the rule the choices mean. Choices with a problem still give a text, which the parser
// then refuses (never a rule wider than the choices: no class used is "allowed: []").
std::u16string ruleTextOf(const RuleChoices& choices);

struct RuleChoicesOf {
    RuleChoices choices;
    bool exact = true;  // the choices say all of the rule: their text means the same passwords
};

// The rule in the choices: each class NotUsed, MayUse or MustUse; the symbols the rule allows
// (empty where it allows none); the letters' one requirement as lettersTogether. Not exact where
// the choices cannot say the rule: a class allowed only in part (shown as used), a requirement
// of some of a class's characters (shown as that class's), of characters of several classes
// (other than both letter classes), or of symbols that are not all the rule's symbols.
RuleChoicesOf ruleChoicesOf(const SiteRule& rule);

}  // namespace zelmar

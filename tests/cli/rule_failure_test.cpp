// zelmar's words for a refused rule, in both languages, with the place and what it expected;
// and the warning for the characters that custom sets lose.
#include <gtest/gtest.h>

#include <string>

#include "rule_failure.h"

namespace zelmar::cli {
namespace {

// Pairs a rule's text with the exact English and Japanese sentence that refuses it. The first test
// reads each text with readRule and compares the failure's wording in both languages. The second
// builds refusals by hand, one for each kind, and passes them to ruleRefusalFailure, so that kinds
// without a row are worded too. The last takes a rule that is accepted and checks the warning
// about characters its sets cannot use.
struct RefusedRule {
    std::u16string_view text;
    std::string english;  // after "--rules: "
    std::string japanese;
};

// The property names as the messages list them, here and below with each language's own separator.
// Both strings must stand before kRefusedRules, which copies them while it is initialized: within
// one source file that happens in order of definition.
const std::string kNames =
    "minlength, maxlength, required, allowed, max-consecutive, max-sequential";
const std::string kNamesJa =
    "minlength、maxlength、required、allowed、max-consecutive、max-sequential";

// clang-format off
const RefusedRule kRefusedRules[] = {
    {u"minlenght: 8",
     "character 1: there is no property \"minlenght\"; expected a property name (" + kNames + ")",
     "1文字目:「minlenght」という名前はありません（ここには名前（" + kNamesJa + "）が入ります）"},
    // A surrogate pair is one character.
    {u"allowed: [\U0001F600]; MinLenght: 8",
     "character 15: there is no property \"MinLenght\"; expected a property name (" + kNames + ")",
     "15文字目:「MinLenght」という名前はありません（ここには名前（" + kNamesJa + "）が入ります）"},
    {u"allowed: upper, Digits",
     "character 17: there is no set \"Digits\"; expected a set (upper, lower, digit, special, "
     "ascii-printable, unicode or [...])",
     "17文字目:「Digits」という文字の集まりはありません（ここには文字の集まり（upper、lower、digit、special、"
     "ascii-printable、unicode、[ ] で囲んだ文字）が入ります）"},
    {u"allowed: [a-z]",
     "character 12: \"-\" may stand only first in a set [...]; expected \"]\" or another character "
     "of the set",
     "12文字目: [ ] の中の「-」は先頭にだけ置けます（ここには「]」か [ ] の中のほかの文字が入ります）"},
    {u"allowed: [abc",
     "character 14: the set [...] is not closed; expected \"]\" or another character of the set",
     "14文字目: [ ] が閉じていません（ここには「]」か [ ] の中のほかの文字が入ります）"},
    {u"minlength: 8\uFF1B maxlength: 16",
     "character 13: \"\uFF1B\" is the full-width form; type the half-width \";\" (expected \";\" or "
     "the end of the rule)",
     "13文字目の「\uFF1B」は全角です。半角の「;」を入力してください（ここには「;」かルールの終わりが入ります）"},
    {u"allowed: \uFF3Babc]",
     "character 10: \"\uFF3B\" is the full-width form; type the half-width \"[\" (expected a set "
     "(upper, lower, digit, special, ascii-printable, unicode or [...]))",
     "10文字目の「\uFF3B」は全角です。半角の「[」を入力してください（ここには文字の集まり（upper、lower、"
     "digit、special、ascii-printable、unicode、[ ] で囲んだ文字）が入ります）"},
    {u"required: digit\u3001 lower",
     "character 16: \"\u3001\" (U+3001) is not an ASCII printable character; expected \",\", \";\" "
     "or the end of the rule",
     "16文字目の「\u3001」（U+3001）は半角の英字・数字・記号ではありません（ここには「,」「;」かルールの"
     "終わりが入ります）"},
    {u"minlength: 8;\tmaxlength: 9",
     "character 14: U+0009 is a character that cannot be seen or typed; expected a property name "
     "(" + kNames + ")",
     "14文字目に見えない文字または入力できない文字（U+0009）があります（ここには名前（" +
     kNamesJa + "）が入ります）"},
    {u"minlength 8",
     "character 11: expected \":\" after the property name, not \"8\"",
     "11文字目の「8」が正しくありません（ここには名前のあとの「:」が入ります）"},
    {u"minlength",
     "character 10: expected \":\" after the property name, but the rule ends",
     "10文字目でルールが終わっています（ここには名前のあとの「:」が入ります）"},
    {u"maxlength: eight",
     "character 12: expected a whole number of 1 or more, not \"e\"",
     "12文字目の「e」が正しくありません（ここには正の整数が入ります）"},
    {u"minlength: 8, maxlength: 16",
     "character 13: expected \";\" or the end of the rule, not \",\"",
     "13文字目の「,」が正しくありません（ここには「;」かルールの終わりが入ります）"},
    {u"allowed: upper,",
     "character 16: expected a set (upper, lower, digit, special, ascii-printable, unicode or "
     "[...]), but the rule ends",
     "16文字目でルールが終わっています（ここには文字の集まり（upper、lower、digit、special、"
     "ascii-printable、unicode、[ ] で囲んだ文字）が入ります）"},
    {u"max-consecutive: 0",
     "character 18: expected a whole number of 1 or more, not 0",
     "18文字目: 0 は指定できません（1 以上の整数を指定してください）"},
    {u"allowed: [ ]",
     "the rule's sets hold no character to generate (the space is never generated)",
     "ルールの文字の集まりに、生成に使える文字がありません（空白は生成に使いません）"},
    {u"allowed: lower; required: [ ]",
     "character 27: this required set holds no character to generate (the space is never "
     "generated)",
     "27文字目: この required の文字の集まりに、生成に使える文字がありません（空白は生成に使いません）"},
    {u"minlength: 17; maxlength: 16",
     "minlength 17 is above maxlength 16: no password meets the rule",
     "minlength 17 が maxlength 16 より大きいため、ルールに合うパスワードがありません"},
    {u"minlength: 100",
     "minlength 100 is above 99, the longest password there is",
     "minlength 100 が、作れるパスワードの最大の長さ 99 を超えています"},
    {u"maxlength: 2; required: upper; required: lower; required: digit",
     "the rule requires characters of 3 sets, more than the 2 places of its longest password",
     "required が 3 個あり、最も長いパスワードの 2 文字に入りきりません"},
    {u"allowed: [a]; max-consecutive: 1; minlength: 2",
     "max-consecutive and max-sequential leave no password longer than 1, below minlength 2",
     "max-consecutive と max-sequential のため、パスワードは 1 文字までしか作れず、minlength 2 に届きません"},
    {u"allowed: [ab]; required: [a]; required: [b]; max-sequential: 1",
     "max-consecutive and max-sequential leave no password of an allowed length that holds every "
     "required set",
     "max-consecutive と max-sequential のため、required をすべて満たすパスワードを作れません"},
};
// clang-format on

TEST(RuleFailure, NamesThePlaceAndWhatItExpectedInEitherLanguage) {
    // Places count from 1 in whole characters, not UTF-16 units: in "allowed: [\U0001F600];
    // MinLenght: 8" the emoji is character 11 although it takes two units, so the M is 15 and not
    // 16. When the rule ends too early the place is one past its end: "minlength" has 9 characters
    // and is refused at 10. Refusals that concern the rule as a whole, such as minlength 17 above
    // maxlength 16, name no place.
    for (const RefusedRule& c : kRefusedRules) {
        SCOPED_TRACE(c.english);
        // A new rule for each row, so that nothing read from one text can reach the next.
        SiteRule rule;
        const std::optional<Failure> failure = readRule(c.text, "--rules", rule);
        // Fatal for the whole test, not just this row: the rows after an accepted one are not
        // tried.
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->exitStatus, kExitRefused);
        // The prefix is the option name passed to readRule; the table leaves it out because it is
        // the same for every row and language.
        EXPECT_EQ(failureText(Language::English, *failure), "--rules: " + c.english);
        EXPECT_EQ(failureText(Language::Japanese, *failure), "--rules: " + c.japanese);
    }
}

// Every kind and every expected place worded, each place filled, whatever the parser gives.
TEST(RuleFailure, EveryKindIsWorded) {
    // Counts through the kinds by number, so they must run from 0 without gaps up to
    // kRuleRefusalKindCount.
    for (std::size_t kind = 0; kind < kRuleRefusalKindCount; ++kind) {
        // Many wordings have two forms, "not ..." for a wrong character and "but the rule ends"
        // when there is none.
        for (const bool atEnd : {false, true}) {
            RuleRefusal refused;
            refused.kind = static_cast<RuleRefusalKind>(kind);
            // One past the two characters of the text "ab" given below, the place where a rule
            // that ends too early is refused.
            refused.position = 3;
            refused.expected = RuleExpected::Set;
            refused.atEnd = atEnd;
            // At the end there is no character to name, hence 0. Otherwise it is the full-width
            // semicolon, which has a half-width form, so the message that asks for the half-width
            // key has one to show.
            refused.found = atEnd ? 0 : U'\uFF1B';
            // Two different numbers for the kinds that state a count and a limit. They need not
            // make sense together, as only the wording is examined.
            refused.count = 2;
            refused.limit = 4;
            const Failure failure = ruleRefusalFailure(refused, u"ab", "--rules");
            for (const Language language : {Language::English, Language::Japanese}) {
                const std::string text = failureText(language, failure);
                EXPECT_TRUE(text.starts_with("--rules: ")) << kind;
                // A brace left in the text is a place that this kind's arguments did not fill.
                EXPECT_EQ(text.find('{'), std::string::npos) << text;
            }
        }
    }
}

// Characters outside printable ASCII are refused elsewhere in a rule, but within [...] they are
// left out and only reported. The list runs over both allowed sets in order of appearance: the
// section sign stands twice in the first set and is named once, and a, b and c are not named as
// they stay in use.
TEST(RuleFailure, WarnsOfWhatCustomSetsLeaveOut) {
    SiteRule rule;
    ASSERT_FALSE(readRule(u"allowed: [a\u00A7b\u00E4\u00DF\u00A7]; allowed: [\u200B\u00A0c]",
                          "--rules", rule));
    const std::optional<Failure> warning = leftOutWarning(rule, "--rules");
    ASSERT_TRUE(warning.has_value());
    // Status 0 sets the warning apart from a refusal, though both travel as a Failure.
    EXPECT_EQ(warning->exitStatus, 0);
    // Each once; what cannot be seen by its code point.
    EXPECT_EQ(failureText(Language::English, *warning),
              "warning: --rules: the custom sets hold characters that are not ASCII printable, "
              "which are left out: \u00A7 \u00E4 \u00DF U+200B U+00A0");
    EXPECT_EQ(failureText(Language::Japanese, *warning),
              "警告: --rules: [ ] の中の次の文字は半角の英字・数字・記号ではないため、使いません: "
              "\u00A7 \u00E4 \u00DF U+200B U+00A0");
    // The same rule object is read into again. The check below holds only if readRule replaces the
    // earlier sets, since characters left from the first text would bring the warning back.
    ASSERT_FALSE(readRule(u"allowed: [abc]", "--rules", rule));
    EXPECT_FALSE(leftOutWarning(rule, "--rules"));
}

}  // namespace
}  // namespace zelmar::cli

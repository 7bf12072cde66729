/*
 * Checks the translation between the choices a user makes for a site's rule and the rule's text,
 * in both directions. ruleTextOf writes choices as text, parseSiteRule reads that text, and
 * ruleChoicesOf turns a rule back into choices with a flag, exact, for whether they say the same.
 * ruleChoicesProblem words in Japanese why choices cannot be a rule. Most expectations chain these
 * calls, so a failure may lie in the writer, the parser or the way back; the traces print the rule
 * text to help tell them apart.
 */
#include "rule_choices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "cp932.h"
#include "rule_texts.h"
#include "utf8_text.h"

namespace zelmar {
namespace {

using Use = RuleClassUse;
constexpr Use kNot = Use::NotUsed;
constexpr Use kMay = Use::MayUse;
constexpr Use kMust = Use::MustUse;

std::string utf8(std::u16string_view text) {
    return utf8FromUtf16(text);
}

// The cast keeps a byte above 0x7F from turning into a huge index where char is signed.
AsciiSet setOf(std::string_view characters) {
    AsciiSet set;
    for (const char c : characters) {
        set.set(static_cast<unsigned char>(c));
    }
    return set;
}

const AsciiSet kLower = lowerSet();
const AsciiSet kUpper = upperSet();
const AsciiSet kDigit = digitSet();
const AsciiSet kSymbol = ruleClassSet(RuleClass::Symbol);

// uses runs in the order lower, upper, digit, symbol. A bound left at its default is absent, and
// the text then has no clause for it; that differs from a bound of 0, which is a problem.
RuleChoices choicesOf(std::int32_t minLength, std::int32_t maxLength, std::array<Use, 4> uses,
                      std::u16string symbols = u"", bool lettersTogether = false,
                      std::optional<std::int32_t> maxConsecutive = {},
                      std::optional<std::int32_t> maxSequential = {}) {
    RuleChoices choices;
    choices.minLength = minLength;
    choices.maxLength = maxLength;
    choices.uses = uses;
    choices.symbols = std::move(symbols);
    choices.lettersTogether = lettersTogether;
    choices.maxConsecutive = maxConsecutive;
    choices.maxSequential = maxSequential;
    return choices;
}

// Keeps the outcome as it is, for the tests that expect or must handle a refusal; ruleOf is for
// texts that have to parse.
SiteRuleOutcome parsed(std::u16string_view text) {
    return parseSiteRule(text);
}

SiteRule ruleOf(std::u16string_view text) {
    const SiteRuleOutcome outcome = parseSiteRule(text);
    // ASSERT_TRUE needs a function returning void, so a refusal is only recorded here and an empty
    // rule is returned for the caller to go on with.
    EXPECT_TRUE(std::holds_alternative<SiteRule>(outcome)) << utf8(text);
    return std::holds_alternative<SiteRule>(outcome) ? std::get<SiteRule>(outcome) : SiteRule{};
}

// Whether two rules allow the same passwords: the same lengths, characters and bounds, and the
// same requirements once the implied ones and those every password meets are dropped.
bool sameMeaning(const SiteRule& a, const SiteRule& b) {
    const auto requirements = [](const SiteRule& rule) {
        std::vector<std::string> kept;
        for (const AsciiSet& clause : distinctClauses(rule.clauses)) {
            // A clause equal to the whole character set is met by any password with at least one
            // character. For "required: digit" alone both sets are the digits, so nothing is kept.
            if (clause != rule.characters) {
                kept.push_back(clause.to_string());
            }
        }
        // The order of clauses has no meaning for the passwords, so the clauses are compared as
        // sorted strings.
        std::sort(kept.begin(), kept.end());
        return kept;
    };
    // leftOut is not compared: characters that the parser left out are in no set and so change no
    // password.
    return a.minLength == b.minLength && a.maxLength == b.maxLength &&
           a.characters == b.characters && a.maxConsecutive == b.maxConsecutive &&
           a.maxSequential == b.maxSequential && requirements(a) == requirements(b);
}

// One row of the round trip: the choices, the text they must give, and the character set and
// clauses that the parser must read from that text. The clauses are compared in order, so they are
// listed as the text requires them.
struct RoundTrip {
    RuleChoices choices;
    const char16_t* text;
    AsciiSet characters;
    std::vector<AsciiSet> clauses;
};

// The choices' text says their rule, and the rule shows as the same choices (a site's symbols
// list, with its blanks and in any order, comes back in ASCII order).
TEST(RuleChoices, TheTextOfTheChoicesReadsBackToTheirRule) {
    // In a custom set '-' is written first and ']' last, with doubles dropped: "]-!!" becomes
    // [-!]]. The full list of symbols is written as special, and the '#' of the second row is not
    // written at all because symbols are not used there.
    const RoundTrip cases[] = {
        {choicesOf(8, 16, {kMust, kMust, kMust, kMay}, u"# + - . / : _", false, 2),
         u"minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; "
         u"allowed: [-#+./:_]; max-consecutive: 2",
         kLower | kUpper | kDigit | setOf("#+-./:_"),
         {kLower, kUpper, kDigit}},
        {choicesOf(8, 16, {kMust, kMust, kMust, kNot}, u"#", true),
         u"minlength: 8; maxlength: 16; required: lower, upper; required: digit",
         kLower | kUpper | kDigit,
         {kLower | kUpper, kDigit}},
        {choicesOf(4, 4, {kNot, kNot, kMust, kNot}),
         u"minlength: 4; maxlength: 4; required: digit",
         kDigit,
         {kDigit}},
        {choicesOf(1, 99, {kMay, kNot, kNot, kMust}, u"]-!!"),
         u"minlength: 1; maxlength: 99; required: [-!]]; allowed: lower",
         kLower | setOf("!-]"),
         {setOf("!-]")}},
        {choicesOf(10, 20, {kMay, kMay, kMay, kMay}, u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", false,
                   {}, 3),
         u"minlength: 10; maxlength: 20; allowed: lower, upper, digit, special; max-sequential: 3",
         kLower | kUpper | kDigit | kSymbol,
         {}},
        {choicesOf(12, 32, {kMay, kMust, kMay, kNot}, u"", false, 1, 1),
         u"minlength: 12; maxlength: 32; required: upper; allowed: lower, digit; "
         u"max-consecutive: 1; max-sequential: 1",
         kLower | kUpper | kDigit,
         {kUpper}},
    };
    for (const RoundTrip& c : cases) {
        const std::u16string text = ruleTextOf(c.choices);
        SCOPED_TRACE(utf8(text));
        EXPECT_EQ(ruleChoicesProblem(c.choices), std::nullopt);
        EXPECT_EQ(utf8(text), utf8(c.text));
        const SiteRule rule = ruleOf(text);
        EXPECT_EQ(rule.minLength, c.choices.minLength);
        EXPECT_EQ(rule.maxLength, c.choices.maxLength);
        EXPECT_EQ(rule.characters, c.characters);
        EXPECT_EQ(rule.clauses, c.clauses);
        EXPECT_EQ(rule.maxConsecutive, c.choices.maxConsecutive);
        EXPECT_EQ(rule.maxSequential, c.choices.maxSequential);

        // The way back is compared by text and not by choices, because the choices may come back
        // in another form: "# + - . / : _" returns as "#+-./:_", and a symbol list that is not
        // used is not in the text to be read back.
        const RuleChoicesOf shown = ruleChoicesOf(rule);
        EXPECT_TRUE(shown.exact);
        EXPECT_EQ(ruleTextOf(shown.choices), text);
    }
}

// Every symbol, alone or with '-' and ']', survives the custom set that the text writes.
TEST(RuleChoices, EverySymbolReadsBackFromTheTextsCustomSet) {
    for (std::size_t c = 0; c < 128; ++c) {
        if (!kSymbol.test(c)) {
            continue;
        }
        // '-' and ']' are the characters whose place in a custom set matters, so each symbol is
        // tried beside them. When the symbol is itself one of them, the list holds it twice and
        // the set must still hold it once.
        for (const std::u16string_view others : {u"", u"-", u"]", u"]-"}) {
            std::u16string symbols(others);
            symbols.push_back(static_cast<char16_t>(c));
            const RuleChoices choices = choicesOf(8, 16, {kMay, kNot, kNot, kMust}, symbols);
            SCOPED_TRACE(utf8(ruleTextOf(choices)));
            const SiteRule rule = ruleOf(ruleTextOf(choices));
            AsciiSet expected = setOf(std::string(others.begin(), others.end()));
            expected.set(c);
            // Lower-case letters may be used but are not required, so the symbols give the only
            // clause. The check has to stop the test, since the next line indexes that clause.
            ASSERT_EQ(rule.clauses.size(), 1u);
            EXPECT_EQ(rule.clauses[0], expected);
            EXPECT_EQ(rule.characters, kLower | expected);
        }
    }
}

// Together, a letter class that may be used meets the one requirement too, and is shown as
// required: both say the same rule.
TEST(RuleChoices, LettersTogetherAreOneRequirementOfTheUsedLetters) {
    const RuleChoices choices = choicesOf(8, 16, {kMust, kMay, kNot, kNot}, u"", true);
    EXPECT_EQ(ruleTextOf(choices), u"minlength: 8; maxlength: 16; required: lower, upper");
    const RuleChoicesOf shown = ruleChoicesOf(ruleOf(ruleTextOf(choices)));
    EXPECT_TRUE(shown.exact);
    EXPECT_EQ(shown.choices, choicesOf(8, 16, {kMust, kMust, kNot, kNot}, u"", true));
    // Without the other letter class, the requirement is the one class's.
    EXPECT_EQ(ruleTextOf(choicesOf(8, 16, {kMust, kNot, kMay, kNot}, u"", true)),
              u"minlength: 8; maxlength: 16; required: lower; allowed: digit");
    // With no letter required, together says nothing.
    EXPECT_EQ(ruleTextOf(choicesOf(8, 16, {kMay, kMay, kMust, kNot}, u"", true)),
              u"minlength: 8; maxlength: 16; required: digit; allowed: lower, upper");
}

// A rule's text, the choices it must show as, and whether those choices say the same as the rule.
struct Shown {
    const char16_t* rule;
    RuleChoices choices;
    bool exact;
};

TEST(RuleChoices, ARuleShowsInTheChoicesAsWellAsTheyCan) {
    // A rule without lengths shows as 1 to 99. Where the choices fall short they show the class as
    // a whole: [abc] turns into all lower-case letters, and a requirement of lower or [A] into
    // both letter classes together. The flag then has to be false.
    const Shown cases[] = {
        {u"minlength: 8; maxlength: 16; required: digit; required: lower, upper; "
         u"allowed: [-#+./:_]; max-consecutive: 2",
         choicesOf(8, 16, {kMust, kMust, kMust, kMay}, u"#+-./:_", true, 2), true},
        {u"required: [#$]", choicesOf(1, 99, {kNot, kNot, kNot, kMust}, u"#$"), true},
        // Characters left out change nothing that the choices say.
        {u"allowed: lower, [§]", choicesOf(1, 99, {kMay, kNot, kNot, kNot}), true},
        // A requirement that every password meets is none.
        {u"required: ascii-printable",
         choicesOf(1, 99, {kMay, kMay, kMay, kMay}, u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"), true},
        // What the choices cannot say: a requirement of a digit, of some of the symbols, of
        // characters of classes other than the two letter classes, a class in part.
        {u"required: [0]; allowed: digit", choicesOf(1, 99, {kNot, kNot, kMust, kNot}), false},
        {u"required: [#]; allowed: [#$]", choicesOf(1, 99, {kNot, kNot, kNot, kMust}, u"#$"),
         false},
        {u"required: digit, special; allowed: lower",
         choicesOf(1, 99, {kMay, kNot, kMay, kMay}, u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"), false},
        {u"allowed: [abc], digit", choicesOf(1, 99, {kMay, kNot, kMay, kNot}), false},
        {u"required: lower, [A]; allowed: digit",
         choicesOf(1, 99, {kMust, kMust, kMay, kNot}, u"", true), false},
        // One that every password meets shows as the choices can show it.
        {u"required: digit", choicesOf(1, 99, {kNot, kNot, kMust, kNot}), true},
        {u"required: digit, special",
         choicesOf(1, 99, {kNot, kNot, kMay, kMay}, u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"), true},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(utf8(c.rule));
        const RuleChoicesOf shown = ruleChoicesOf(ruleOf(c.rule));
        EXPECT_EQ(shown.exact, c.exact);
        // The texts are compared first because they print readably; the choices themselves are
        // compared next, since settings that are not used leave no trace in the text.
        EXPECT_EQ(utf8(ruleTextOf(shown.choices)), utf8(ruleTextOf(c.choices)));
        EXPECT_EQ(shown.choices, c.choices);
    }
}

// exact is true exactly when the choices' text allows the rule's own passwords.
TEST(RuleChoices, ExactMeansTheChoicesTextMeansTheSame) {
    // No flag is listed for these rules: the expected value is worked out by writing the choices
    // as text, parsing it and comparing the meanings. For "required: [0]" the rule allows one
    // character while the choices can only offer all ten digits, so both sides must be false.
    const char16_t* rules[] = {
        u"minlength: 8; maxlength: 16; required: lower, upper; required: digit",
        u"minlength: 8; allowed: upper, lower, digit, [-#+./:_]",
        u"max-consecutive: 2; max-sequential: 3",
        u"required: lower; required: lower, upper; required: digit",
        u"required: upper; required: [A]",
        u"allowed: [abcdefghjkmnpqrstuvwxyz], digit",
        u"required: [0]",
        u"required: digit, [#]; allowed: special",
        u"required: [#$]; required: [#]",
        u"required: lower, upper, digit",
        u"minlength: 4; maxlength: 4; allowed: digit; max-sequential: 2",
        u"allowed: lower, [§äö]",
    };
    for (const char16_t* text : rules) {
        SCOPED_TRACE(utf8(text));
        const SiteRule rule = ruleOf(text);
        const RuleChoicesOf shown = ruleChoicesOf(rule);
        // parsed keeps a refusal as a value, so the next line can stop the test before std::get
        // would throw.
        const SiteRuleOutcome back = parsed(ruleTextOf(shown.choices));
        ASSERT_TRUE(std::holds_alternative<SiteRule>(back));
        EXPECT_EQ(shown.exact, sameMeaning(std::get<SiteRule>(back), rule));
    }
}

struct ProblemCase {
    RuleChoices choices;
    const char16_t* problem;
};

TEST(RuleChoices, ChoicesThatNoRuleHoldsAreRefusedInJapanese) {
    // The range includes both ends, so 0 and 100 are the nearest values refused. A symbol list
    // does not count as a class while symbols are not used, and one holding only a blank counts as
    // empty. A no-break space cannot be seen in a message, so it is named by its code.
    const ProblemCase cases[] = {
        {choicesOf(0, 16, {kMay, kMay, kMay, kNot}), u"文字数は1〜99の範囲で指定してください"},
        {choicesOf(8, 100, {kMay, kMay, kMay, kNot}), u"文字数は1〜99の範囲で指定してください"},
        {choicesOf(20, 16, {kMay, kMay, kMay, kNot}),
         u"文字数の下限（20）が上限（16）を超えています"},
        {choicesOf(8, 16, {kNot, kNot, kNot, kNot}, u"#"),
         u"使う文字の種類を1つ以上選んでください"},
        {choicesOf(8, 16, {kMay, kNot, kNot, kMust}, u" "),
         u"「使える記号」に記号を1つ以上入力してください"},
        {choicesOf(8, 16, {kMay, kNot, kNot, kMay}, u"#＋"),
         u"「使える記号」の「＋」は全角です。半角の「+」を入力してください"},
        {choicesOf(8, 16, {kMay, kNot, kNot, kMay}, u"#a"),
         u"「使える記号」の「a」は記号ではありません"},
        {choicesOf(8, 16, {kMay, kNot, kNot, kMay}, u"#１"),
         u"「使える記号」の「１」は記号ではありません"},
        {choicesOf(8, 16, {kMay, kNot, kNot, kMay}, u"#・"),
         u"「使える記号」の「・」は半角の記号ではありません"},
        {choicesOf(8, 16, {kMay, kNot, kNot, kMay}, u"#\u00A0"),
         u"「使える記号」のU+00A0 の文字は半角の記号ではありません"},
        {choicesOf(8, 16, {kMay, kMay, kMay, kNot}, u"", false, 0),
         u"同じ文字の連続は1文字以上で指定してください"},
        {choicesOf(8, 16, {kMay, kMay, kMay, kNot}, u"", false, {}, 0),
         u"「abc」「123」のような並びは1文字以上で指定してください"},
    };
    for (const ProblemCase& c : cases) {
        const std::optional<std::u16string> problem = ruleChoicesProblem(c.choices);
        ASSERT_TRUE(problem.has_value()) << utf8(c.problem);
        EXPECT_EQ(utf8(*problem), utf8(c.problem));
        EXPECT_TRUE(fromCp932(windowTextBytes(*problem)).has_value());
        // No message here contains a '?' of its own, so one in the bytes could only stand for a
        // character that was replaced.
        EXPECT_EQ(windowTextBytes(*problem).find('?'), std::string::npos);
    }
    // Symbols that are not used are not looked at; blanks in the list are separators.
    EXPECT_EQ(ruleChoicesProblem(choicesOf(8, 16, {kMay, kNot, kNot, kNot}, u"＃a")), std::nullopt);
    // U+3000, the full-width space, separates like the ASCII space, so this list reads as '#', '+'
    // and '-'.
    EXPECT_EQ(ruleChoicesProblem(choicesOf(8, 16, {kMay, kNot, kNot, kMay}, u"#\u3000+ -")),
              std::nullopt);
}

// Choices with a problem still give a text, and never one of a wider rule: the parser refuses
// it or it holds only what the choices rightly say.
TEST(RuleChoices, TheTextOfChoicesWithAProblemIsNoWiderRule) {
    const auto refused = [](const RuleChoices& choices) {
        return std::holds_alternative<RuleRefusal>(parsed(ruleTextOf(choices)));
    };
    EXPECT_TRUE(refused(choicesOf(8, 16, {kNot, kNot, kNot, kNot})));
    // The empty set is written out although it cannot be accepted: dropping it would leave a text
    // that says nothing about characters.
    EXPECT_EQ(ruleTextOf(choicesOf(8, 16, {kNot, kNot, kNot, kNot})),
              u"minlength: 8; maxlength: 16; allowed: []");
    // Symbols are required here but none is listed, and the text must be refused; leaving the
    // requirement out would silently allow passwords without a symbol.
    EXPECT_TRUE(refused(choicesOf(8, 16, {kMay, kNot, kNot, kMust})));
    EXPECT_TRUE(refused(choicesOf(20, 16, {kMay, kNot, kNot, kNot})));
    EXPECT_TRUE(refused(choicesOf(0, 16, {kMay, kNot, kNot, kNot})));
    EXPECT_TRUE(refused(choicesOf(-3, 16, {kMay, kNot, kNot, kNot})));
    EXPECT_TRUE(refused(choicesOf(8, 16, {kMay, kNot, kNot, kNot}, u"", false, 0)));
    // Of the list "#a＋" only '#' reaches the rule: the letter and the full-width sign are dropped,
    // so the text allows less than was typed and never more.
    EXPECT_EQ(ruleOf(ruleTextOf(choicesOf(8, 16, {kNot, kNot, kNot, kMay}, u"#a＋"))).characters,
              setOf("#"));
}

}  // namespace
}  // namespace zelmar

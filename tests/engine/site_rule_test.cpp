/*
 * Feeds rule texts to parseSiteRule and checks which of its two results comes back: a rule,
 * compared with one built by hand, or a refusal, compared by its kind, place and figures. Tables
 * of texts drive several of the tests, and a failing row is named in the message by its text. The
 * last test builds 29760 texts and lets an exhaustive search, which does not use the parser,
 * decide whether each can be met. What the tests share is constant, so they can run in any order.
 */
#include "site_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelmar {
namespace {

// Builds an expected set from the characters themselves; a character given twice changes nothing.
// The cast keeps a char that is negative on some platforms from turning into a huge index.
AsciiSet setOf(std::string_view characters) {
    AsciiSet set;
    for (const char c : characters) {
        set.set(static_cast<unsigned char>(c));
    }
    return set;
}

// Works on its own copy, so the caller's set keeps its space.
AsciiSet withoutSpace(AsciiSet set) {
    set.reset(' ');
    return set;
}

const AsciiSet kUpper = upperSet();
const AsciiSet kLower = lowerSet();
const AsciiSet kDigit = digitSet();
// What a rule draws from when its text names no characters: the 95 printable ones less the space,
// so 94.
const AsciiSet kPrintable = withoutSpace(asciiPrintableSet());

// The expected record for a row of the tables. The trailing arguments default to no clauses and no
// bounds, so a row spells out just what its text sets; a bound that is absent differs from a bound
// of any number. Clauses are given in the order of the text.
SiteRule ruleOf(std::int32_t minLength, std::int32_t maxLength, AsciiSet characters,
                std::vector<AsciiSet> clauses = {}, std::optional<std::int32_t> maxConsecutive = {},
                std::optional<std::int32_t> maxSequential = {}) {
    SiteRule rule;
    rule.minLength = minLength;
    rule.maxLength = maxLength;
    rule.characters = characters;
    rule.clauses = std::move(clauses);
    rule.maxConsecutive = maxConsecutive;
    rule.maxSequential = maxSequential;
    return rule;
}

std::string describe(const SiteRuleOutcome& outcome) {
    // get_if gives null when the outcome holds the other alternative, so null here means that the
    // text was accepted.
    const auto* refusal = std::get_if<RuleRefusal>(&outcome);
    if (refusal == nullptr) {
        return "a rule";
    }
    std::string text = "refused, kind ";
    text += std::to_string(static_cast<int>(refusal->kind));
    text += " at ";
    text += std::to_string(refusal->position);
    return text;
}

// The rule text for a failure's message, '?' for each unit outside ASCII.
std::string shown(std::u16string_view text) {
    std::string ascii;
    for (const char16_t unit : text) {
        // Goes by UTF-16 units and not by characters, so one character outside the basic plane,
        // such as U+1F600, shows as two question marks.
        ascii.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return ascii;
}

TEST(SiteRule, TheSetsAreTheLanguages) {
    EXPECT_EQ(kUpper, setOf("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(kLower, setOf("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(kDigit, setOf("0123456789"));
    // The space belongs to the special characters here, which makes 33 of them: 33 + 26 + 26 + 10
    // are the 95 counted below.
    EXPECT_EQ(specialSet(), setOf(" !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"));
    EXPECT_EQ(asciiPrintableSet(), specialSet() | kUpper | kLower | kDigit);
    EXPECT_EQ(asciiPrintableSet().count(), 95u);
}

TEST(SiteRule, ValidRulesAndTheirMeaning) {
    // Required sets give the rule its characters just as allowed ones do. A text that says
    // "required: lower, upper; required: digit" and no more therefore draws from these 62 and not
    // from the whole printable set.
    const AsciiSet alnum = kUpper | kLower | kDigit;
    // Each row expects the whole rule, so it also fixes what its text leaves unsaid: lengths 1 to
    // 99, the printable characters without the space, no clauses and no bounds.
    const struct {
        std::u16string_view text;
        SiteRule rule;
    } cases[] = {
        // Nothing said: ASCII printable without the space, the program's whole length range.
        {u"", ruleOf(1, 99, kPrintable)},
        // The published Japanese rules, written in the language.
        {u"minlength: 8; maxlength: 16; required: lower, upper; required: digit",
         ruleOf(8, 16, alnum, {kLower | kUpper, kDigit})},
        {u"minlength: 8; maxlength: 16; required: lower, upper; required: digit; "
         u"allowed: [-#+./:_]",
         ruleOf(8, 16, alnum | setOf("-#+./:_"), {kLower | kUpper, kDigit})},
        {u"max-consecutive: 2", ruleOf(1, 99, kPrintable, {}, 2)},
        {u"max-sequential: 2", ruleOf(1, 99, kPrintable, {}, {}, 2)},
        {u"minlength: 8; maxlength: 16; required: lower, upper; required: digit; "
         u"allowed: [-#+./:_]; max-consecutive: 2; max-sequential: 2;",
         ruleOf(8, 16, alnum | setOf("-#+./:_"), {kLower | kUpper, kDigit}, 2, 2)},
        // "Only these symbols, and at least one of them": a required custom set alone.
        {u"allowed: upper, lower, digit; required: [#+]",
         ruleOf(1, 99, alnum | setOf("#+"), {setOf("#+")})},
        // Names and identifiers in any case; blanks free around names, values and separators.
        {u"  MinLength :10 ;MAXLENGTH:  12  ;  Allowed : DIGIT ,Upper  ; ",
         ruleOf(10, 12, kDigit | kUpper)},
        {u"max-REPEATING: 3", ruleOf(1, 99, kPrintable, {}, 3)},
        // Repeats: the largest minlength, the smallest maxlength and max-* bound.
        {u"minlength: 6; minlength: 10; minlength: 8; maxlength: 30; maxlength: 20",
         ruleOf(10, 20, kPrintable)},
        {u"max-consecutive: 4; max-repeating: 2; max-consecutive: 3; max-sequential: 5; "
         u"max-sequential: 3",
         ruleOf(1, 99, kPrintable, {}, 2, 3)},
        // Every allowed and required set together; each required property one clause.
        {u"allowed: [abc]; allowed: digit; required: [xy]; required: [x], upper",
         ruleOf(1, 99, setOf("abcxy") | kDigit | kUpper, {setOf("xy"), setOf("x") | kUpper})},
        // The space is never generated, and leaves every clause that holds it.
        {u"allowed: special", ruleOf(1, 99, withoutSpace(specialSet()))},
        {u"required: [ a]", ruleOf(1, 99, setOf("a"), {setOf("a")})},
        {u"allowed: [a b]", ruleOf(1, 99, setOf("ab"))},
        // unicode generates as ascii-printable does.
        {u"allowed: unicode", ruleOf(1, 99, kPrintable)},
        // Custom sets: '-' first, ']' last, anything else in between (',' and ';' too).
        {u"allowed: [-a]", ruleOf(1, 99, setOf("-a"))},
        {u"allowed: [a]]", ruleOf(1, 99, setOf("a]"))},
        {u"allowed: [-]]", ruleOf(1, 99, setOf("-]"))},
        {u"allowed: []]", ruleOf(1, 99, setOf("]"))},
        {u"allowed: [[;,:]", ruleOf(1, 99, setOf("[;,:"))},
        {u"allowed: []; allowed: digit", ruleOf(1, 99, kDigit)},
        // A maxlength above the program's longest length means its longest.
        {u"maxlength: 200", ruleOf(1, 99, kPrintable)},
        {u"minlength: 99; maxlength: 99999999999999999999", ruleOf(99, 99, kPrintable)},
        {u"minlength: 007", ruleOf(7, 99, kPrintable)},
        // Bounds that leave runs of one character only, long enough for minlength.
        {u"allowed: [a]; max-consecutive: 3; minlength: 3; maxlength: 5",
         ruleOf(3, 5, setOf("a"), {}, 3)},
        {u"allowed: [ab]; max-sequential: 1; max-consecutive: 2; maxlength: 2",
         ruleOf(1, 2, setOf("ab"), {}, 2, 1)},
        // Sequential neighbours that may stand side by side, or a pair that is not one.
        {u"allowed: [ab]; max-sequential: 2; max-consecutive: 1; minlength: 50",
         ruleOf(50, 99, setOf("ab"), {}, 1, 2)},
        {u"allowed: [ac]; max-sequential: 1; max-consecutive: 1; minlength: 50",
         ruleOf(50, 99, setOf("ac"), {}, 1, 1)},
        {u"allowed: [9:]; max-sequential: 1; max-consecutive: 1; minlength: 50",
         ruleOf(50, 99, setOf("9:"), {}, 1, 1)},
        // Clauses that hold one another need no place each.
        {u"maxlength: 1; required: digit; required: digit; required: [-0123456789]]",
         ruleOf(1, 1, kDigit | setOf("-]"), {kDigit, kDigit, kDigit | setOf("-]")})},
    };
    for (const auto& c : cases) {
        // Held in a variable because get_if returns a pointer into it; the pointer would dangle if
        // it were taken from a temporary.
        const SiteRuleOutcome outcome = parseSiteRule(c.text);
        const auto* rule = std::get_if<SiteRule>(&outcome);
        // Has to stop the test on null, since the next line reads through the pointer.
        ASSERT_NE(rule, nullptr) << shown(c.text) << ": " << describe(outcome);
        EXPECT_EQ(*rule, c.rule) << shown(c.text);
    }
}

TEST(SiteRule, CharactersOutsideAsciiInACustomSetAreLeftOutAndTold) {
    const SiteRuleOutcome outcome = parseSiteRule(
        u"allowed: [a\u00A7b\u00E4\u00F6\u00A7]; "
        u"required: [\u2019x\u00A3\U0001F600\t]");
    const auto* rule = std::get_if<SiteRule>(&outcome);
    ASSERT_NE(rule, nullptr) << describe(outcome);
    // 'a' and 'b' come from the allowed set and 'x' from the required one; what was left out of
    // either set adds nothing here.
    EXPECT_EQ(rule->characters, setOf("abx"));
    EXPECT_EQ(rule->clauses, std::vector<AsciiSet>{setOf("x")});
    // Characters left out are gathered over both sets in the order met, each listed once: U+00A7
    // stands twice in the allowed set and once here. The surrogate pair is joined into one
    // character, and the tab is listed too, although it is ASCII, because it is not printable.
    EXPECT_EQ(rule->leftOut, U"\u00A7\u00E4\u00F6\u2019\u00A3\U0001F600\t");

    // A set of nothing else is left empty: a required one cannot be met.
    const SiteRuleOutcome onlyLeftOut = parseSiteRule(u"allowed: lower; required: [\u00E4\u00DF]");
    const auto* refusal = std::get_if<RuleRefusal>(&onlyLeftOut);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->kind, RuleRefusalKind::ClauseWithoutCharacter);
    EXPECT_EQ(refusal->position, 27u);
}

// A text that breaks the grammar, with what the refusal must say: its kind, the place, what could
// have stood there and what stood there instead.
struct Refused {
    std::u16string_view text;
    RuleRefusalKind kind;
    // Counted from 1 in characters, not in UTF-16 units, so a surrogate pair takes one place. A
    // text that ends too soon is refused one past its last character.
    std::size_t position;
    RuleExpected expected;
    // 0 when the text ended where something was expected. A lone surrogate is given as its own
    // value.
    char32_t found;
};

TEST(SiteRule, TextsOutsideTheLanguageAreRefusedWithTheirPlace) {
    using K = RuleRefusalKind;
    using E = RuleExpected;
    // The place is where reading could not go on, not where the property began. "allowed: [abc"
    // has 13 characters and is refused at 14, where the set's end is missing; "allowed: [ab-]" is
    // refused at 13, the '-' that may stand only first. In "maxlength: 16; maxlength: 000" the
    // place is 27, the first zero of the second value.
    const Refused cases[] = {
        {u"minlenght: 8", K::UnknownProperty, 1, E::PropertyName, U'm'},
        {u"minlength: 8;  max-length: 16", K::UnknownProperty, 16, E::PropertyName, U'm'},
        {u"allowed: upper, digits", K::UnknownIdentifier, 17, E::Set, U'd'},
        {u"required: alpha", K::UnknownIdentifier, 11, E::Set, U'a'},
        {u"allowed: [a-z]", K::MalformedCustomSet, 12, E::SetEnd, U'-'},
        {u"allowed: [ab-]", K::MalformedCustomSet, 13, E::SetEnd, U'-'},
        {u"allowed: [--]", K::MalformedCustomSet, 12, E::SetEnd, U'-'},
        {u"allowed: [abc", K::MalformedCustomSet, 14, E::SetEnd, 0},
        {u"allowed: [a]b]", K::UnexpectedCharacter, 13, E::SetSeparator, U'b'},
        {u"minlength 8", K::MissingColon, 11, E::Colon, U'8'},
        {u"minlength", K::MissingColon, 10, E::Colon, 0},
        {u"minlength: ", K::NotPositiveInteger, 12, E::PositiveInteger, 0},
        {u"minlength: -1", K::NotPositiveInteger, 12, E::PositiveInteger, U'-'},
        {u"minlength: 8.5", K::NotPositiveInteger, 13, E::PositiveInteger, U'.'},
        {u"maxlength: 16a", K::NotPositiveInteger, 14, E::PositiveInteger, U'a'},
        {u"maxlength: eight", K::NotPositiveInteger, 12, E::PositiveInteger, U'e'},
        {u"minlength: 8, maxlength: 16", K::UnexpectedCharacter, 13, E::Separator, U','},
        {u"minlength: 8 16", K::UnexpectedCharacter, 14, E::Separator, U'1'},
        {u"allowed: upper lower", K::UnexpectedCharacter, 16, E::SetSeparator, U'l'},
        {u"allowed: upper,", K::UnexpectedCharacter, 16, E::Set, 0},
        {u"allowed: upper,,lower", K::UnexpectedCharacter, 16, E::Set, U','},
        {u"minlength: 8;; maxlength: 9", K::UnexpectedCharacter, 14, E::PropertyName, U';'},
        {u"  ;  ", K::UnexpectedCharacter, 3, E::PropertyName, U';'},
        {u": 8", K::UnexpectedCharacter, 1, E::PropertyName, U':'},
        // Full-width forms as an IME types them, wherever they stand.
        {u"minlength: 8\uFF1B maxlength: 16", K::FullWidthCharacter, 13, E::Separator, U'\uFF1B'},
        {u"minlength\uFF1A 8", K::FullWidthCharacter, 10, E::Colon, U'\uFF1A'},
        {u"allowed: upper\uFF0C lower", K::FullWidthCharacter, 15, E::SetSeparator, U'\uFF0C'},
        {u"allowed: \uFF3Babc]", K::FullWidthCharacter, 10, E::Set, U'\uFF3B'},
        {u"minlength: \uFF18", K::FullWidthCharacter, 12, E::PositiveInteger, U'\uFF18'},
        {u"minlength:\u30008", K::FullWidthCharacter, 11, E::PositiveInteger, U'\u3000'},
        // Other characters outside ASCII printable; a surrogate pair is one character.
        {u"\U0001F600minlength: 8", K::NotAsciiPrintable, 1, E::PropertyName, U'\U0001F600'},
        {u"allowed: [\U0001F600]; \U0001F600", K::NotAsciiPrintable, 15, E::PropertyName,
         U'\U0001F600'},
        {u"minlength: 8;\tmaxlength: 9", K::NotAsciiPrintable, 14, E::PropertyName, U'\t'},
        {u"minlength: 8\u3001 maxlength: 9", K::NotAsciiPrintable, 13, E::Separator, U'\u3001'},
        {u"minlength: 8;\xD800", K::NotAsciiPrintable, 14, E::PropertyName, 0xD800},
        // A bound of 0, wherever it stands.
        {u"minlength: 0", K::ZeroBound, 12, E::PositiveInteger, U'0'},
        {u"maxlength: 16; maxlength: 000", K::ZeroBound, 27, E::PositiveInteger, U'0'},
        {u"max-consecutive: 0", K::ZeroBound, 18, E::PositiveInteger, U'0'},
        {u"max-sequential: 0", K::ZeroBound, 17, E::PositiveInteger, U'0'},
    };
    for (const Refused& c : cases) {
        const SiteRuleOutcome outcome = parseSiteRule(c.text);
        const auto* refusal = std::get_if<RuleRefusal>(&outcome);
        const std::string text = shown(c.text);
        ASSERT_NE(refusal, nullptr) << text;
        EXPECT_EQ(refusal->kind, c.kind) << text;
        EXPECT_EQ(refusal->position, c.position) << text;
        EXPECT_EQ(refusal->expected, c.expected) << text;
        EXPECT_EQ(refusal->found, c.found) << text;
        // Being at the end and having found no character must go together, so a caller can test
        // either one.
        EXPECT_EQ(refusal->atEnd, c.found == 0) << text;
        // Refusals for grammar must not count as rules that cannot be met. ZeroBound is the one
        // kind in this table left free of that check: its text is well formed and the value is at
        // fault.
        EXPECT_FALSE(isUnmeetable(refusal->kind) && refusal->kind != K::ZeroBound) << text;
    }
}

TEST(SiteRule, TheWordAtARefusalIsQuotedAsWritten) {
    const std::u16string_view text = u"allowed: [\U0001F600]; minLenght: 8";
    const SiteRuleOutcome outcome = parseSiteRule(text);
    const auto* refusal = std::get_if<RuleRefusal>(&outcome);
    ASSERT_NE(refusal, nullptr);
    // The word is the 15th character but begins at the 16th UTF-16 unit, because the pair before
    // it takes two. A place used as an index into the text would cut off the wrong word.
    EXPECT_EQ(ruleWordAt(text, refusal->position), u"minLenght");  // the pair counts as one
    // The word ends before the ';' and keeps its capitals, so a message can quote it as it was
    // typed.
    EXPECT_EQ(ruleWordAt(u"allowed: upper, DIGITS;", 17), u"DIGITS");
    // The 9th character is the blank after the colon, where no word begins.
    EXPECT_EQ(ruleWordAt(u"allowed: upper", 9), u"");
    // Places count from 1, and 0 is what a refusal carries when it has no single place, so there
    // is nothing to quote.
    EXPECT_EQ(ruleWordAt(u"allowed", 0), u"");
    // One past the last of seven characters, the place given when a text ends too soon; it must
    // give an empty word and not read beyond the text.
    EXPECT_EQ(ruleWordAt(u"allowed", 8), u"");
}

TEST(SiteRule, FullWidthFormsNameTheirAsciiCharacter) {
    // The forms U+FF01 to U+FF5E run parallel to '!' to '~', each 0xFEE0 above its ASCII
    // character: 0xFF3B - 0xFEE0 = 0x5B, which is '['. The two ends of that range are checked
    // further down.
    EXPECT_EQ(halfWidthOf(U'\uFF3B'), U'[');
    EXPECT_EQ(halfWidthOf(U'\uFF1B'), U';');
    EXPECT_EQ(halfWidthOf(U'\uFF0C'), U',');
    EXPECT_EQ(halfWidthOf(U'\uFF1A'), U':');
    EXPECT_EQ(halfWidthOf(U'\uFF01'), U'!');
    EXPECT_EQ(halfWidthOf(U'\uFF5E'), U'~');
    // The ideographic space lies outside that range and needs a case of its own.
    EXPECT_EQ(halfWidthOf(U'\u3000'), U' ');
    // From here on 0 means that there is no ASCII counterpart: U+FF5F is the first value past the
    // range, U+3001 is an ideographic comma rather than a full-width form, and 'a' is ASCII
    // already.
    EXPECT_EQ(halfWidthOf(U'\uFF5F'), 0u);
    EXPECT_EQ(halfWidthOf(U'\u3001'), 0u);
    EXPECT_EQ(halfWidthOf(U'a'), 0u);
}

// A text that is well formed but leaves no password, with the place and the two figures of its
// refusal.
struct Unmeetable {
    std::u16string_view text;
    RuleRefusalKind kind;
    // 0 where the conflict lies between several properties. A required set left without a
    // character is the kind in this table that has a place, its '['.
    std::size_t position;
    // The meaning of count and limit goes with the kind. For lengths they are the minlength and
    // what it exceeds, as 17 and 16; for clauses, the places needed and the maxlength; for bounds
    // on runs, the longest password possible and the minlength. Both are 0 where there is no
    // figure to give.
    std::int32_t count;
    std::int32_t limit;
};

TEST(SiteRule, RulesThatNoPasswordMeetsAreRefused) {
    using K = RuleRefusalKind;
    // The figures come from the combined rule: maxlength 8 and 20 with minlength 10 give 10 and 8,
    // the smaller maxlength. Clauses that others imply are not counted, so digit, [0] and [1] need
    // two places and not three, since a '0' meets digit as well. In [abc] with both bounds at 1, a
    // 'b' can have no neighbour: "ab" and "bc" are sequences of two and "bb" is a repeat, so no
    // password of two characters holds the required 'b'.
    const Unmeetable cases[] = {
        {u"minlength: 17; maxlength: 16", K::MinLengthAboveMaxLength, 0, 17, 16},
        {u"maxlength: 8; minlength: 10; maxlength: 20", K::MinLengthAboveMaxLength, 0, 10, 8},
        {u"minlength: 100", K::MinLengthAboveLimit, 0, 100, 99},
        {u"minlength: 100; maxlength: 150", K::MinLengthAboveLimit, 0, 100, 99},
        {u"allowed: [ ]", K::NoCharacters, 0, 0, 0},
        {u"allowed: []", K::NoCharacters, 0, 0, 0},
        {u"allowed: [\u00E4]", K::NoCharacters, 0, 0, 0},
        {u"allowed: lower; required: [ ]", K::ClauseWithoutCharacter, 27, 0, 0},
        {u"required: digit; required:  []", K::ClauseWithoutCharacter, 29, 0, 0},
        {u"maxlength: 2; required: upper; required: lower; required: digit", K::TooManyClauses, 0,
         3, 2},
        {u"maxlength: 1; required: digit; required: [0]; required: [1]", K::TooManyClauses, 0, 2,
         1},
        // One character: no longer than max-consecutive allows.
        {u"allowed: [a]; max-consecutive: 1; minlength: 2", K::BoundsUnmeetable, 0, 1, 2},
        {u"required: [x]; allowed: [x]; max-repeating: 7; minlength: 8", K::BoundsUnmeetable, 0, 7,
         8},
        // Two sequential neighbours that may not stand side by side.
        {u"allowed: [ab]; max-sequential: 1; max-consecutive: 1; minlength: 2", K::BoundsUnmeetable,
         0, 1, 2},
        {u"allowed: [89]; max-sequential: 1; max-consecutive: 3; minlength: 4", K::BoundsUnmeetable,
         0, 3, 4},
        {u"allowed: [Y]; allowed: [Z]; max-sequential: 1; max-consecutive: 3; minlength: 4",
         K::BoundsUnmeetable, 0, 3, 4},
        // ... and so never both, whatever the length.
        {u"allowed: [ab]; required: [a]; required: [b]; max-sequential: 1", K::BoundsUnmeetable, 0,
         0, 1},
        // Found by the search: wide sets whose clauses the bounds keep apart.
        {u"allowed: ascii-printable; required: [0]; required: [1]; maxlength: 2; max-sequential: 1",
         K::BoundsUnmeetable, 0, 0, 0},
        {u"allowed: [abc]; required: [b]; max-sequential: 1; max-consecutive: 1; minlength: 2",
         K::BoundsUnmeetable, 0, 0, 0},
        // More clauses than places, which no character meets two of.
        {u"maxlength: 2; required: [ab]; required: [cd]; required: [ef]", K::TooManyClauses, 0, 3,
         2},
    };
    for (const Unmeetable& c : cases) {
        const SiteRuleOutcome outcome = parseSiteRule(c.text);
        const auto* refusal = std::get_if<RuleRefusal>(&outcome);
        const std::string text = shown(c.text);
        ASSERT_NE(refusal, nullptr) << text;
        EXPECT_EQ(refusal->kind, c.kind) << text;
        EXPECT_TRUE(isUnmeetable(refusal->kind)) << text;
        EXPECT_EQ(refusal->position, c.position) << text;
        // The text itself was read to its end, so there is nothing that should have stood
        // somewhere instead.
        EXPECT_EQ(refusal->expected, RuleExpected::Nothing) << text;
        EXPECT_EQ(refusal->count, c.count) << text;
        EXPECT_EQ(refusal->limit, c.limit) << text;
    }
}

TEST(SiteRule, ManyClausesWithABoundAreTaken) {
    // Seventy clauses of a character each: a password of 70 or more meets them all.
    std::string text = "minlength: 70; max-consecutive: 1; max-sequential: 1";
    // Runs from '!' over 70 consecutive codes to 'f', which stays within printable ASCII and
    // leaves out the space.
    for (char c = '!'; c < '!' + 70; ++c) {
        text += "; required: [";
        // '-' may stand only first in a custom set and ']' closes it, so '^' takes the place of
        // both. As '^' also has its own turn, three of the clauses are equal and 68 different
        // characters are required, which 70 places can hold.
        text += c == '-' || c == ']' ? '^' : c;
        text += "]";
    }
    const SiteRuleOutcome outcome = parseSiteRule(std::u16string(text.begin(), text.end()));
    const auto* rule = std::get_if<SiteRule>(&outcome);
    ASSERT_NE(rule, nullptr) << describe(outcome);
    // Repeated clauses are kept in the record: 70 texts give 70 clauses, even with three of them
    // the same.
    EXPECT_EQ(rule->clauses.size(), 70u);
}

// The bounds and clauses read the plain way, on one password.
bool meets(std::string_view password, const std::vector<std::string>& clauses,
           std::optional<int> maxConsecutive, std::optional<int> maxSequential) {
    // Clauses come as plain strings and not from a parsed rule, so a mistake in the parser cannot
    // hide itself here. One character of a clause anywhere in the password is enough to meet it.
    for (const std::string& clause : clauses) {
        if (password.find_first_of(clause) == std::string_view::npos) {
            return false;
        }
    }
    // Neighbouring codes make a sequence only within lower case, within upper case or within
    // digits. '9' and ':' have codes side by side, but ':' is in class 0, so "9:" is not a
    // sequence.
    const auto sameClass = [](char a, char b) {
        const auto classOf = [](char c) {
            return std::islower(static_cast<unsigned char>(c))   ? 1
                   : std::isupper(static_cast<unsigned char>(c)) ? 2
                   : std::isdigit(static_cast<unsigned char>(c)) ? 3
                                                                 : 0;
        };
        return classOf(a) != 0 && classOf(a) == classOf(b);
    };
    // A single character is already a run of 1, so the loop starts at the second place. The bounds
    // are at least 1, hence a password of one character passes them.
    int identical = 1;
    int up = 1;
    int down = 1;
    for (std::size_t i = 1; i < password.size(); ++i) {
        const char a = password[i - 1];
        const char b = password[i];
        identical = b == a ? identical + 1 : 1;
        // Rising and falling runs are counted apart, and the character at a turn belongs to both.
        // "abcba" has a rising run of 3 and then a falling run of 3, not a run of 5.
        up = sameClass(a, b) && b == a + 1 ? up + 1 : 1;
        down = sameClass(a, b) && b + 1 == a ? down + 1 : 1;
        if ((maxConsecutive && identical > *maxConsecutive) ||
            (maxSequential && std::max(up, down) > *maxSequential)) {
            return false;
        }
    }
    return true;
}

// Whether some password over the characters, of a length in the range, meets the rule: every
// password tried.
bool somePasswordMeets(const std::string& characters, int minLength, int maxLength,
                       const std::vector<std::string>& clauses, std::optional<int> maxConsecutive,
                       std::optional<int> maxSequential) {
    for (int length = minLength; length <= maxLength; ++length) {
        std::vector<std::size_t> digits(static_cast<std::size_t>(length), 0);
        // Needs at least one character, which the test below ensures by never using an empty
        // subset.
        std::string password(static_cast<std::size_t>(length), characters[0]);
        for (;;) {
            if (meets(password, clauses, maxConsecutive, maxSequential)) {
                // One password is enough, so the search goes to the end only for a rule that none
                // meets.
                return true;
            }
            std::size_t place = 0;
            // Counts up like an odometer whose first place turns fastest: over "ab" at length 2
            // the order is aa, ba, ab, bb. The condition itself adds one; a place that reaches the
            // number of characters goes back to the first one and carries to the next.
            while (place < digits.size() && ++digits[place] == characters.size()) {
                digits[place] = 0;
                password[place] = characters[0];
                ++place;
            }
            // A carry out of the last place means that each password of this length has been
            // tried, so the next length follows.
            if (place == digits.size()) {
                break;
            }
            // The place where the carry stopped was already raised in the loop's condition, so
            // just its character is brought up to date.
            password[place] = characters[digits[place]];
        }
    }
    return false;
}

// Copies value by value, which is right for the ASCII texts built here.
std::u16string widened(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

TEST(SiteRule, AnUnmeetableRuleIsRefusedExactlyWhenNoPasswordMeetsIt) {
    // Three letters in sequence, a digit without a neighbour and a sign that belongs to no class,
    // so that sequences can form, be broken and be avoided. Neither '-' nor ']' is among them, so
    // the characters can go between brackets in any order.
    const std::string pool = "abc0!";
    // No clause, one, two apart, three that overlap, two from different classes, and three in
    // sequence. The overlapping ones need two characters and not three: "ab" meets "ab" and "ca"
    // with its 'a' and "bc" with its 'b'.
    const std::vector<std::vector<std::string>> clauseChoices = {
        {}, {"a"}, {"b", "c"}, {"ab", "bc", "ca"}, {"0", "a"}, {"a", "b", "c"}};
    // Lengths go up to 4 below, so even a bound of 3 can refuse a password.
    const std::optional<int> bounds[] = {std::nullopt, 1, 2, 3};
    // Both answers are tallied, because a test whose cases all fell on one side would prove little
    // about the other.
    int refused = 0;
    int accepted = 0;
    // Bit i of subset takes character i of the pool, so 5 is "ac". Starting at 1 leaves out the
    // empty set, which gives 31 subsets.
    for (unsigned subset = 1; subset < (1u << pool.size()); ++subset) {
        std::string allowed;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if ((subset >> i) & 1u) {
                allowed.push_back(pool[i]);
            }
        }
        for (const auto& clauses : clauseChoices) {
            // The search must draw from the same characters as the parsed rule, where a required
            // set adds its own to the allowed ones: allowed "!" with clauses "b" and "c" gives
            // "!bc". Characters already there are not added again, which keeps the search short.
            std::string characters = allowed;
            for (const std::string& clause : clauses) {
                for (const char c : clause) {
                    if (characters.find(c) == std::string::npos) {
                        characters.push_back(c);
                    }
                }
            }
            for (const auto& consecutive : bounds) {
                for (const auto& sequential : bounds) {
                    for (int minLength = 1; minLength <= 4; ++minLength) {
                        // Ten ranges with the shortest not above the longest. With 31 subsets, 6
                        // choices of clauses and 16 pairs of bounds that makes 29760 texts, each
                        // searched over at most 5^4 = 625 passwords of the longest length.
                        for (int maxLength = minLength; maxLength <= 4; ++maxLength) {
                            std::string text = "allowed: [";
                            text += allowed;
                            text += "]";
                            for (const std::string& clause : clauses) {
                                text += "; required: [";
                                text += clause;
                                text += "]";
                            }
                            text += "; minlength: " + std::to_string(minLength);
                            text += "; maxlength: " + std::to_string(maxLength);
                            // An absent bound is left out of the text altogether, since the
                            // language has no value that means none and refuses 0.
                            if (consecutive) {
                                text += "; max-consecutive: " + std::to_string(*consecutive);
                            }
                            if (sequential) {
                                text += "; max-sequential: " + std::to_string(*sequential);
                            }
                            const bool meetable = somePasswordMeets(
                                characters, minLength, maxLength, clauses, consecutive, sequential);
                            const SiteRuleOutcome outcome = parseSiteRule(widened(text));
                            const auto* refusal = std::get_if<RuleRefusal>(&outcome);
                            // Checks both directions at once: a refusal where the search found a
                            // password fails, and so does a rule taken where it found none. It
                            // stops at the first text that disagrees and prints it, so the case
                            // can be tried alone.
                            ASSERT_EQ(refusal == nullptr, meetable) << text;
                            if (refusal != nullptr) {
                                // The texts are well formed, so a refusal for grammar would mean
                                // that the text was built wrongly or misread.
                                EXPECT_TRUE(isUnmeetable(refusal->kind)) << text;
                                ++refused;
                            } else {
                                ++accepted;
                            }
                        }
                    }
                }
            }
        }
    }
    // Both answers are well represented.
    EXPECT_GT(refused, 1000);
    EXPECT_GT(accepted, 1000);
}

}  // namespace
}  // namespace zelmar

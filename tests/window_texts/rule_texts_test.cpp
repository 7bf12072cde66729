/*
 * Pins the exact Japanese sentences that a site rule gives, whether the parser refuses it or
 * accepts it. Rule text goes through parseSiteRule. A refusal then goes to ruleRefusalText and an
 * accepted rule to ruleSummary, and the result is compared as UTF-8 so that a failure prints
 * readably. The same sentences are also sent through windowTextBytes and decoded again, because
 * the byte-text path must show them too. Refusals and rules filled in by hand add combinations
 * that the sample rules do not reach. The tests share no state, so their order does not matter.
 */
#include "rule_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "cp932.h"
#include "utf8_text.h"

namespace zelmar {
namespace {

std::string utf8(std::u16string_view text) {
    return utf8FromUtf16(text);
}

// A wrong outcome is recorded as a non-fatal failure, since gtest's ASSERT macros cannot be used
// in a function that returns a value. The default refusal then stands in, because std::get on the
// other alternative would throw and hide the remaining cases.
RuleRefusal refusalOf(std::u16string_view text) {
    const SiteRuleOutcome outcome = parseSiteRule(text);
    EXPECT_TRUE(std::holds_alternative<RuleRefusal>(outcome)) << utf8(text);
    return std::holds_alternative<RuleRefusal>(outcome) ? std::get<RuleRefusal>(outcome)
                                                        : RuleRefusal{};
}

// The mirror of refusalOf: a rule that is refused fails the test here, and the caller goes on with
// a default SiteRule.
SiteRule ruleOf(std::u16string_view text) {
    const SiteRuleOutcome outcome = parseSiteRule(text);
    EXPECT_TRUE(std::holds_alternative<SiteRule>(outcome)) << utf8(text);
    return std::holds_alternative<SiteRule>(outcome) ? std::get<SiteRule>(outcome) : SiteRule{};
}

// What the byte-text path shows, read back: the same text, the wave dash as the code page's
// full-width tilde.
void expectShownOnBytes(std::u16string_view text) {
    std::u16string expected(text);
    for (char16_t& unit : expected) {
        // The bytes 81 60 decode to U+FF5E, so a text holding U+301C cannot come back unit for
        // unit. Without this swap every summary with a range such as 8〜16 would fail.
        unit = unit == u'\u301C' ? u'\uFF5E' : unit;
    }
    EXPECT_EQ(fromCp932(windowTextBytes(text)), expected) << utf8(text);
}

// The rule is kept beside its expected text because it is used twice: to get the refusal, and
// again as the second argument of ruleRefusalText, which quotes names from it.
struct TextCase {
    const char16_t* rule;
    RuleRefusalKind kind;
    const char16_t* text;
};

TEST(RuleTexts, EveryRefusalSaysWhereWhatWasFoundAndWhatWasExpected) {
    // Places count characters from 1, spaces included: in "allowed: [#+-.]" the bracket is the
    // 10th and the hyphen the 13th. Two of the unmeetable rules turn on max-sequential: 1 counting
    // falling runs as well as rising ones. With a and b both required from [ab], some ab or ba
    // must touch; with a, b and c in 3 characters, even acb holds cb.
    const TextCase cases[] = {
        {u"minlenght: 8", RuleRefusalKind::UnknownProperty,
         u"1文字目：「minlenght」という名前はありません。ここには名前（minlength、maxlength、"
         u"allowed、required、max-consecutive、max-sequential のどれか）を書いてください"},
        {u"required: digits", RuleRefusalKind::UnknownIdentifier,
         u"11文字目：「digits」という文字の集まりはありません。ここには文字の集まり（upper、"
         u"lower、digit、special、ascii-printable、unicode か [ ] で囲んだ文字）を書いてください"},
        {u"allowed: [#+-.]", RuleRefusalKind::MalformedCustomSet,
         u"13文字目：[ ] の中の「-」は先頭にだけ置けます"},
        {u"allowed: [#+", RuleRefusalKind::MalformedCustomSet,
         u"末尾：[ ] が閉じていません。「]」を書いてください"},
        {u"minlength: 8； maxlength: 16", RuleRefusalKind::FullWidthCharacter,
         u"13文字目：全角の「；」は使えません。半角の「;」を入力してください"},
        {u"minlength:\u30008", RuleRefusalKind::FullWidthCharacter,
         u"11文字目：全角の空白は使えません。半角の空白を入力してください"},
        {u"required: digit，upper", RuleRefusalKind::FullWidthCharacter,
         u"16文字目：全角の「，」は使えません。半角の「,」を入力してください"},
        {u"minlength: あ", RuleRefusalKind::NotAsciiPrintable,
         u"12文字目：「あ」は [ ] の外では使えません。ここには1以上の整数を書いてください"},
        // A surrogate pair is one character; one that code page 932 lacks goes by its code.
        {u"\U0001F600 minlength: 8", RuleRefusalKind::NotAsciiPrintable,
         u"1文字目：U+1F600 の文字は [ ] の外では使えません。ここには名前（minlength、"
         u"maxlength、allowed、required、max-consecutive、max-sequential のどれか）を書いて"
         u"ください"},
        {u"minlength: 8\tmaxlength: 16", RuleRefusalKind::NotAsciiPrintable,
         u"13文字目：タブは [ ] の外では使えません。ここには「;」を書いてください"},
        {u"minlength: 8.5", RuleRefusalKind::NotPositiveInteger,
         u"13文字目：「.」は数に使えません。1以上の整数を半角数字で書いてください"},
        {u"minlength:", RuleRefusalKind::NotPositiveInteger, u"末尾：1以上の整数がありません"},
        {u"minlength 8", RuleRefusalKind::MissingColon,
         u"11文字目：名前の後に「8」があります。ここには「:」を書いてください"},
        {u"minlength", RuleRefusalKind::MissingColon, u"末尾：名前の後に「:」がありません"},
        {u"minlength: 8, maxlength: 16", RuleRefusalKind::UnexpectedCharacter,
         u"13文字目：「,」は書けません。ここには「;」を書いてください"},
        {u"required: digit upper", RuleRefusalKind::UnexpectedCharacter,
         u"17文字目：「u」は書けません。ここには「,」か「;」を書いてください"},
        {u"required:", RuleRefusalKind::UnexpectedCharacter,
         u"末尾：文字の集まり（upper、lower、digit、special、ascii-printable、unicode か [ ] で"
         u"囲んだ文字）がありません"},
        {u"minlength: 0", RuleRefusalKind::ZeroBound,
         u"12文字目：0 は指定できません。1以上の整数を書いてください"},
        {u"allowed: [ ]", RuleRefusalKind::NoCharacters,
         u"このルールで使える文字がありません（空白は使いません）"},
        {u"minlength: 20; maxlength: 16", RuleRefusalKind::MinLengthAboveMaxLength,
         u"minlength の 20文字が maxlength の 16文字を超えています"},
        {u"minlength: 120", RuleRefusalKind::MinLengthAboveLimit,
         u"minlength の 120文字が、作れる最長の 99文字を超えています"},
        {u"maxlength: 2; required: upper; required: lower; required: digit",
         RuleRefusalKind::TooManyClauses,
         u"required の条件が 3個あり、最長 2文字のパスワードではすべてを満たせません"},
        {u"allowed: digit; required: [ ]", RuleRefusalKind::ClauseWithoutCharacter,
         u"27文字目：この required に使える文字がありません（空白は使いません）"},
        {u"allowed: [a]; minlength: 3; max-consecutive: 2", RuleRefusalKind::BoundsUnmeetable,
         u"同じ文字の連続や abc のような並びの制限（max-consecutive、max-sequential）のため "
         u"2文字までのパスワードしか作れず、minlength の 3文字に届きません"},
        {u"allowed: [ab]; required: [a]; required: [b]; max-sequential: 1",
         RuleRefusalKind::BoundsUnmeetable,
         u"同じ文字の連続や abc のような並びの制限（max-consecutive、max-sequential）のため、"
         u"許される長さでは required をすべて満たすパスワードが作れません"},
        {u"maxlength: 3; required: [a]; required: [b]; required: [c]; max-sequential: 1",
         RuleRefusalKind::BoundsUnmeetable,
         u"同じ文字の連続や abc のような並びの制限（max-consecutive、max-sequential）のため、"
         u"許される長さでは required をすべて満たすパスワードが作れません"},
    };
    // Indexed by the enumerator's value, so the kinds must run from 0 without gaps and stay below
    // kRuleRefusalKindCount.
    bool seen[kRuleRefusalKindCount] = {};
    for (const TextCase& c : cases) {
        SCOPED_TRACE(utf8(c.rule));
        const RuleRefusal refusal = refusalOf(c.rule);
        EXPECT_EQ(refusal.kind, c.kind);
        const std::u16string text = ruleRefusalText(refusal, c.rule);
        EXPECT_EQ(utf8(text), utf8(c.text));
        expectShownOnBytes(text);
        seen[static_cast<std::size_t>(refusal.kind)] = true;
    }
    // A kind added to the enumeration without a row in the table fails here, named by its number.
    for (std::size_t kind = 0; kind < kRuleRefusalKindCount; ++kind) {
        EXPECT_TRUE(seen[kind]) << "no case of kind " << kind;
    }
}

// Without the text, an unknown name goes by its first character; a long one is cut.
TEST(RuleTexts, AnUnknownNameIsQuotedWholeWhereTheTextIsAtHand) {
    const std::u16string misspelt = u"minlength: 8; requried: digit";
    // The rule is left out of the call on purpose: the refusal alone carries the place and the
    // found character, here the r at 15, but not the rest of the name.
    EXPECT_EQ(utf8(ruleRefusalText(refusalOf(misspelt))),
              "15文字目：「r」から始まる名前はありません。ここには名前（minlength、maxlength、"
              "allowed、required、max-consecutive、max-sequential のどれか）を書いてください");
    EXPECT_EQ(
        utf8(ruleRefusalText(refusalOf(u"allowed: [a], dgt"))),
        "15文字目：「d」から始まる文字の集まりはありません。ここには文字の集まり（upper、"
        "lower、digit、special、ascii-printable、unicode か [ ] で囲んだ文字）を書いてください");
    const std::u16string longName(40, u'x');
    const std::u16string text = ruleRefusalText(refusalOf(longName + u": 8"), longName + u": 8");
    // Of the 40 letters 31 stay and the ellipsis makes the 32nd character, so this pins where the
    // cut falls.
    const std::u16string start =
        u"1文字目：「" + std::u16string(31, u'x') + u"…」という名前はありません。";
    // Only the beginning is compared, as the list of expected names after it is covered by the
    // table above. A text shorter than start gives a shorter substr and fails the comparison
    // without throwing.
    EXPECT_EQ(utf8(text.substr(0, start.size())), utf8(start));
    expectShownOnBytes(text);
}

// Whatever a refusal holds, its text has a form on the byte-text path: every kind at every
// expectation, at the end or at an unusual character.
TEST(RuleTexts, EveryRefusalTextConvertsToCodePage932) {
    // The samples mix plain, blank, full-width, unseen and unrepresentable characters. The lone
    // surrogate is given as a number because a character literal cannot name it.
    const char32_t founds[] = {U'x',      U' ',    U'\u3000',     U'\uFF01', U'\u00E4',
                               U'\u00A0', U'\x7F', U'\U0001F600', 0xD800};
    for (std::size_t kind = 0; kind < kRuleRefusalKindCount; ++kind) {
        // SetSeparator is taken as the last enumerator; one placed after it would not be visited.
        for (int expected = 0; expected <= static_cast<int>(RuleExpected::SetSeparator);
             ++expected) {
            for (const char32_t found : founds) {
                for (const bool atEnd : {false, true}) {
                    // Filled in by hand, not parsed, so that kinds and expectations meet in pairs
                    // whether or not some rule leads to them.
                    RuleRefusal refusal;
                    refusal.kind = static_cast<RuleRefusalKind>(kind);
                    refusal.expected = static_cast<RuleExpected>(expected);
                    refusal.position = 7;
                    refusal.found = atEnd ? 0 : found;
                    refusal.atEnd = atEnd;
                    refusal.count = 5;
                    refusal.limit = 4;
                    const std::u16string text = ruleRefusalText(refusal);
                    SCOPED_TRACE(utf8(text));
                    EXPECT_FALSE(text.empty());
                    EXPECT_TRUE(isCp932Representable(text));
                    expectShownOnBytes(text);
                }
            }
        }
    }
}

struct SummaryCase {
    const char16_t* rule;
    const char16_t* summary;
};

TEST(RuleTexts, TheSummarySaysWhatTheRuleMeans) {
    // Characters that a clause requires count as allowed, so "required: upper; allowed: special"
    // leaves upper case and symbols. Sets are shown in code order however they were typed:
    // [-#+./:_] becomes #+-./:_ and [abc123] becomes 123abc. Lengths stop at 99, so a maxlength of
    // 150 adds no upper end, and a minlength of 99 reads as exactly 99.
    const SummaryCase cases[] = {
        // The typical Japanese rules.
        {u"minlength: 8; maxlength: 16; required: digit; required: lower, upper; "
         u"allowed: [-#+./:_]; max-consecutive: 2",
         u"8〜16文字・数字を1文字以上・英字を1文字以上・記号は #+-./:_ のみ・同じ文字の連続は2文字"
         u"まで"},
        {u"minlength: 8; maxlength: 16; required: lower, upper; required: digit",
         u"8〜16文字・英字を1文字以上・数字を1文字以上・記号なし"},
        {u"minlength: 8; allowed: upper, lower, digit, [-#+./:_]",
         u"8文字以上・記号は #+-./:_ のみ"},
        {u"max-consecutive: 2", u"1文字以上・同じ文字の連続は2文字まで"},
        {u"max-sequential: 2", u"1文字以上・abc や 123 のような並びは2文字まで"},
        // The lengths.
        {u"minlength: 12; maxlength: 12; allowed: digit", u"12文字・数字のみ"},
        {u"minlength: 6; maxlength: 150", u"6文字以上"},
        {u"minlength: 99", u"99文字"},
        // Each class, required or left out.
        {u"required: lower; required: upper; required: digit; required: special",
         u"1文字以上・英小文字を1文字以上・英大文字を1文字以上・数字を1文字以上・記号を1文字以上"},
        {u"allowed: lower, digit", u"1文字以上・英小文字と数字のみ"},
        {u"allowed: lower, digit, special", u"1文字以上・英大文字なし"},
        {u"allowed: upper, lower", u"1文字以上・英字のみ"},
        {u"required: upper; allowed: special",
         u"1文字以上・英大文字を1文字以上・英大文字と記号のみ"},
        // Classes in part, and clauses of other characters.
        {u"allowed: [abcdefghjkmnpqrstuvwxyz], digit",
         u"1文字以上・英小文字は abcdefghjkmnpqrstuvwxyz のみ・英大文字と記号なし"},
        {u"allowed: [abc123]", u"1文字以上・使える文字は 123abc のみ"},
        {u"required: digit, [#$]; allowed: lower, special",
         u"1文字以上・数字か「#$」を1文字以上・英大文字なし"},
        {u"required: [!]; allowed: upper, lower, digit, special", u"1文字以上・「!」を1文字以上"},
        {u"required: [#+]; allowed: lower, [#+]",
         u"1文字以上・記号を1文字以上・記号は #+ のみ・英大文字と数字なし"},
        // Repeated and implied clauses say nothing more; one that every password meets, nothing.
        {u"required: digit; required: digit, lower; required: digit",
         u"1文字以上・数字を1文字以上・英小文字と数字のみ"},
        {u"required: ascii-printable", u"1文字以上"},
        // The bounds at 1.
        {u"max-consecutive: 1; max-sequential: 1",
         u"1文字以上・同じ文字の連続なし・ab や 12 のような並びなし"},
        // The characters left out, by their code where code page 932 lacks them.
        {u"minlength: 8; allowed: lower, [§_]",
         u"8文字以上・記号は _ のみ・英大文字と数字なし（§ は使えないため除きました）"},
        {u"allowed: digit, [äöü’]",
         u"1文字以上・数字のみ（U+00E4 U+00F6 U+00FC ’ は使えないため除きました）"},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(utf8(c.rule));
        const std::u16string summary = ruleSummary(ruleOf(c.rule));
        EXPECT_EQ(utf8(summary), utf8(c.summary));
        expectShownOnBytes(summary);
    }
}

// A left-out character that cannot be seen, or that code page 932 lacks, goes by its code.
TEST(RuleTexts, TheLeftOutNoteConvertsWhateverWasLeftOut) {
    SiteRule rule = ruleOf(u"minlength: 8; maxlength: 8; allowed: digit");
    // Set directly on a parsed rule, so the note is tested apart from what the parser itself
    // leaves out. The tab goes by its code because it cannot be seen, while あ is shown as itself.
    rule.leftOut = U"\t\u00A0\u3042\U0001F600";
    // Appended separately, since a string literal cannot spell a lone surrogate as a universal
    // character name.
    rule.leftOut.push_back(0xD800);
    const std::u16string summary = ruleSummary(rule);
    EXPECT_EQ(utf8(summary),
              "8文字・数字のみ（U+0009 U+00A0 あ U+1F600 U+D800 は使えないため除きました）");
    expectShownOnBytes(summary);
}

TEST(RuleTexts, TheWaveDashIsTheCodePagesOwnOnTheBytePath) {
    // The literal is split after \x60 because a hex escape takes in as many hex digits as follow;
    // joined, the 1 and 6 would become part of it.
    EXPECT_EQ(windowTextBytes(u"8〜16文字"),
              "8\x81\x60"
              "16\x95\xb6\x8e\x9a");
    EXPECT_EQ(windowTextBytes(u"〜"), "\x81\x60");
    EXPECT_EQ(windowTextBytes(u""), "");
    // Every other unit as toCp932 has it.
    EXPECT_EQ(windowTextBytes(u"a€b"), toCp932(u"a€b"));
    // The wide form keeps U+301C as it is; the special byte pair belongs to the char form alone.
    EXPECT_EQ(windowTextIn<char16_t>(u"8〜16文字"), u"8〜16文字");
    EXPECT_EQ(windowTextIn<char>(u"8〜16文字"), windowTextBytes(u"8〜16文字"));
}

}  // namespace
}  // namespace zelmar

// Passwords under a site's rule: each one meets the rule, every allowed password of a length is
// as likely as any other, the lengths keep within the rule's range, and nothing else of the
// request plays a part.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "entropy.h"
#include "refusal.h"
#include "rule_brute_force.h"
#include "rule_counting.h"
#include "test_support.h"

namespace zelmar {
namespace {

using test::allowedPasswords;
using test::allowsPassword;
using test::ruleOf;

// Takes every password of a command.
template <class Unit>
struct CollectingStream : BasicPasswordStream<Unit> {
    std::vector<std::basic_string<Unit>> passwords;
    // Calls that are not a password. Under a rule this must stay at 0: no notice is given and the
    // length fields are not rewritten.
    int otherCalls = 0;

    // Does not ask to stop, so the count handed to generateForHost decides how many passwords
    // arrive.
    bool takesMore() const override { return true; }
    void notify(const Outcome&) override { ++otherCalls; }
    void setLengthFieldText(LengthField, std::basic_string_view<Unit>) override { ++otherCalls; }
    void showPassword(std::basic_string_view<Unit> password) override {
        passwords.emplace_back(password);
    }
};

// Sets the rule and the lengths on top of the default request. The rule's text is UTF-16 for both
// unit types, so a wide and a byte request made from one text carry the same rule.
template <class Unit>
BasicGenerationRequest<Unit> ruleRequest(std::u16string_view text,
                                         std::array<std::int32_t, 2> lengths) {
    BasicGenerationRequest<Unit> request = defaultRequest<Unit>();
    request.rule = ruleOf(text);
    request.lengthValues = lengths;
    return request;
}

// Seeds a generator of its own, so the same request, count and seed give the same passwords again.
template <class Unit>
std::vector<std::basic_string<Unit>> passwordsOf(const BasicGenerationRequest<Unit>& request,
                                                 std::int32_t count, std::uint32_t seed) {
    CollectingStream<Unit> stream;
    MT19937 random(seed);
    EXPECT_EQ(generateForHost(request, count, random, stream), std::nullopt);
    EXPECT_EQ(stream.otherCalls, 0);
    return stream.passwords;
}

// Takes each unit's value over as a char, which is right for ASCII alone; a rule's characters are
// below 128.
std::string narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

// A rule and the lengths asked for, which may reach outside the rule: {1, 99} stands beside a rule
// of 8 to 16.
struct RuleCase {
    const char16_t* text;
    std::array<std::int32_t, 2> lengths;
};

// Japanese sites' rules and rules that push each way of drawing to its edges.
constexpr RuleCase kRules[] = {
    {u"minlength: 8; maxlength: 16; required: lower, upper; required: digit; allowed: [-#+./:_]; "
     u"max-consecutive: 2",
     {1, 99}},
    {u"required: upper; required: lower; required: digit; required: [-#+./:_]; "
     u"max-consecutive: 2; max-sequential: 3",
     {99, 99}},
    {u"required: upper; required: lower; required: digit; required: special; max-consecutive: 1; "
     u"max-sequential: 1",
     {4, 12}},
    {u"allowed: digit; max-sequential: 2; max-consecutive: 2", {4, 20}},
    {u"allowed: digit; max-sequential: 1; max-consecutive: 1", {30, 40}},
    {u"required: [#]; required: [$]; required: [%]; allowed: ascii-printable", {3, 10}},
    {u"required: [a]; required: [b]; required: [c]; required: [d]; allowed: lower; "
     u"max-consecutive: 40",
     {60, 99}},
    {u"allowed: [ab]; max-consecutive: 1; required: [a]", {1, 9}},
    {u"allowed: [xyz]; max-sequential: 1; required: [y]", {5, 7}},
    {u"minlength: 6; maxlength: 8; required: [0123]; required: [AB]; allowed: [0123AB]; "
     u"max-consecutive: 1; max-sequential: 1",
     {7, 7}},
};

TEST(RuleGeneration, EveryPasswordMeetsItsRuleOnBothTextPaths) {
    std::uint32_t seed = 1;
    for (const RuleCase& c : kRules) {
        SCOPED_TRACE(test::traceText(c.text));
        const GenerationRequest wide = ruleRequest<char16_t>(c.text, c.lengths);
        const ByteGenerationRequest bytes = ruleRequest<char>(c.text, c.lengths);
        const auto [shortest, longest] = ruleLengthRange(*wide.rule, wide.lengthValues);
        const std::vector<std::u16string> widePasswords = passwordsOf(wide, 300, seed);
        // The same seed on both paths: the unit type must not change the draws, so password i has
        // to be the same text in each list.
        const std::vector<std::string> bytePasswords = passwordsOf(bytes, 300, seed);
        ++seed;
        ASSERT_EQ(widePasswords.size(), 300u);
        ASSERT_EQ(bytePasswords.size(), 300u);
        for (std::size_t i = 0; i < widePasswords.size(); ++i) {
            const std::string password = narrow(widePasswords[i]);
            EXPECT_TRUE(allowsPassword(*wide.rule, password)) << password;
            EXPECT_GE(static_cast<std::int32_t>(password.size()), shortest);
            EXPECT_LE(static_cast<std::int32_t>(password.size()), longest);
            EXPECT_EQ(bytePasswords[i], password);
        }
    }
}

// One length per case, so that a password's likelihood is not mixed with that of its length, and
// the way of drawing that countRule must choose for it.
struct UniformCase {
    const char16_t* text;
    std::int32_t length;
    RuleDrawing drawing;
};

// Small enough to try every password, each way of drawing at least once.
constexpr UniformCase kUniformCases[] = {
    {u"allowed: [abc]; max-consecutive: 2", 4, RuleDrawing::Rejection},
    {u"allowed: [abcdef]; required: [a]; max-sequential: 2", 3, RuleDrawing::Rejection},
    {u"allowed: [abcdefgh]; required: [a]; required: [b]", 3, RuleDrawing::ClauseCounting},
    {u"allowed: [abcdefgh]; required: [a]; required: [b]; max-consecutive: 1", 4,
     RuleDrawing::ClauseCounting},
    {u"allowed: [0123]; max-sequential: 1; max-consecutive: 1", 5, RuleDrawing::FullCounting},
    {u"allowed: [0123]; required: [0]; max-sequential: 1; max-consecutive: 1", 6,
     RuleDrawing::FullCounting},
    {u"allowed: [abcX]; required: [X]; required: [a]; max-sequential: 1; max-consecutive: 1", 6,
     RuleDrawing::FullCounting},
    // Blocks of one to three of a character.
    {u"allowed: [0123]; max-sequential: 1; max-consecutive: 3", 7, RuleDrawing::FullCounting},
    {u"allowed: [01X]; required: [X]; max-sequential: 1; max-consecutive: 3", 7,
     RuleDrawing::FullCounting},
};

TEST(RuleGeneration, EveryAllowedPasswordIsEquallyLikely) {
    std::uint32_t seed = 100;
    for (const UniformCase& c : kUniformCases) {
        SCOPED_TRACE(test::traceText(c.text));
        const GenerationRequest request = ruleRequest<char16_t>(c.text, {c.length, c.length});
        const RuleCounting counting = countRule(*request.rule, request.lengthValues, false);
        ASSERT_EQ(counting.lengths.size(), 1u);
        EXPECT_EQ(counting.lengths[0].drawing, c.drawing);

        const std::vector<std::string> allowed =
            allowedPasswords(*request.rule, static_cast<std::size_t>(c.length));
        ASSERT_FALSE(allowed.empty());
        EXPECT_EQ(counting.lengths[0].count, static_cast<double>(allowed.size()));
        constexpr double kPerPassword = 400;
        // On average 400 draws for each allowed password. The first case has 66 of them (81 words
        // of four letters less the 15 with three or four alike in a row), so it takes 26400 draws.
        const auto draws =
            static_cast<std::int32_t>(kPerPassword * static_cast<double>(allowed.size()));
        std::map<std::string, double> seen;
        for (const std::u16string& password : passwordsOf(request, draws, seed++)) {
            seen[narrow(password)] += 1;
        }
        // Must come before the loop below, whose seen[password] adds an entry of 0 for a password
        // that was not drawn.
        ASSERT_EQ(seen.size(), allowed.size());  // each one seen, and nothing else
        double chiSquare = 0;
        for (const std::string& password : allowed) {
            const double off = seen[password] - kPerPassword;
            // Pearson's statistic: the squared distance from the expected number, over that
            // number. A password drawn 420 times adds 20 * 20 / 400 = 1, and one not drawn at all
            // adds 400.
            chiSquare += off * off / kPerPassword;
        }
        // Six standard deviations above the mean of a uniform draw's statistic.
        const auto freedom = static_cast<double>(allowed.size() - 1);
        // A uniform draw's statistic has a mean of freedom and a variance of 2 * freedom. With 66
        // passwords freedom is 65, so the limit is 65 + 6 * sqrt(130) + 1, about 134. The seeds
        // are fixed, so a run gives the same result as the one before.
        EXPECT_LT(chiSquare, freedom + 6 * std::sqrt(2 * freedom) + 1) << allowed.size();
    }
}

// A stream of passwords is the passwords and draws of as many single commands, whichever way
// the rule draws.
TEST(RuleGeneration, AStreamIsSingleCommandsOneAfterAnother) {
    for (const UniformCase& c : kUniformCases) {
        SCOPED_TRACE(test::traceText(c.text));
        // Lengths from 1 up, so that the draw of the length is part of what must agree.
        const GenerationRequest request = ruleRequest<char16_t>(c.text, {1, c.length});
        MT19937 streamed(31);
        CollectingStream<char16_t> stream;
        EXPECT_EQ(generateForHost(request, 5, streamed, stream), std::nullopt);
        MT19937 singles(31);
        for (const std::u16string& password : stream.passwords) {
            EXPECT_EQ(test::generateOne(request, singles), password);
        }
        // Equal next draws show that both generators stand at the same place: the stream took as
        // many draws as the single commands together.
        EXPECT_EQ(streamed.draw(), singles.draw());
    }
}

TEST(RuleGeneration, LengthsAreClampedIntoTheRuleWithoutRewritingTheFields) {
    struct Case {
        std::array<std::int32_t, 2> values;
        std::int32_t shortest;
        std::int32_t longest;
    };
    // The two values may come in either order, and each is brought into 8 to 16: {20, 12} becomes
    // 16 and 12, so 12 to 16; {0, 5} becomes 8 and 8; {150, -4} becomes 16 and 8.
    for (const Case& c : {Case{{3, 30}, 8, 16}, Case{{20, 12}, 12, 16}, Case{{0, 5}, 8, 8},
                          Case{{150, -4}, 8, 16}}) {
        const GenerationRequest request =
            ruleRequest<char16_t>(u"minlength: 8; maxlength: 16; allowed: [ab]", c.values);
        std::map<std::size_t, int> lengths;
        for (const std::u16string& password : passwordsOf(request, 2000, 5)) {
            ++lengths[password.size()];
        }
        // 2000 passwords over at most nine lengths are about 222 or more for each, so a length
        // that can be drawn does turn up.
        ASSERT_EQ(lengths.size(), static_cast<std::size_t>(c.longest - c.shortest + 1));
        EXPECT_EQ(lengths.begin()->first, static_cast<std::size_t>(c.shortest));
        // One command as the window runs it: no word to the length fields.
        test::CommandRun<char16_t> run = test::runCommand(request, 5);
        EXPECT_EQ(run.ending, std::nullopt);
        EXPECT_TRUE(run.host.fieldTexts.empty());
        EXPECT_TRUE(run.host.notices.empty());
        EXPECT_EQ(run.host.passwords.size(), 1u);
    }
}

TEST(RuleGeneration, LengthsThatNoPasswordMeetsAreLeftOut) {
    // One 'a' at most three times in a row: of lengths 2 to 6 only 2 and 3 have a password.
    const GenerationRequest request =
        ruleRequest<char16_t>(u"allowed: [a]; max-consecutive: 3", {2, 6});
    std::map<std::u16string, int> seen;
    for (const std::u16string& password : passwordsOf(request, 1000, 8)) {
        ++seen[password];
    }
    ASSERT_EQ(seen.size(), 2u);
    // About 500 of the 1000 fall on each length, with a standard deviation of about 16, so 400
    // lies more than six deviations below.
    EXPECT_GT(seen[u"aa"], 400);
    EXPECT_GT(seen[u"aaa"], 400);
    // Two equally likely lengths with one password each: log2(2) + 0, one bit.
    EXPECT_DOUBLE_EQ(entropyBits(request).value_or(-1), 1.0);
}

TEST(RuleGeneration, ARuleThatNoPasswordOfTheLengthsMeetsIsRefused) {
    struct Case {
        std::array<std::int32_t, 2> values;
        std::size_t shorter;
        std::size_t longer;
    };
    // Three clauses without a shared character need three places. The second case gives its values
    // in reverse, and the outcome must still name the shorter length first.
    for (const Case& c : {Case{{2, 2}, 2, 2}, Case{{2, 1}, 1, 2}}) {
        const GenerationRequest request =
            ruleRequest<char16_t>(u"required: lower; required: upper; required: digit", c.values);
        const Outcome expected =
            outcomeOf(OutcomeKind::RuleUnmeetableAtLength, c.shorter, c.longer);
        // Scripted with no draws, as the refusal must come before the first one is taken.
        MT19937 untouched = test::scriptedGenerator({});
        test::CommandRun<char16_t> run = test::runCommand(request, untouched);
        EXPECT_EQ(run.ending, expected);
        EXPECT_TRUE(run.host.passwords.empty());
        EXPECT_EQ(run.host.calls, 0);
        EXPECT_EQ(test::drawsTaken(run.random), 0u);
        // The refusal can also be asked for without running the command. It must be the same
        // there, and it leaves no entropy to show.
        EXPECT_EQ(refusalOf(request), expected);
        EXPECT_EQ(entropyBits(request), std::nullopt);
        const ByteGenerationRequest bytes =
            ruleRequest<char>(u"required: lower; required: upper; required: digit", c.values);
        EXPECT_EQ(refusalOf(bytes), expected);
    }
}

TEST(RuleGeneration, MoreClausesThanCanBeCountedAreRefused) {
    // Six clauses are counted here, one more than can be: [a] to [f]. A password that meets [a]
    // meets [-a] as well, so that one adds nothing to follow.
    const GenerationRequest request = ruleRequest<char16_t>(
        u"required: [a]; required: [b]; required: [c]; required: [d]; required: [e]; "
        u"required: [f]; required: [-a]; "  // holds [a], so it does not count
        u"max-consecutive: 3",
        {20, 20});
    const Outcome expected =
        outcomeOf(OutcomeKind::RuleTooManyClauses, kMostCountedClauses, kMostCountedClauses + 1);
    EXPECT_EQ(test::runCommand(request, 1).ending, expected);
    EXPECT_EQ(refusalOf(request), expected);
    EXPECT_EQ(entropyBits(request), std::nullopt);
    EXPECT_EQ(uncountedRuleRefusal(*request.rule), expected);  // whatever the lengths

    GenerationRequest fewer = request;
    // Erases [b] and not [a]. Without [a], the clause [-a] would no longer be implied and would
    // count itself, which leaves six; without [b] five are left. The rule's characters stay as
    // they were.
    fewer.rule->clauses.erase(fewer.rule->clauses.begin() + 1);
    ASSERT_EQ(distinctClauses(fewer.rule->clauses).size(), kMostCountedClauses);
    EXPECT_EQ(refusalOf(fewer), std::nullopt);
    EXPECT_EQ(uncountedRuleRefusal(*fewer.rule), std::nullopt);
    for (const std::u16string& password : passwordsOf(fewer, 20, 3)) {
        EXPECT_TRUE(allowsPassword(*fewer.rule, narrow(password)));
    }
}

TEST(RuleGeneration, TheClassesFreeTextMethodFormAndEveryClassPlayNoPart) {
    const char16_t* text = u"minlength: 6; maxlength: 10; required: digit; allowed: [ab]";
    const GenerationRequest plain = ruleRequest<char16_t>(text, {6, 10});
    GenerationRequest cluttered = plain;
    test::check(cluttered, {"HalEngSma", "Free"});
    cluttered.freeText = std::u16string(60, u'x');  // over the limit
    cluttered.everyClass = true;
    cluttered.formEnabled = true;
    cluttered.formPattern = u"AB*";
    // The clutter stays on under both methods. Refusal, entropy, passwords and draws must match
    // those of the plain request each time.
    for (const Method method : {Method::Random, Method::Rearrange}) {
        cluttered.method = method;
        EXPECT_EQ(refusalOf(cluttered), std::nullopt);
        EXPECT_FALSE(nothingToDraw(cluttered));
        EXPECT_EQ(entropyBits(cluttered), entropyBits(plain));
        test::CommandRun<char16_t> run = test::runCommand(cluttered, 21);
        test::CommandRun<char16_t> expected = test::runCommand(plain, 21);
        EXPECT_EQ(run.ending, std::nullopt);
        // The one call is the password shown: no notice is given about the free text that is over
        // its limit.
        EXPECT_EQ(run.host.calls, 1);
        EXPECT_EQ(run.host.passwords, expected.host.passwords);
        EXPECT_EQ(run.random.draw(), expected.random.draw());
    }
    // Nothing checked at all: the rule still has its characters.
    EXPECT_FALSE(nothingToDraw(plain));
}

// Gives zeros from its limit-th draw on and says so, as a system source whose fill failed.
struct FailingSource {
    MT19937 random{3};
    std::uint32_t draws = 0;
    std::uint32_t limit = 0;
    int dropped = 0;
    // The count goes up before the test: with limit 1 the first draw is real and the second, 2 >
    // 1, gives 0.
    std::uint32_t draw() { return ++draws > limit ? 0 : random.draw(); }
    // Turns true once a zero has been handed out, not before, and then stays true, so it has to be
    // asked after drawing.
    bool failed() const { return draws > limit; }
    // Counted because a failed command must make this call exactly once.
    void dropUnusedDraws() { ++dropped; }
};

TEST(RuleGeneration, AFailedSourceEndsTheCommandEvenWhereItsZerosNeverMeetTheRule) {
    // Zeros pick 'a' at every place, which never meets the clause: each way of drawing must
    // still end.
    for (const UniformCase& c :
         {UniformCase{u"allowed: [ab]; required: [b]", 4, RuleDrawing::Rejection},
          UniformCase{u"allowed: [abcdefgh]; required: [h]; "
                      u"max-consecutive: 1",
                      2, RuleDrawing::ClauseCounting},
          UniformCase{u"allowed: [0123]; max-sequential: 1; "
                      u"max-consecutive: 1",
                      5, RuleDrawing::FullCounting}}) {
        SCOPED_TRACE(test::traceText(c.text));
        const GenerationRequest request = ruleRequest<char16_t>(c.text, {c.length, c.length});
        // Makes sure that the case is drawn in the way it stands for, as the failure must be
        // noticed in each of the three.
        EXPECT_EQ(countRule(*request.rule, request.lengthValues, false).lengths[0].drawing,
                  c.drawing);
        // Fails at the first draw, after one real draw and after three, so that the zeros begin at
        // different steps of the command.
        for (const std::uint32_t limit : {0u, 1u, 3u}) {
            test::RecordingHost<char16_t> host;
            test::RecordingOutput output;
            FailingSource source{.limit = limit};
            EXPECT_EQ(test::kindOf(generate(request, source, host, output)),
                      OutcomeKind::RandomUnavailable);
            EXPECT_TRUE(host.passwords.empty());
            EXPECT_EQ(source.dropped, 1);
        }
    }
}

// TEST_F takes the fixture's name as the suite's name, so this empty class gives the batch test a
// suite of its own on top of InFreshDirectory.
class RuleBatch : public test::InFreshDirectory {};

TEST_F(RuleBatch, EveryLineOfTheBatchMeetsTheRule) {
    GenerationRequest request =
        ruleRequest<char16_t>(u"required: lower; required: digit; max-consecutive: 1", {8, 12});
    request.batchEnabled = true;
    request.batchCount = 50;
    test::CommandRun<char16_t> run = test::runCommand(request, 17);
    EXPECT_EQ(run.ending, std::nullopt);
    // The batch opens its output a single time, and the next line reads what was recorded at that
    // open, so there has to be one.
    ASSERT_EQ(run.output.opens(), 1);
    const std::vector<std::string> lines = test::splitLines(run.output.filesAtOpen[0].value());
    ASSERT_EQ(lines.size(), 50u);
    for (const std::string& line : lines) {
        EXPECT_TRUE(allowsPassword(*request.rule, line)) << line;
    }
}

}  // namespace
}  // namespace zelmar

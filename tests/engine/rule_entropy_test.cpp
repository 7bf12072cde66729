// The counts under a site's rule against every password tried, and against a plain count that
// follows each password place by place, and the entropy that they give.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "entropy.h"
#include "rule_brute_force.h"
#include "rule_counting.h"
#include "test_support.h"

namespace zelmar {
namespace {

using test::allowedPasswords;
using test::ruleOf;

// A rule's text and the request's lengths, shortest first and both included.
struct CountCase {
    const char16_t* text;
    std::array<std::int32_t, 2> lengths;
};

// Small enough for allowedPasswords, whose work is the number of characters to the power of the
// length. The heaviest row has eight characters at up to six places, 262144 passwords at the
// longest.
constexpr CountCase kSmallRules[] = {
    {u"allowed: [abc]", {1, 5}},
    {u"allowed: [abc]; max-consecutive: 2; required: [c]", {1, 7}},
    {u"allowed: [abcd]; max-sequential: 2; required: [a]; required: [d]", {2, 7}},
    {u"allowed: [0123]; max-sequential: 1; max-consecutive: 1", {1, 8}},
    {u"allowed: [89:AZ[az{]; max-sequential: 1", {1, 5}},  // the sequences end at 9, Z and z
    {u"allowed: [-a]; required: [-]; max-consecutive: 1", {1, 9}},
    {u"allowed: [abcXYZ12]; required: [a12]; required: [XY]; required: [b2]; "
     u"max-consecutive: 2; max-sequential: 2",
     {3, 6}},
    {u"allowed: [a]; max-consecutive: 3", {1, 6}},
    {u"allowed: [abc]; max-consecutive: 3; max-sequential: 2; required: [c]", {1, 8}},
    {u"allowed: [ab]; max-consecutive: 4; required: [b]", {1, 12}},
};

TEST(RuleCounting, CountsEqualThePasswordsTriedOneByOne) {
    for (const CountCase& c : kSmallRules) {
        SCOPED_TRACE(test::traceText(c.text));
        const SiteRule rule = ruleOf(c.text);
        const RuleCounting counting = countRule(rule, c.lengths, false);
        std::vector<RuleLength> expected;
        for (std::int32_t length = c.lengths[0]; length <= c.lengths[1]; ++length) {
            const auto allowed = allowedPasswords(rule, static_cast<std::size_t>(length)).size();
            // A length that no password meets must be missing from the counts, not listed with 0.
            // Under [a] with max-consecutive 3 and lengths 1 to 6, the entries expected are
            // lengths 1, 2 and 3.
            if (allowed > 0) {
                expected.push_back({length, static_cast<double>(allowed)});
            }
        }
        ASSERT_EQ(counting.lengths.size(), expected.size());
        double bits = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(counting.lengths[i].length, expected[i].length);
            EXPECT_EQ(counting.lengths[i].count, expected[i].count) << expected[i].length;
            bits += std::log2(expected[i].count);
        }
        GenerationRequest request = defaultRequest<char16_t>();
        request.rule = rule;
        request.lengthValues = c.lengths;
        const auto lengths = static_cast<double>(expected.size());
        // The length is drawn evenly among those that have a password, then the password evenly
        // within it, so the entropy is log2 of the number of lengths plus the mean of log2(count).
        // For [a] with lengths 1 to 3 that is log2(3) + 0, about 1.585. An absent value becomes
        // -1, which cannot pass since neither term is negative.
        EXPECT_NEAR(entropyBits(request).value_or(-1), std::log2(lengths) + bits / lengths, 1e-12);
    }
}

// The passwords that meet the rule, counted along every place with the whole run so far in the
// state (memoized), for lengths too long to try one by one.
class PlainCount {
public:
    // Keeps a reference, so the rule must outlive the object and stay unchanged: the memo holds
    // sums that are right for this rule alone.
    explicit PlainCount(const SiteRule& rule)
        : rule_(rule), characters_(test::charactersOf(rule)) {}

    // '\0' as the last character says that none is placed yet. The memo is kept between calls, so
    // a longer length reuses endings summed for a shorter one.
    double of(std::int32_t length) { return ways(length, 0, '\0', 0, 0, 0); }

private:
    // The number of ways to fill the places left, given what the places before have fixed: the
    // clauses met, as bits, the last character and the three runs that end at it.
    double ways(std::int32_t left, std::uint32_t met, char last, int identical, int up, int down) {
        if (left == 0) {
            // With n clauses a finished password counts when the n low bits are set: for three,
            // met is 7 and 7 + 1 equals 1 << 3. Without clauses 0 + 1 equals 1 << 0, so it counts
            // too.
            return met + 1 == std::uint32_t{1} << rule_.clauses.size() ? 1 : 0;
        }
        // Packs the state without overlap: seven bits each for down, up, identical and last,
        // twelve for met, and left from bit 40 on. This needs runs below 128 and at most twelve
        // clauses; beyond that two states could share a key.
        const std::uint64_t key =
            (static_cast<std::uint64_t>(left) << 40) | (std::uint64_t{met} << 28) |
            (static_cast<std::uint64_t>(static_cast<unsigned char>(last)) << 21) |
            (static_cast<std::uint64_t>(identical) << 14) | (static_cast<std::uint64_t>(up) << 7) |
            static_cast<std::uint64_t>(down);
        if (const auto found = memo_.find(key); found != memo_.end()) {
            return found->second;
        }
        double total = 0;
        for (const char c : characters_) {
            const bool follows = last != '\0';
            const bool sameClass = follows && test::sequenceClassOf(c) != 0 &&
                                   test::sequenceClassOf(c) == test::sequenceClassOf(last);
            // A run that no bound looks at is not followed, so that the states stay few.
            const bool identicalFollowed = rule_.maxConsecutive.has_value();
            const bool sequenceFollowed = rule_.maxSequential.has_value();
            const int nextIdentical = identicalFollowed && follows && c == last ? identical + 1 : 1;
            const int nextUp = sequenceFollowed && sameClass && c == last + 1 ? up + 1 : 1;
            const int nextDown = sequenceFollowed && sameClass && c + 1 == last ? down + 1 : 1;
            if ((rule_.maxConsecutive && nextIdentical > *rule_.maxConsecutive) ||
                (rule_.maxSequential && std::max(nextUp, nextDown) > *rule_.maxSequential)) {
                // A run past its bound cannot be undone by later characters, so the whole branch
                // adds nothing. With max-consecutive 2, a third 'a' after "aa" ends here.
                continue;
            }
            std::uint32_t nextMet = met;
            for (std::size_t k = 0; k < rule_.clauses.size(); ++k) {
                nextMet |= rule_.clauses[k].test(static_cast<std::size_t>(c)) ? 1u << k : 0;
            }
            total += ways(left - 1, nextMet, c, nextIdentical, nextUp, nextDown);
        }
        memo_[key] = total;
        return total;
    }

    const SiteRule& rule_;
    std::string characters_;
    std::unordered_map<std::uint64_t, double> memo_;
};

TEST(RuleCounting, LongPasswordsCountAsAPlainPlaceByPlaceCount) {
    const CountCase cases[] = {
        {u"minlength: 8; maxlength: 16; required: lower, upper; required: digit; "
         u"allowed: [-#+./:_]; max-consecutive: 2",
         {8, 16}},
        {u"required: upper; required: lower; required: digit; required: [-#+./:_]; "
         u"max-consecutive: 2; max-sequential: 3",
         {30, 30}},
        {u"allowed: digit; max-sequential: 2; max-consecutive: 1; required: [0]", {20, 24}},
        {u"allowed: digit; max-sequential: 3; max-consecutive: 4; required: [0]; required: [9]",
         {25, 30}},
        {u"allowed: [abXY]; max-consecutive: 7; required: [Y]", {40, 40}},
        {u"allowed: [abcdefgh0123456]; max-sequential: 5; max-consecutive: 2; required: [h]",
         {28, 30}},
        // Clauses that share characters, one holding another (so not counted).
        {u"required: [abc]; required: [cde]; required: [abcdef]; allowed: lower; "
         u"max-sequential: 3",
         {12, 12}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(test::traceText(c.text));
        const SiteRule rule = ruleOf(c.text);
        PlainCount plain(rule);
        const RuleCounting counting = countRule(rule, c.lengths, false);
        ASSERT_EQ(counting.lengths.size(),
                  static_cast<std::size_t>(c.lengths[1] - c.lengths[0] + 1));
        for (const RuleLength& length : counting.lengths) {
            const double expected = plain.of(length.length);
            // Counts this long can pass 2^53, where a double rounds and the two ways of counting
            // may round differently, so the ratio is compared and not the value.
            EXPECT_NEAR(length.count / expected, 1.0, 1e-13) << length.length;
        }
    }
}

TEST(RuleCounting, CountsBelowTwoToThe53AreExactIntegers) {
    // 8 characters at length 17: 2^51 passwords without the bound, exact in a double.
    const SiteRule rule = ruleOf(u"allowed: [abcdefgh]; max-consecutive: 3; required: [a]");
    PlainCount plain(rule);
    const RuleCounting counting = countRule(rule, {17, 17}, false);
    ASSERT_EQ(counting.lengths.size(), 1u);
    EXPECT_EQ(counting.lengths[0].count, plain.of(17));
    EXPECT_EQ(counting.lengths[0].count, std::floor(counting.lengths[0].count));
}

TEST(RuleCounting, TheHeaviestRuleHasEveryLengthCounted) {
    const SiteRule rule = ruleOf(
        u"required: upper; required: lower; required: digit; required: special; "
        u"max-consecutive: 2; max-sequential: 3");
    const RuleCounting counting = countRule(rule, {1, 99}, false);
    // Upper, lower, digit and special share no character, so the four clauses need four places,
    // and lengths 1 to 3 drop out of the 99.
    ASSERT_EQ(counting.lengths.size(), 96u);  // lengths 4 to 99
    EXPECT_EQ(counting.lengths.front().length, 4);
    // Nearly every password of 94 characters at length 99 meets the rule.
    const double bits = std::log2(counting.lengths.back().count);
    // 94^99 is about 2^649, still within a double's range. Less than 0.1 bit below it means that
    // more than 93 percent of those passwords meet the rule.
    EXPECT_GT(bits, 99 * std::log2(94.0) - 0.1);
    EXPECT_LT(bits, 99 * std::log2(94.0));
}

}  // namespace
}  // namespace zelmar

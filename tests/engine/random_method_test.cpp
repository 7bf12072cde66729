/*
 * Checks the random-password method from two sides. Scripted generators feed chosen draws to whole
 * commands, which fixes the exact password and the number of draws taken; seeded MT19937 runs then
 * check length ranges and character shares over many passwords. The rule under test draws a length
 * first, then goes position by position through the checked classes in class order: the first one
 * picks, and each later one takes a test draw and overwrites the character if it passes. Since
 * results depend on the draw sequence, an added, dropped or reordered draw in the engine shows up
 * here. Length clamping and the free-text limit are checked through what the host records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "generation.h"
#include "refusal.h"
#include "test_support.h"

namespace zelmar {
namespace {

using test::check;
using test::drawsTaken;
using test::scriptedGenerator;
using test::setCharacters;
using test::setFrequency;
using test::wideRequest;

// One command on scripted draws: the password and how many draws it took.
struct ScriptedCase {
    const char* name;
    // Applied to a fresh wideRequest(), so a case states just the settings that differ from the
    // defaults.
    std::function<void(GenerationRequest&)> setUp;
    // Raw 32-bit generator outputs, in the order the command consumes them and before any
    // remainder is taken.
    std::vector<std::uint32_t> draws;
    std::u16string password;
    // Counts the length draw as well. It catches a test draw that is skipped or added without
    // changing the password.
    std::uint32_t drawCount;
};

// Frequencies 3 of 36: a test draw of 0 passes, 35 fails.
std::vector<std::uint32_t> allTwelveDraws(bool testsPass) {
    // Yields 2 + 11 * 2 = 24 draws when the tests pass and 2 + 11 = 13 when they fail, because a
    // failed test is not followed by a pick.
    std::vector<std::uint32_t> draws{0, 1};  // length, then the first class's pick
    for (int i = 1; i < 12; ++i) {
        draws.push_back(testsPass ? 0 : 35);
        if (testsPass) {
            draws.push_back(0);
        }
    }
    return draws;
}

// Stores the bounds in the order given, so a case can put the larger one first.
void lengths(GenerationRequest& request, std::int32_t first, std::int32_t second) {
    request.lengthValues = {first, second};
}

TEST(RandomMethod, ScriptedDraws) {
    const ScriptedCase cases[] = {
        {"only HalNum: one draw for the length and one per position",
         [](GenerationRequest& r) {
             // Equal bounds leave one possible length: 3 + 7 mod 1 = 3. The picks 0, 9 and 15 mod
             // 10 = 5 are places in 1234567890 and give 1, 0 and 6.
             check(r, {"HalNum"});
             lengths(r, 3, 3);
         },
         {7, 0, 9, 15},
         u"106",
         4},
        {"the length is lo + draw mod (hi - lo + 1) whichever bound is first",
         [](GenerationRequest& r) {
             // Here lo = 3 and there are three possible lengths, so draw 5 gives 3 + 5 mod 3 = 5.
             check(r, {"HalNum"});
             lengths(r, 5, 3);
         },
         {5, 0, 1, 2, 3, 4},
         u"12345",
         6},
        {"a later class takes part when (w - 1) >= t mod D, and overwrites",
         [](GenerationRequest& r) {
             // Both frequencies are 3, so D = 6 and w - 1 = 2. Pick 0 writes a, test 2 is the
             // largest that passes, and pick 4 replaces the a with 5.
             check(r, {"HalEngSma", "HalNum"});
             lengths(r, 1, 1);
         },
         {0, 0, 2, 4},
         u"5",
         4},
        {"a later class stays out when t mod D = w",
         [](GenerationRequest& r) {
             // With w = 3, test 3 is the smallest that fails, since 2 >= 3 is false. No pick
             // follows it, so the a stays and the command ends after three draws.
             check(r, {"HalEngSma", "HalNum"});
             lengths(r, 1, 1);
         },
         {0, 0, 3},
         u"a",
         3},
        {"remainders are exact at the top of the 32-bit range",
         [](GenerationRequest& r) {
             // Draws this large would turn negative in signed 32-bit arithmetic and give other
             // remainders, so the case holds the engine to unsigned values.
             check(r, {"HalEngSma", "HalNum"});
             lengths(r, 1, 1);
         },
         {0, 4294967295u, 4294967292u, 4294967295u},  // 21 mod 26; 0 mod 6 passes; 5 mod 10
         u"6",
         4},
        {"frequencies weight the test: 1 and 5 give D = 6 and threshold 4",
         [](GenerationRequest& r) {
             // A passed test costs two draws and a failed one costs one: 1 for the length, 3 for
             // position 0 and 2 for position 1 make 6.
             check(r, {"HalEngSma", "HalNum"});
             setFrequency(r, "HalEngSma", 1);
             setFrequency(r, "HalNum", 5);
             lengths(r, 2, 2);
         },
         {0, 0, 4, 1, 1, 5},  // position 0: test 4 passes; position 1: test 5 fails
         u"2b",
         6},
        {"frequency 0 wraps to an always passing test that still draws",
         [](GenerationRequest& r) {
             // In unsigned arithmetic w - 1 = 0 - 1 becomes 4294967295, which no remainder
             // exceeds. D is 3 + 0 = 3, so the test draw is still consumed before pick 1 gives 2.
             check(r, {"HalEngSma", "HalNum"});
             setFrequency(r, "HalNum", 0);
             lengths(r, 1, 1);
         },
         {0, 0, 4294967295u, 1},
         u"2",
         4},
        {"weight total 0: no test draws, every class picks, the last decides",
         [](GenerationRequest& r) {
             // A remainder by D = 0 is undefined, so the test has to be skipped before it is
             // computed. The three draws are the length, the pick of a and the pick of 2.
             check(r, {"HalEngSma", "HalNum"});
             setFrequency(r, "HalEngSma", 0);
             setFrequency(r, "HalNum", 0);
             lengths(r, 1, 1);
         },
         {0, 0, 1},
         u"2",
         3},
        {"a weight total that wraps to 0 takes no test draws either",
         [](GenerationRequest& r) {
             // In 32 bits 4294967295 + 1 is 0. A wider sum would not be 0, and draw 1 would then
             // be spent on a test instead of the second pick.
             check(r, {"HalEngSma", "HalNum"});
             setFrequency(r, "HalEngSma", 4294967295u);
             setFrequency(r, "HalNum", 1);
             lengths(r, 1, 1);
         },
         {0, 0, 1},
         u"2",
         3},
        {"an empty first class writes nothing; the password ends at the first unwritten place",
         [](GenerationRequest& r) {
             // The empty class takes no pick draw. Test 0 passes and pick 5 writes 6; test 5 fails
             // and leaves position 1 unwritten; test 0 passes and pick 0 writes 1 at position 2.
             // That last character is drawn for but lies beyond the gap, so it is cut off.
             check(r, {"HalEngSma", "HalNum"});
             setCharacters<char16_t>(r, "HalEngSma", u"");
             lengths(r, 3, 3);
         },
         {0, 0, 5, 5, 0, 0},
         u"6",
         6},
        {"Free with an empty text takes its test draw and never picks",
         [](GenerationRequest& r) {
             // Position 0 takes pick 3 and test 0, position 1 pick 4 and test 1. Both tests pass,
             // but with nothing to pick from the digits 4 and 5 stay.
             check(r, {"HalNum", "Free"});
             lengths(r, 2, 2);
         },
         {0, 3, 0, 4, 1},
         u"45",
         5},
        {"Free alone with an empty text: only the length draw",
         [](GenerationRequest& r) {
             // As the first checked class Free has no test, and without characters it has no pick,
             // so the four positions cost nothing.
             check(r, {"Free"});
             lengths(r, 4, 4);
         },
         {0},
         u"",
         1},
        {"Free alone picks from the free text",
         [](GenerationRequest& r) {
             // The picks 1, 2 and 3 taken mod 2 are 1, 0 and 1, hence b, a, b.
             check(r, {"Free"});
             r.freeText = u"ab";
             lengths(r, 3, 3);
         },
         {0, 1, 2, 3},
         u"bab",
         4},
        {"no class checked: only the length draw, an empty password",
         [](GenerationRequest& r) { lengths(r, 5, 5); },
         {0},
         u"",
         1},
        {"all twelve checked and every test passing: 23 draws a position",
         [](GenerationRequest& r) {
             // One pick for the first class and eleven pairs of test and pick make 23, and the
             // length draw makes 24. Free comes last in class order, so its q is what remains.
             for (bool& checked : r.checkedClasses) {
                 checked = true;
             }
             r.freeText = std::u16string(1, u'q');  // GCC 12 -Wrestrict false alarm on u"q"
             lengths(r, 1, 1);
         },
         allTwelveDraws(true), u"q", 24},
        {"all twelve checked and every test failing: 12 draws a position",
         [](GenerationRequest& r) {
             // No later class overwrites, so the first class's pick 1, its second character,
             // stays. The draws are the length, that pick and eleven tests.
             for (bool& checked : r.checkedClasses) {
                 checked = true;
             }
             r.freeText = std::u16string(1, u'q');
             lengths(r, 1, 1);
         },
         allTwelveDraws(false), u"ｂ", 13},
    };
    for (const ScriptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationRequest request = wideRequest();
        c.setUp(request);
        auto run = test::runCommand(request, scriptedGenerator(c.draws));
        const auto& host = run.host;
        // An empty ending means the command was not refused. Together with no notices and no
        // rewritten length fields, the password is then the only output the case has to explain.
        EXPECT_EQ(run.ending, std::nullopt);
        EXPECT_TRUE(host.notices.empty());
        EXPECT_TRUE(host.fieldTexts.empty());
        // Must stop the test here on failure, since the next line indexes the list.
        ASSERT_EQ(host.passwords.size(), 1u);
        EXPECT_EQ(host.passwords[0], c.password);
        EXPECT_EQ(drawsTaken(run.random), c.drawCount);
    }
}

// Share of each checked class's characters over many 99-character passwords.
std::vector<double> classShares(const GenerationRequest& request,
                                const std::vector<std::string_view>& keys) {
    // A fixed seed makes the shares the same on every run, so a near-limit result cannot come and
    // go.
    MT19937 random(20240601);
    std::vector<std::size_t> counts(keys.size());
    std::size_t total = 0;
    for (int i = 0; i < 300; ++i) {
        for (const char16_t unit : test::generateOne(request, random)) {
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const std::size_t order = classIndexOfKey(keys[k]);
                // Membership is looked up in the request's own character lists. A character found
                // in two of the classes would count for both, so the shares add up to 1 only for
                // classes without common characters.
                if (request.classCharacters[order].find(unit) != std::u16string::npos) {
                    ++counts[k];
                }
            }
            ++total;
        }
    }
    std::vector<double> shares;
    for (const std::size_t count : counts) {
        shares.push_back(static_cast<double>(count) / static_cast<double>(total));
    }
    return shares;
}

TEST(RandomMethod, ClassSharesFollowTheOverwriteRule) {
    // A class keeps a position if its own test passes and the tests of all later ones fail. For
    // three classes at 3 of 9, the last keeps 1/3, the middle one 1/3 * 2/3 = 2/9, and the first
    // 2/3 * 2/3 = 4/9. Frequency 0 passes every time, so the class before it keeps nothing.
    const struct {
        std::vector<std::string_view> keys;
        std::vector<std::uint32_t> frequencies;
        std::vector<double> shares;
    } cases[] = {
        {{"HalEngSma", "HalNum"}, {3, 3}, {1.0 / 2, 1.0 / 2}},
        {{"HalEngSma", "HalNum"}, {1, 5}, {1.0 / 6, 5.0 / 6}},
        {{"HalEngSma", "HalNum"}, {5, 1}, {5.0 / 6, 1.0 / 6}},
        {{"HalEngSma", "HalEngBig", "HalNum"}, {3, 3, 3}, {4.0 / 9, 2.0 / 9, 1.0 / 3}},
        {{"HalEngSma", "HalNum"}, {3, 0}, {0, 1}},
    };
    for (const auto& c : cases) {
        GenerationRequest request = wideRequest();
        request.lengthValues = {99, 99};
        for (std::size_t k = 0; k < c.keys.size(); ++k) {
            // Called once per key, so the checked classes accumulate in the request.
            check(request, {c.keys[k]});
            setFrequency(request, c.keys[k], c.frequencies[k]);
        }
        const std::vector<double> shares = classShares(request, c.keys);
        for (std::size_t k = 0; k < c.keys.size(); ++k) {
            // 29,700 characters: five standard deviations are below 0.015.
            EXPECT_NEAR(shares[k], c.shares[k], 0.015) << c.keys[k] << " of case " << k;
        }
    }
}

TEST(RandomMethod, CharactersWithinAClassAreEvenlyPicked) {
    GenerationRequest request = wideRequest();
    check(request, {"HalNum"});
    request.lengthValues = {99, 99};
    MT19937 random(7);
    std::map<char16_t, int> counts;
    for (int i = 0; i < 200; ++i) {
        for (const char16_t unit : test::generateOne(request, random)) {
            ++counts[unit];
        }
    }
    // Ten distinct characters must appear, because a digit that was never picked would have no
    // entry for the loop below to examine.
    ASSERT_EQ(counts.size(), 10u);
    for (const auto& [unit, count] : counts) {
        // 200 * 99 = 19,800 picks over ten digits give 1,980 each. The standard deviation is about
        // 42, so 250 allows nearly six of them.
        EXPECT_NEAR(count, 1980, 250) << static_cast<char>(unit);
    }
}

TEST(RandomMethod, LengthsCoverTheRangeInEitherOrder) {
    for (const std::array<std::int32_t, 2> bounds : {std::array{12, 4}, std::array{4, 12}}) {
        GenerationRequest request = wideRequest();
        check(request, {"HalEngSma"});
        request.lengthValues = bounds;
        MT19937 random(99);
        std::map<std::size_t, int> seen;
        for (int i = 0; i < 900; ++i) {
            ++seen[test::generateOne(request, random).size()];
        }
        // Nine distinct lengths with smallest 4 and largest 12 can only be 4 through 12 without a
        // gap. The map is ordered by length, so its ends are the extremes; 900 passwords give
        // about 100 for each.
        ASSERT_EQ(seen.size(), 9u);
        EXPECT_EQ(seen.begin()->first, 4u);
        EXPECT_EQ(seen.rbegin()->first, 12u);
    }
}

TEST(RandomMethod, LengthClampWritesOnlyTheFieldsThatChange) {
    const struct {
        std::array<std::string_view, 2> texts;
        // The text the command is expected to write back into the field. A value already between 1
        // and 99 leaves the field alone, so "007" is not rewritten as "7".
        const char16_t* first;  // nullptr: field untouched
        const char16_t* second;
        std::size_t shortest;
        std::size_t longest;
    } cases[] = {
        {{"150", "0"}, u"99", u"1", 1, 99},
        {{"007", "8"}, nullptr, nullptr, 7, 8},
        {{"100", "99"}, u"99", nullptr, 99, 99},
        {{"1", "-3"}, nullptr, u"1", 1, 1},
        {{"abc", "99"}, u"1", nullptr, 1, 99},
        {{"99999999999", "-99999999999"}, u"99", u"1", 1, 99},  // saturated, then clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts[0]);
        GenerationRequest request = wideRequest();
        check(request, {"HalNum"});
        request.lengthValues = {parseLengthText(c.texts[0]), parseLengthText(c.texts[1])};
        const auto run = test::runCommand(request, 3);
        const auto& host = run.host;
        EXPECT_TRUE(host.notices.empty());
        // Counts the writes, so a second write to the same field would also be noticed.
        EXPECT_EQ(host.fieldTexts.size(), (c.first ? 1u : 0u) + (c.second ? 1u : 0u));
        // When both fields change, the first one is written first.
        if (c.first != nullptr && c.second != nullptr) {
            EXPECT_EQ(host.fieldTexts[0].field, LengthField::First);
        }
        const auto first = host.fieldText(LengthField::First);
        const auto second = host.fieldText(LengthField::Second);
        EXPECT_EQ(first.has_value(), c.first != nullptr);
        EXPECT_EQ(second.has_value(), c.second != nullptr);
        // The expectations above do not stop the test, so the optional is checked again before it
        // is dereferenced.
        if (c.first != nullptr && first) {
            EXPECT_EQ(*first, c.first);
        }
        if (c.second != nullptr && second) {
            EXPECT_EQ(*second, c.second);
        }
        ASSERT_EQ(host.passwords.size(), 1u);
        // The length itself depends on the seeded draw, so only the clamped range is fixed.
        EXPECT_GE(host.passwords[0].size(), c.shortest);
        EXPECT_LE(host.passwords[0].size(), c.longest);
    }
}

TEST(RandomMethod, FreeTextLimitIsFiftyUnitsWhenFreeIsChecked) {
    const struct {
        bool freeChecked;
        std::size_t length;
        Method method;
        bool refused;
    } cases[] = {
        {true, 50, Method::Random, false},     {true, 51, Method::Random, true},
        {true, 51, Method::Rearrange, true},   {false, 80, Method::Random, false},
        {false, 80, Method::Rearrange, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        GenerationRequest request = wideRequest();
        check(request, {"HalNum"});
        request.checkedClasses[kFreeClass] = c.freeChecked;
        request.freeText = std::u16string(c.length, u'ア');
        request.method = c.method;
        // Makes the order of checks visible: had the lengths been clamped before the refusal, the
        // host would have recorded calls.
        request.lengthValues = {150, 0};  // would be rewritten by a random-method command
        const auto run = test::runCommand(request, 11);
        const auto& host = run.host;
        if (c.refused) {
            // Carries the limit and the actual length. The check made ahead of a command and the
            // command itself must report the same outcome.
            const Outcome refusal = outcomeOf(OutcomeKind::FreeTextTooLong, 50, c.length);
            EXPECT_EQ(refusalOf(request), refusal);
            EXPECT_EQ(run.ending, refusal);
            EXPECT_EQ(host.calls, 0);  // before the length fields, before anything
            EXPECT_EQ(test::drawsSinceSeed(11, run.random), 0u);
        } else {
            EXPECT_EQ(refusalOf(request), std::nullopt);
            EXPECT_EQ(run.ending, std::nullopt);
            EXPECT_EQ(host.passwords.size(), 1u);
        }
    }
}

TEST(RandomMethod, DefaultCharactersAreUsedWithoutSettings) {
    GenerationRequest request = wideRequest();
    check(request, {"AllNum"});
    request.lengthValues = {99, 99};
    MT19937 random(5);
    const std::u16string password = test::generateOne(request, random);
    EXPECT_EQ(password.size(), 99u);
    // The full-width digits are the class's own default list; nothing in this request sets it.
    EXPECT_EQ(password.find_first_not_of(u"１２３４５６７８９０"), std::u16string::npos);

    GenerationRequest symbols = wideRequest();
    check(symbols, {"HalSig"});
    symbols.lengthValues = {99, 99};
    for (int i = 0; i < 20; ++i) {
        // None of these symbols belongs to the default half-width list. 20 passwords of 99 give
        // 1,980 picks in which one could show up.
        EXPECT_EQ(test::generateOne(symbols, random).find_first_of(u"\"\\ #,./:;@[]"),
                  std::u16string::npos);
    }
}

TEST(RandomMethod, RepeatedCharactersAndReproducibility) {
    GenerationRequest request = wideRequest();
    check(request, {"AllKana"});
    setCharacters<char16_t>(request, "AllKana", u"アア");
    MT19937 random(1);
    // A character listed twice is accepted, and either pick gives the same result. The eight
    // characters come from the request's unchanged length settings.
    EXPECT_EQ(test::generateOne(request, random), u"アアアアアアアア");

    GenerationRequest mixed = wideRequest();
    check(mixed, {"AllHira", "HalEngBig", "HalNum"});
    mixed.lengthValues = {6, 30};
    MT19937 first(42);
    MT19937 second(42);
    const std::u16string a = test::generateOne(mixed, first);
    // Equal seeds and equal requests give equal passwords, including the drawn length.
    EXPECT_EQ(a, test::generateOne(mixed, second));
    // The generator continues: the next command gives another password.
    EXPECT_NE(a, test::generateOne(mixed, first));
}

}  // namespace
}  // namespace zelmar

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "entropy.h"
#include "every_class.h"
#include "password_enumeration.h"
#include "refusal.h"
#include "test_support.h"

namespace zelmar {
namespace {

using test::check;
using test::drawsTaken;
using test::scriptedGenerator;
using test::setCharacters;
using test::setFrequency;

// The refusal that a command with this shortfall ends with.
OutcomeKind refusalKind(EveryClassShortfall shortfall) {
    return shortfall == EveryClassShortfall::TooShort ? OutcomeKind::EveryClassTooShort
                                                      : OutcomeKind::EveryClassUnreachable;
}

// A named edit of a default request. The tests that loop over settings turn everyClass on after
// setUp, so a setting need not do it.
struct Setting {
    const char* name;
    std::function<void(GenerationRequest&)> setUp;
};

TEST(EveryClass, EveryPasswordHoldsEveryClass) {
    const Setting settings[] = {
        {"four classes, full-width among them, lengths 4 to 6",
         [](GenerationRequest& r) {
             check(r, {"AllKana", "HalEngSma", "HalNum", "HalSig"});
             r.lengthValues = {6, 4};
         }},
        {"a free text that shares with two classes, length 3",
         [](GenerationRequest& r) {
             // The free text shares a with the letters and 1 with the digits, so one character can
             // satisfy two classes: "a1" followed by anything already holds all three.
             check(r, {"HalEngSma", "HalNum", "Free"});
             r.freeText = u"a1";
             r.lengthValues = {3, 3};
         }},
        {"uneven frequencies, as many places as classes",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma", "HalNum", "HalSig"});
             setFrequency(r, "HalEngSma", 5);
             setFrequency(r, "HalNum", 1);
             r.lengthValues = {3, 3};
         }},
        {"a class whose characters are empty needs no place",
         [](GenerationRequest& r) {
             // Free is checked but its text is left empty. If it were counted, three classes could
             // not fit in two places.
             check(r, {"HalNum", "HalSig", "Free"});
             r.lengthValues = {2, 2};
         }},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        GenerationRequest request = test::wideRequest();
        s.setUp(request);
        request.everyClass = true;
        // Each setting starts again from the same seed, so a failure does not depend on the
        // settings before it.
        MT19937 random(41);
        for (int i = 0; i < 300; ++i) {
            const std::u16string password = test::generateOne(request, random);
            ASSERT_TRUE(test::holdsEveryClass(request, password)) << test::traceText(password);
        }
    }
}

// The form's fixed characters are part of the password: a fixed letter already holds the letters.
TEST(EveryClass, FixedCharactersOfTheFormCount) {
    GenerationRequest request = test::wideRequest();
    check(request, {"HalEngSma", "HalNum"});
    request.formEnabled = true;
    request.formPattern = u"a**";
    request.lengthValues = {3, 3};
    request.everyClass = true;
    MT19937 random(5);
    // Counts passwords whose two generated places are both digits. They are acceptable only
    // because the fixed a stands for the letters; if fixed characters did not count, a letter
    // would have to be generated and this would stay 0.
    int generatedDigitsOnly = 0;
    for (int i = 0; i < 300; ++i) {
        const std::u16string password = test::generateOne(request, random);
        ASSERT_EQ(password[0], u'a');
        ASSERT_NE(password.find_first_of(u"1234567890"), std::u16string::npos);
        generatedDigitsOnly += password.find_first_not_of(u"1234567890", 1) == std::u16string::npos;
    }
    EXPECT_GT(generatedDigitsOnly, 0);
}

// The refusal counts fixed characters as the rejection does: a fixed character of a class meets
// that class, so only the classes it leaves need generated places. Where a command runs, its
// kept share and entropy are the brute-force ones, conditioned on holding every class.
struct FormCase {
    const char* name;
    std::u16string_view pattern;
    std::function<void(GenerationRequest&)> setUp;
    EveryClassShortfall shortfall;
    double acceptance;  // where the command runs
};

void lettersAndDigits(GenerationRequest& r) {
    check(r, {"HalEngSma", "HalNum"});
    setCharacters<char16_t>(r, "HalEngSma", u"ab");
    setCharacters<char16_t>(r, "HalNum", u"12");
}

void andSigns(GenerationRequest& r) {
    lettersAndDigits(r);
    check(r, {"HalSig"});
    setCharacters<char16_t>(r, "HalSig", u"!?");
}

const FormCase kFormCases[] = {
    // Frequencies 3 and 3: the digits write half of the generated places.
    {"a fixed letter leaves the digits to one wildcard", u"a*", lettersAndDigits,
     EveryClassShortfall::None, 0.5},
    {"a fixed digit leaves the letters to one wildcard", u"1*", lettersAndDigits,
     EveryClassShortfall::None, 0.5},
    {"fixed characters of both classes need no wildcard", u"ab1", lettersAndDigits,
     EveryClassShortfall::None, 1},
    {"a character of two classes meets both", u"a",
     [](GenerationRequest& r) {
         check(r, {"HalEngSma", "Free"});
         setCharacters<char16_t>(r, "HalEngSma", u"ab");
         r.freeText = u"az";
     },
     EveryClassShortfall::None, 1},
    {"a fixed letter, two wildcards for two classes", u"a**", andSigns, EveryClassShortfall::None,
     // A digit in one place and a sign in the other: the last class to take part writes, so a
     // place holds a sign 3/9, a digit 6/9 * 3/9 of the time (frequencies 3 of 9).
     2 * (2.0 / 9) * (3.0 / 9)},
    {"a fixed letter, one wildcard for two classes", u"a*", andSigns, EveryClassShortfall::TooShort,
     0},
    {"a character of no class meets none", u"X*", lettersAndDigits, EveryClassShortfall::TooShort,
     0},
    {"no wildcard and a class left", u"ab", lettersAndDigits, EveryClassShortfall::TooShort, 0},
    {"a fixed character of a class that is never written still meets it", u"a*",
     [](GenerationRequest& r) {
         lettersAndDigits(r);
         setFrequency(r, "HalNum", 0);
     },
     EveryClassShortfall::None, 1},
    {"the wildcard can never give the class that the fixed digit leaves", u"1*",
     [](GenerationRequest& r) {
         lettersAndDigits(r);
         setFrequency(r, "HalNum", 0);
     },
     EveryClassShortfall::Unreachable, 0},
};

// The same holds for a generated character that two classes share.
void sharingALetter(GenerationRequest& r) {
    check(r, {"HalEngSma", "HalNum"});
    setCharacters<char16_t>(r, "HalEngSma", u"ab");
    setCharacters<char16_t>(r, "HalNum", u"a1");
}

void sharingALetterAndSigns(GenerationRequest& r) {
    sharingALetter(r);
    check(r, {"HalSig"});
    setCharacters<char16_t>(r, "HalSig", u"!?");
}

const FormCase kSharedCases[] = {
    // "a" from either class: 1/2 * 1/2 twice.
    {"one wildcard, a character of both classes", u"*", sharingALetter, EveryClassShortfall::None,
     0.5},
    {"one wildcard, two classes left beside the shared character", u"*", sharingALetterAndSigns,
     EveryClassShortfall::TooShort, 0},
    // A sign (3/9) in one place and "a" in the other: "a" comes from the letters (4/9 * 1/2) or
    // the digits (2/9 * 1/2).
    {"two wildcards for three classes", u"**", sharingALetterAndSigns, EveryClassShortfall::None,
     2 * (3.0 / 9) * (3.0 / 9)},
};

class EveryClassForm : public test::InFreshDirectory {};

TEST_F(EveryClassForm, TheRefusalCountsCharactersAsTheRejectionDoes) {
    std::vector<FormCase> cases(std::begin(kFormCases), std::end(kFormCases));
    cases.insert(cases.end(), std::begin(kSharedCases), std::end(kSharedCases));
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationRequest request = test::wideRequest();
        c.setUp(request);
        request.formEnabled = true;
        request.formPattern = c.pattern;
        request.lengthValues = {static_cast<std::int32_t>(c.pattern.size()),
                                static_cast<std::int32_t>(c.pattern.size())};
        test::Outcomes<char16_t> outcomes = test::enumerateCommand(request);
        const double kept = test::conditionOnEveryClass(request, outcomes);
        request.everyClass = true;
        EXPECT_EQ(everyClassShortfall(request), c.shortfall);
        EXPECT_NEAR(kept, c.acceptance, 1e-12);
        if (c.shortfall != EveryClassShortfall::None) {
            const test::CommandRun<char16_t> run = test::runCommand(request, 1u);
            EXPECT_EQ(test::kindOf(run.ending), refusalKind(c.shortfall));
            EXPECT_EQ(test::kindOf(refusalOf(request)), refusalKind(c.shortfall));
            EXPECT_TRUE(run.host.passwords.empty());
            continue;
        }
        EXPECT_NEAR(randomOdds(planWithoutHost(request), true).acceptance, kept, 1e-12);
        const std::optional<double> bits = entropyBits(request);
        ASSERT_TRUE(bits.has_value());
        EXPECT_NEAR(*bits, test::entropyOf(outcomes), 1e-9);
        MT19937 random(17);
        for (int i = 0; i < 50; ++i) {
            const std::u16string password = test::generateOne(request, random);
            EXPECT_TRUE(outcomes.contains(password)) << test::traceText(password);
        }
    }
}

// A rejected password's draws are spent, and the next password draws its length again.
TEST(EveryClass, RejectedPasswordsSpendTheirDraws) {
    GenerationRequest request = test::wideRequest();
    check(request, {"HalEngSma", "HalNum"});
    request.lengthValues = {2, 2};
    request.everyClass = true;
    // Frequencies 3 of 6: a test draw of 2 passes, 3 fails.
    MT19937 random = scriptedGenerator({0, 0, 3, 1, 5,       // "ab": no digit, drawn again
                                        0, 2, 0, 4, 3, 5});  // "5d"
    // First attempt: 0 for the length, 0 gives a, 3 fails the digit test, 1 gives b, 5 fails.
    // Second: 0 for the length, 2 gives c, 0 passes and 4 overwrites it with 5, then 3 gives d and
    // 5 fails. That is 5 + 6 = 11 draws, with nothing carried over from the first attempt.
    EXPECT_EQ(test::generateOne(request, random), u"5d");
    EXPECT_EQ(drawsTaken(random), 11u);
}

// The passwords kept follow the distribution without the switch, conditioned on holding every
// class: a chi-square test of 100,000 passwords against brute force.
TEST(EveryClass, DistributionIsTheConditionedOne) {
    GenerationRequest request = test::wideRequest();
    check(request, {"HalEngSma", "HalNum"});
    setCharacters<char16_t>(request, "HalEngSma", u"ab");
    setCharacters<char16_t>(request, "HalNum", u"1");
    request.lengthValues = {1, 3};
    // The enumeration does not look at everyClass. The condition is applied to its outcomes
    // afterwards, which keeps the expected values independent of how the engine redraws.
    test::Outcomes<char16_t> expected = test::enumerateCommand(request);
    test::conditionOnEveryClass(request, expected);
    ASSERT_EQ(expected.size(), 4u + 18u);  // two places: a1 b1 1a 1b; three: 27 less 9

    request.everyClass = true;
    // The plan and the required classes are built once and used for all the passwords, and the
    // generator runs on through them, so the loop samples one continuous sequence.
    const RandomPlan<char16_t> plan = planWithoutHost(request);
    const RequiredClasses<char16_t> required(plan);
    PasswordBuffer<char16_t> buffer;
    MT19937 random(2024);
    constexpr int kPasswords = 100000;
    std::map<std::u16string, int> seen;
    for (int i = 0; i < kPasswords; ++i) {
        ++seen[std::u16string(*makeEveryClassPassword(plan, required, random, buffer))];
    }
    double chiSquare = 0;
    for (const auto& [password, probability] : expected) {
        // With equal frequencies a place is the digit half the time and a or b a quarter each. The
        // rarest outcomes, such as aa1, have probability 1/96 before conditioning and 1/40 after
        // it, so even they are expected 2,500 times.
        const double count = kPasswords * probability;
        // Indexing adds an entry of 0 for an expected password that never came up, which then
        // weighs heavily in the sum.
        const double off = seen[password] - count;
        chiSquare += off * off / count;
    }
    // After the loop above, seen has at least the expected entries, so a larger size means that a
    // password outside the enumeration was made.
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_LT(chiSquare, 60.0);  // 21 degrees of freedom: exceeded by chance about once in 10^5
}

// Counts the passwords of one command.
struct CountingStream : PasswordStream {
    std::map<std::u16string, int> seen;
    int otherCalls = 0;
    void notify(const Outcome&) override { ++otherCalls; }
    void setLengthFieldText(LengthField, View) override { ++otherCalls; }
    void showPassword(View password) override { ++seen[std::u16string(password)]; }
    bool takesMore() const override { return true; }
};

// Where rejection would keep fewer than one attempt in four, the passwords are drawn by
// counting; they follow the same distribution: chi-square tests of 100,000 passwords against
// brute force, and the entropy of the command against that of brute force.
TEST(EveryClass, CountingDrawsTheConditionedDistribution) {
    const Setting settings[] = {
        {"three classes in as many places",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma", "HalNum", "HalSig"});
             setCharacters<char16_t>(r, "HalEngSma", u"ab");
             setCharacters<char16_t>(r, "HalNum", u"1");
             setCharacters<char16_t>(r, "HalSig", u"!");
             r.lengthValues = {3, 3};
         }},
        {"characters shared by classes, of uneven frequencies",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma", "HalNum", "HalSig", "Free"});
             setCharacters<char16_t>(r, "HalEngSma", u"ab");
             setCharacters<char16_t>(r, "HalNum", u"a1");
             setCharacters<char16_t>(r, "HalSig", u"!1");
             r.freeText = u"!z";
             setFrequency(r, "HalNum", 1);
             setFrequency(r, "Free", 5);
             r.lengthValues = {2, 3};
         }},
        {"a zero unit that ends the password early",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma", "HalNum", "HalSig"});
             setCharacters<char16_t>(r, "HalEngSma", u"ab");
             setCharacters<char16_t>(r, "HalNum", std::u16string(u"1\0", 2));
             setCharacters<char16_t>(r, "HalSig", u"!");
             r.lengthValues = {3, 4};
         }},
        {"a form whose fixed letter holds a class",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma", "HalNum", "HalSig", "Free"});
             setCharacters<char16_t>(r, "HalEngSma", u"ab");
             setCharacters<char16_t>(r, "HalNum", u"1");
             setCharacters<char16_t>(r, "HalSig", u"!");
             r.freeText = u"Z";
             r.formEnabled = true;
             r.formPattern = u"*a**";
         }},
        {"about one attempt in 10^19 kept",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma", "HalNum", "HalSig"});
             setCharacters<char16_t>(r, "HalEngSma", u"ab");
             setCharacters<char16_t>(r, "HalNum", u"1");
             setCharacters<char16_t>(r, "HalSig", u"!?");
             setFrequency(r, "HalEngSma", 4000000000u);
             setFrequency(r, "HalNum", 1);
             setFrequency(r, "HalSig", 1);
             r.lengthValues = {3, 4};
         }},
    };
    std::uint32_t seed = 7;
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        GenerationRequest request = test::wideRequest();
        s.setUp(request);
        test::Outcomes<char16_t> expected = test::enumerateCommand(request);
        const double kept = test::conditionOnEveryClass(request, expected);
        ASSERT_GT(kept, 0);
        ASSERT_LT(kept, kLeastRejectionAcceptance);
        request.everyClass = true;
        EXPECT_NEAR(*entropyBits(request), test::entropyOf(expected), 1e-9);

        constexpr int kPasswords = 100000;
        MT19937 random(seed++);
        CountingStream stream;
        EXPECT_EQ(generateForHost(request, kPasswords, random, stream), std::nullopt);
        double chiSquare = 0;
        for (const auto& [password, probability] : expected) {
            const double count = kPasswords * probability;
            const double off = stream.seen[password] - count;
            chiSquare += off * off / count;
        }
        EXPECT_EQ(stream.seen.size(), expected.size());  // nothing else, and all of them
        // Beyond about 5 standard deviations above the mean of the degrees of freedom.
        const double freedom = static_cast<double>(expected.size() - 1);
        EXPECT_LT(chiSquare, freedom + 5 * std::sqrt(2 * freedom) + 10);
    }
}

// Counting throws no attempt away: the length of what is shown, then each place, one choice of
// two draws each.
TEST(EveryClass, CountingTakesTwoDrawsAChoice) {
    GenerationRequest request = test::wideRequest();
    check(request, {"HalEngSma", "HalNum", "HalSig"});
    setFrequency(request, "HalEngSma", 4000000000u);
    setFrequency(request, "HalNum", 1);
    setFrequency(request, "HalSig", 1);
    request.lengthValues = {5, 5};
    request.everyClass = true;
    MT19937 random = scriptedGenerator({});
    for (int i = 0; i < 20; ++i) {
        const std::u16string password = test::generateOne(request, random);
        ASSERT_EQ(password.size(), 5u);
        ASSERT_TRUE(test::holdsEveryClass(request, password)) << test::traceText(password);
    }
    EXPECT_EQ(drawsTaken(random), 20u * 2 * (1 + 5));
}

// Twelve classes, ten of which write a place about once in 2^60, at as many places as classes:
// every password holds one character of each, in any order, each class's characters equally
// likely. The chance of such an attempt, about 2^-600, is beyond the range of a double's row
// that is not scaled.
TEST(EveryClass, AChanceFarBelowADoublesRangeIsDrawnAndWeighed) {
    GenerationRequest request = test::wideRequest();
    double bits = std::log2(std::tgamma(13.0));
    for (std::size_t order = 0; order < kClassCount; ++order) {
        request.checkedClasses[order] = true;
        request.classFrequencies[order] = 1;
        bits += std::log2(static_cast<double>(
            order == kFreeClass ? 1 : kCharacterClasses[order].defaultCharacters.size()));
    }
    request.freeText = u"#";
    setFrequency(request, "Free",
                 4294967284u);  // the total 2^32 - 1: the others stay out 11 in 2^32
    request.lengthValues = {12, 12};
    request.everyClass = true;
    EXPECT_EQ(everyClassShortfall(request), EveryClassShortfall::None);
    const CoveringOdds<char16_t> odds = coveringOdds(planWithoutHost(request), true);
    EXPECT_FALSE(odds.plain);
    EXPECT_LT(odds.summary.acceptance, 1e-150);
    EXPECT_NEAR(*entropyBits(request), bits, 1e-9 * bits);
    MT19937 random(12);
    for (int i = 0; i < 100; ++i) {
        const std::u16string password = test::generateOne(request, random);
        ASSERT_EQ(password.size(), 12u);
        ASSERT_TRUE(test::holdsEveryClass(request, password)) << test::traceText(password);
    }
}

// A request that cannot be met, with the reason that everyClassShortfall must give for it.
struct Refusal {
    const char* name;
    std::function<void(GenerationRequest&)> setUp;
    EveryClassShortfall shortfall;
};

const Refusal kRefusals[] = {
    {"three classes, the longer bound 2",
     [](GenerationRequest& r) {
         check(r, {"HalEngSma", "HalNum", "HalSig"});
         r.lengthValues = {1, 2};
     },
     EveryClassShortfall::TooShort},
    {"a form with one wildcard for two classes",
     [](GenerationRequest& r) {
         // The fixed X is not a small letter, so it helps neither class, and the single asterisk
         // can serve only one of them.
         check(r, {"HalEngSma", "HalNum"});
         r.formEnabled = true;
         r.formPattern = u"X*";
         r.lengthValues = {2, 2};
     },
     EveryClassShortfall::TooShort},
    {"a later class of frequency 0 always overwrites the first",
     [](GenerationRequest& r) {
         check(r, {"HalEngSma", "HalNum"});
         // The test compares frequency - 1 with the draw. In unsigned arithmetic 0 - 1 is the
         // largest value, so the digits pass at every place and no letter survives.
         setFrequency(r, "HalNum", 0);
     },
     EveryClassShortfall::Unreachable},
    {"weight total 0: the last class writes every place",
     [](GenerationRequest& r) {
         check(r, {"HalEngSma", "HalNum"});
         // The 32-bit sum 4294967295 + 1 wraps to 0. With a total of 0 no test is made, so both
         // classes write at each place and the digits, coming later, stay.
         setFrequency(r, "HalEngSma", 4294967295u);
         setFrequency(r, "HalNum", 1);
     },
     EveryClassShortfall::Unreachable},
    {"characters that end the password",
     [](GenerationRequest& r) {
         check(r, {"HalEngSma", "HalNum"});
         // A zero unit ends the password where it stands, so no finished password can contain the
         // only character of this class.
         setCharacters<char16_t>(r, "HalNum", std::u16string(1, u'\0'));
     },
     EveryClassShortfall::Unreachable},
};

class EveryClassRefusal : public test::InFreshDirectory {};

TEST_F(EveryClassRefusal, ShowsWhyAndMakesNothing) {
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        GenerationRequest request = test::wideRequest();
        refusal.setUp(request);
        request.everyClass = true;
        EXPECT_EQ(everyClassShortfall(request), refusal.shortfall);
        EXPECT_EQ(test::kindOf(refusalOf(request)), refusalKind(refusal.shortfall));
        for (const bool batch : {false, true}) {
            request.batchEnabled = batch;
            test::writeFile(kOutputFileName, "kept\r\n");
            test::CommandRun<char16_t> run = test::runCommand(request, scriptedGenerator({}));
            EXPECT_EQ(test::kindOf(run.ending), refusalKind(refusal.shortfall));
            EXPECT_TRUE(run.host.passwords.empty());
            EXPECT_EQ(run.output.opens(), 0);
            EXPECT_EQ(drawsTaken(run.random), 0u);
            EXPECT_EQ(test::readFile(kOutputFileName), "kept\r\n");
        }
    }
    // A batch refused where no file was makes none.
    GenerationRequest request = test::wideRequest();
    kRefusals[0].setUp(request);
    request.everyClass = true;
    request.batchEnabled = true;
    std::filesystem::remove(kOutputFileName);
    test::runCommand(request, 1u);
    EXPECT_FALSE(std::filesystem::exists(kOutputFileName));
}

TEST(EveryClass, MetWhereRefusalsAreNot) {
    const Setting settings[] = {
        {"as many places as classes",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma", "HalNum", "HalSig"});
             r.lengthValues = {1, 3};
         }},
        {"one password in 2 * 10^9",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma", "HalNum"});
             setFrequency(r, "HalEngSma", 4000000000u);
             setFrequency(r, "HalNum", 1);
             r.lengthValues = {2, 2};
         }},
        {"one password in 5 * 10^8",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma", "HalNum"});
             setFrequency(r, "HalEngSma", 4000000000u);
             setFrequency(r, "HalNum", 1);
             r.lengthValues = {8, 8};
         }},
        {"a class whose characters are empty is not counted",
         [](GenerationRequest& r) {
             check(r, {"HalNum", "Free"});
             r.lengthValues = {1, 1};
         }},
        {"a class that is overwritten but shares its characters with the writer",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma", "Free"});
             setFrequency(r, "Free", 0);
             r.freeText = std::u16string(1, u'z');
         }},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        GenerationRequest request = test::wideRequest();
        s.setUp(request);
        request.everyClass = true;
        EXPECT_EQ(everyClassShortfall(request), EveryClassShortfall::None);
    }
}

TEST(EveryClass, TheFormIsCorrectedBeforeTheRefusal) {
    GenerationRequest request = test::wideRequest();
    check(request, {"HalEngSma", "HalNum"});
    request.formEnabled = true;
    request.formPattern = u"X*";
    request.everyClass = true;
    const test::CommandRun<char16_t> run = test::runCommand(request, 1u);
    EXPECT_EQ(test::kindsOf(run.host.notices),
              std::vector<OutcomeKind>{OutcomeKind::FormLengthCorrected});
    EXPECT_EQ(test::kindOf(run.ending), OutcomeKind::EveryClassTooShort);
    EXPECT_EQ(run.host.fieldText(LengthField::First), u"2");
    EXPECT_EQ(run.host.fieldText(LengthField::Second), u"2");
}

TEST(EveryClass, BytePathRefusesAsTheWidePath) {
    ByteGenerationRequest request = test::byteRequest();
    check(request, {"AllNum", "HalEngSma", "HalNum"});  // the full-width class does not exist here
    request.lengthValues = {2, 2};
    request.everyClass = true;
    EXPECT_EQ(everyClassShortfall(request), EveryClassShortfall::None);
    check(request, {"HalSig"});
    test::CommandRun<char> run = test::runCommand(request, 1u);
    EXPECT_EQ(test::kindOf(run.ending), OutcomeKind::EveryClassTooShort);
    setFrequency(request, "HalSig", 0);
    request.lengthValues = {3, 3};
    run = test::runCommand(request, 1u);
    EXPECT_EQ(test::kindOf(run.ending), OutcomeKind::EveryClassUnreachable);
}

// A batch stopped while a password is drawn again and again stops there, as between passes: a
// password that holds every class may be millions of draws away.
class EveryClassStop : public test::InFreshDirectory {};

TEST_F(EveryClassStop, AStopEndsThePasswordBeingDrawn) {
    // Keeps the job that it runs, for the source to stop.
    struct StoppableOutput : test::RecordingOutput {
        BatchJob* job = nullptr;
        void runBatch(BatchJob& batch) override {
            job = &batch;
            batch.run();
        }
    };
    // Zeros only, which never make a digit: asks for the stop at its 1000th draw, and fails at
    // its millionth so that a maker that does not stop still ends.
    struct StoppingSource {
        StoppableOutput& output;
        std::uint32_t draws = 0;
        std::uint32_t draw() {
            if (++draws == 1000) {
                output.job->requestStop();
            }
            return 0;
        }
        bool failed() const { return draws >= 1'000'000; }
    };
    GenerationRequest request = test::wideRequest();
    check(request, {"HalEngSma", "HalNum"});
    request.lengthValues = {2, 2};
    request.everyClass = true;
    request.batchEnabled = true;
    request.batchCount = 10;
    test::writeFile(kOutputFileName, "kept\r\n");
    test::RecordingHost<char16_t> host;
    StoppableOutput output;
    StoppingSource random{output};
    EXPECT_EQ(generate(request, random, host, output), std::nullopt);  // the user asked for it
    EXPECT_LT(random.draws, 1'000'000u);
    EXPECT_EQ(host.calls, 0);
    EXPECT_EQ(output.opens(), 0);
    EXPECT_EQ(test::readFile(kOutputFileName), "kept\r\n");
}

TEST(EveryClass, TheRearrangeMethodIgnoresIt) {
    GenerationRequest request = test::wideRequest();
    check(request, {"HalEngSma", "HalNum"});
    request.method = Method::Rearrange;
    request.lengthValues = {1, 1};
    request.everyClass = true;
    EXPECT_EQ(everyClassShortfall(request), EveryClassShortfall::None);
    MT19937 random(3);
    const std::u16string password = test::generateOne(request, random);
    EXPECT_EQ(test::sorted(password), test::sorted(buildRearrangePool(request)));
}

}  // namespace
}  // namespace zelmar

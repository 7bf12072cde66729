/*
 * Checks the rearranging method, which outputs the whole pool of checked characters in a drawn
 * order. The permutation routine is first run alone, on scripted draws and against a plain
 * reference that erases each character taken. Whole commands then check how the pool is built,
 * which settings have no influence, and that one draw is used per character. Many tests pair two
 * generators with the same seed, so both sides must consume equal numbers of draws to stay in
 * step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "class_access.h"
#include "generation.h"
#include "rearrange.h"
#include "test_support.h"

namespace zelmar {
namespace {

using test::check;
using test::drawsTaken;
using test::RecordingHost;
using test::RecordingOutput;
using test::scriptedGenerator;
using test::setCharacters;
using test::sorted;
using test::wideRequest;

// A permutation of the pool in buffers of its own.
template <class Unit>
std::basic_string<Unit> rearrangeCharacters(std::basic_string_view<Unit> pool, MT19937& random) {
    // Starts with empty buffers on each call, so no result depends on places left over from an
    // earlier permutation.
    RemainingPlaces remaining;
    std::basic_string<Unit> password;
    rearrangeInto(pool, random, remaining, password);
    return password;
}

TEST(Rearrange, EachDrawTakesAndRemovesOneCharacter) {
    // Each draw is reduced by the number of characters left. For abcd, 3 mod 4 takes d, 0 mod 3
    // takes a, 1 mod 2 takes c from bc, and 5 mod 1 = 0 takes b.
    const struct {
        std::u16string pool;
        std::vector<std::uint32_t> draws;
        std::u16string password;
    } cases[] = {
        {u"abc", {1, 1, 0}, u"bca"},
        {u"abc", {4294967295u, 4294967295u, 7}, u"acb"},  // 0 mod 3, then 1 mod 2
        {u"abcd", {3, 0, 1, 5}, u"dacb"},
        {u"x", {12345}, u"x"},
        {u"", {}, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::traceText(c.pool));
        MT19937 random = scriptedGenerator(c.draws);
        EXPECT_EQ(rearrangeCharacters<char16_t>(c.pool, random), c.password);
        // The last character costs a draw too, although only one choice is left: pool x consumes
        // 12345. The empty pool consumes nothing.
        EXPECT_EQ(drawsTaken(random), c.draws.size());
    }
}

// The method as first written: erase each unit taken from a copy of the pool.
template <class Unit>
std::basic_string<Unit> rearrangeByRemoval(std::basic_string<Unit> pool, MT19937& random) {
    std::basic_string<Unit> password;
    while (!pool.empty()) {
        // The divisor shrinks with the pool, so the place is valid for what is left. The loop
        // condition keeps it from being zero.
        const std::size_t place = random.draw() % static_cast<std::uint32_t>(pool.size());
        password.push_back(pool[place]);
        // Later characters move down one place and keep their order, which is the numbering the
        // faster form has to reproduce.
        pool.erase(place, 1);
    }
    return password;
}

// Distinct units as far as the unit type allows, so that equal passwords mean equal
// permutations.
template <class Unit>
std::basic_string<Unit> numberedPool(std::size_t size) {
    std::basic_string<Unit> pool(size, Unit{});
    for (std::size_t i = 0; i < size; ++i) {
        // Counting from 1, char16_t values stay distinct through size 65535. For char they repeat
        // after 256 units, so a larger char pool can hide a swap of equal units.
        pool[i] = static_cast<Unit>(i + 1);
    }
    return pool;
}

// Gives both forms the same pool and generators with the same seed. The reference works on its own
// copy, so the pool is intact for the other form.
template <class Unit>
void expectSamePermutationAsRemoval(std::size_t size, std::uint32_t seed) {
    SCOPED_TRACE(size);
    const std::basic_string<Unit> pool = numberedPool<Unit>(size);
    MT19937 reference(seed);
    MT19937 random(seed);
    EXPECT_EQ(rearrangeCharacters<Unit>(pool, random), rearrangeByRemoval(pool, reference));
    EXPECT_EQ(random.draw(), reference.draw());  // the same number of draws
}

TEST(Rearrange, PermutationIsTheRemovalFormsAtEverySize) {
    // Around the powers of two, where the search of the remaining places changes its depth,
    // and a large pool of distinct units.
    constexpr std::size_t kSizes[] = {0,  1,  2,   3,   4,   5,   7,    8,    9,    15,
                                      16, 17, 255, 256, 257, 600, 1023, 1024, 1025, 4097};
    for (const std::size_t size : kSizes) {
        // The seed varies with the size, and the char run uses the next one, so the runs do not
        // all replay one draw sequence.
        expectSamePermutationAsRemoval<char16_t>(size, static_cast<std::uint32_t>(size));
        expectSamePermutationAsRemoval<char>(size, static_cast<std::uint32_t>(size) + 1);
    }
    expectSamePermutationAsRemoval<char16_t>(65535, 7);
    expectSamePermutationAsRemoval<char>(40000, 8);
}

TEST(Rearrange, PoolIsTheCheckedClassesInClassOrderThenTheFreeText) {
    GenerationRequest request = wideRequest();
    check(request, {"Free", "HalNum", "AllNum"});
    request.freeText = u"!1";
    setCharacters<char16_t>(request, "HalNum", u"1123");
    // The classes are checked in another order than the one expected: class order decides, not the
    // order of checking. The 1 of the free text stays although HalNum already holds two.
    EXPECT_EQ(buildRearrangePool(request), u"１２３４５６７８９０1123!1");

    GenerationRequest all = wideRequest();
    for (std::size_t order = 0; order < kFixedClassCount; ++order) {
        all.checkedClasses[order] = true;
    }
    EXPECT_EQ(buildRearrangePool(all).size(), 315u);

    EXPECT_EQ(buildRearrangePool(wideRequest()), u"");
    GenerationRequest emptyFree = wideRequest();
    check(emptyFree, {"Free"});
    // A checked Free with no text adds nothing, so the pool is as empty as with no class checked.
    EXPECT_EQ(buildRearrangePool(emptyFree), u"");
}

TEST(Rearrange, PasswordsArePermutationsOfThePool) {
    const struct {
        std::vector<std::string_view> keys;
        std::u16string freeText;
        std::size_t length;
    } cases[] = {
        {{"HalNum"}, u"", 10},
        {{"AllKana"}, u"", 46},
        {{"AllEngSma", "AllEngBig", "AllNum", "AllSig", "AllKana", "AllHira", "HalEngSma",
          "HalEngBig", "HalNum", "HalSig", "HalKana"},
         u"",
         315},
        {{"HalNum", "Free"}, u"1234", 14},  // repetitions are kept
    };
    for (const auto& c : cases) {
        GenerationRequest request = wideRequest();
        for (const std::string_view key : c.keys) {
            check(request, {key});
        }
        request.freeText = c.freeText;
        request.method = Method::Rearrange;
        const std::u16string pool = buildRearrangePool(request);
        ASSERT_EQ(pool.size(), c.length);
        MT19937 random(2024);
        for (int i = 0; i < 5; ++i) {
            const std::u16string password = test::generateOne(request, random);
            // Equal sorted texts mean the same characters with the same number of repetitions,
            // whatever their order.
            EXPECT_EQ(sorted(password), sorted(pool));
        }
        // No draw goes to a length or to class tests: five commands take exactly five times the
        // pool size.
        EXPECT_EQ(test::drawsSinceSeed(2024, random), 5 * c.length);
    }
}

TEST(Rearrange, IgnoresLengthsFrequenciesAndForm) {
    GenerationRequest request = wideRequest();
    check(request, {"HalEngSma"});
    setCharacters<char16_t>(request, "HalEngSma", u"aab");
    request.method = Method::Rearrange;
    // Copied after the class and method are set, so the two requests differ only in the settings
    // that should have no effect. Length 5 would show at once, as the pool has three characters.
    GenerationRequest changed = request;
    changed.lengthValues = {5, 5};
    changed.classFrequencies.fill(1);
    changed.formEnabled = true;
    changed.formPattern = u"zz*";
    MT19937 first(77);
    MT19937 second(77);
    for (int i = 0; i < 10; ++i) {
        // A new host in each round, so its call count and password list describe one command.
        RecordingHost<char16_t> host;
        RecordingOutput output;
        EXPECT_EQ(generate(changed, second, host, output), std::nullopt);
        // The single call is the password itself, with no notice and no length field written.
        EXPECT_EQ(host.calls, 1);
        ASSERT_EQ(host.passwords.size(), 1u);
        EXPECT_EQ(sorted(host.passwords[0]), u"aab");
        EXPECT_EQ(host.passwords[0], test::generateOne(request, first));
    }
}

TEST(Rearrange, EmptyPoolShowsAnEmptyPasswordWithoutDraws) {
    GenerationRequest request = wideRequest();
    check(request, {"Free"});
    request.method = Method::Rearrange;
    MT19937 random(5);
    // The command still delivers a password, an empty one. Unlike the random method, it does not
    // even draw a length.
    EXPECT_EQ(test::generateOne(request, random), u"");
    EXPECT_EQ(test::drawsSinceSeed(5, random), 0u);
}

TEST(Rearrange, PoolsLongerThanTheBufferAreKeptWhole) {
    GenerationRequest request = wideRequest();
    check(request, {"HalEngSma", "HalNum"});
    setCharacters<char16_t>(request, "HalEngSma", std::u16string(700, u'a'));
    setCharacters<char16_t>(request, "HalNum", std::u16string(700, u'1'));
    request.method = Method::Rearrange;
    MT19937 random(9);
    const std::u16string password = test::generateOne(request, random);
    // With 1,400 characters in all, 700 of them a, none has been cut off at the end or lost
    // between the two classes.
    EXPECT_EQ(password.size(), 1400u);
    EXPECT_EQ(std::count(password.begin(), password.end(), u'a'), 700);
    EXPECT_EQ(test::drawsSinceSeed(9, random), 1400u);
}

TEST(Rearrange, ConsecutiveCommandsUseConsecutiveDraws) {
    GenerationRequest request = wideRequest();
    check(request, {"HalEngBig"});
    request.method = Method::Rearrange;
    // The pool is built once, since neither command changes the request.
    const std::u16string pool = buildRearrangePool(request);
    MT19937 commands(31);
    MT19937 direct(31);
    const std::u16string first = test::generateOne(request, commands);
    EXPECT_EQ(first, rearrangeCharacters<char16_t>(pool, direct));
    const std::u16string second = test::generateOne(request, commands);
    // Matches only if the first command used exactly one draw per character; any other number
    // would leave the two generators at different places.
    EXPECT_EQ(second, rearrangeCharacters<char16_t>(pool, direct));
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace zelmar

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "generation.h"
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

TEST(Rearrange, EachDrawTakesAndRemovesOneCharacter) {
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
        SCOPED_TRACE(std::string(c.pool.begin(), c.pool.end()));
        MT19937 random = scriptedGenerator(c.draws);
        EXPECT_EQ(RearrangeCharacters<char16_t>(c.pool, random), c.password);
        EXPECT_EQ(drawsTaken(random), c.draws.size());
    }
}

TEST(Rearrange, PoolIsTheCheckedClassesInClassOrderThenTheFreeText) {
    GenerationRequest request = wideRequest();
    check(request, {"Free", "HalNum", "AllNum"});
    request.freeText = u"!1";
    setCharacters<char16_t>(request, "HalNum", u"1123");
    EXPECT_EQ(BuildRearrangePool(request), u"１２３４５６７８９０1123!1");

    GenerationRequest all = wideRequest();
    for (std::size_t order = 0; order < kFixedClassCount; ++order) {
        all.checkedClasses[order] = true;
    }
    EXPECT_EQ(BuildRearrangePool(all).size(), 315u);

    EXPECT_EQ(BuildRearrangePool(wideRequest()), u"");
    GenerationRequest emptyFree = wideRequest();
    check(emptyFree, {"Free"});
    EXPECT_EQ(BuildRearrangePool(emptyFree), u"");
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
        const std::u16string pool = BuildRearrangePool(request);
        ASSERT_EQ(pool.size(), c.length);
        MT19937 random;
        random.seed(2024);
        for (int i = 0; i < 5; ++i) {
            const std::u16string password = test::generateOne(request, random);
            EXPECT_EQ(sorted(password), sorted(pool));
        }
        EXPECT_EQ(test::drawsSinceSeed(2024, random), 5 * c.length);
    }
}

TEST(Rearrange, IgnoresLengthsFrequenciesAndForm) {
    GenerationRequest request = wideRequest();
    check(request, {"HalEngSma"});
    setCharacters<char16_t>(request, "HalEngSma", u"aab");
    request.method = Method::Rearrange;
    GenerationRequest changed = request;
    changed.lengthValues = {5, 5};
    changed.classFrequencies.fill(1);
    changed.formEnabled = true;
    changed.formPattern = u"zz*";
    MT19937 first;
    first.seed(77);
    MT19937 second;
    second.seed(77);
    for (int i = 0; i < 10; ++i) {
        RecordingHost<char16_t> host;
        RecordingOutput output;
        generate(changed, second, host, output);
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
    MT19937 random;
    random.seed(5);
    EXPECT_EQ(test::generateOne(request, random), u"");
    EXPECT_EQ(test::drawsSinceSeed(5, random), 0u);
}

TEST(Rearrange, PoolsLongerThanTheBufferAreKeptWhole) {
    GenerationRequest request = wideRequest();
    check(request, {"HalEngSma", "HalNum"});
    setCharacters<char16_t>(request, "HalEngSma", std::u16string(700, u'a'));
    setCharacters<char16_t>(request, "HalNum", std::u16string(700, u'1'));
    request.method = Method::Rearrange;
    MT19937 random;
    random.seed(9);
    const std::u16string password = test::generateOne(request, random);
    EXPECT_EQ(password.size(), 1400u);
    EXPECT_EQ(std::count(password.begin(), password.end(), u'a'), 700);
    EXPECT_EQ(test::drawsSinceSeed(9, random), 1400u);
}

TEST(Rearrange, ConsecutiveCommandsUseConsecutiveDraws) {
    GenerationRequest request = wideRequest();
    check(request, {"HalEngBig"});
    request.method = Method::Rearrange;
    const std::u16string pool = BuildRearrangePool(request);
    MT19937 commands;
    commands.seed(31);
    MT19937 direct;
    direct.seed(31);
    const std::u16string first = test::generateOne(request, commands);
    EXPECT_EQ(first, RearrangeCharacters<char16_t>(pool, direct));
    const std::u16string second = test::generateOne(request, commands);
    EXPECT_EQ(second, RearrangeCharacters<char16_t>(pool, direct));
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace zelmar

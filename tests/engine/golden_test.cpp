// Known answers for fixed seeds: any change in the order or number of draws shows here. The
// values come from golden_reference.py, which shares no code with the engine.
#include <gtest/gtest.h>

#include <string>

#include "generation.h"
#include "test_support.h"

namespace zelmar {
namespace {

using test::byteRequest;
using test::check;
using test::readFile;
using test::setCharacters;
using test::setFrequency;
using test::wideRequest;

// With one class there are no frequency tests. The first draw goes to the length, and the next
// three, 581869302, 3890346734 and 3586334585, leave 2, 4 and 5 modulo 10, which pick 3, 5 and 6
// from "1234567890".
TEST(Golden, RandomMethodOnlyHalNum) {
    GenerationRequest request = wideRequest();
    check(request, {"HalNum"});
    MT19937 random(5489);
    EXPECT_EQ(test::generateOne(request, random), u"35652069");
}

TEST(Golden, RandomMethodThreeClassesTwoCommands) {
    GenerationRequest request = wideRequest();
    check(request, {"HalEngSma", "HalEngBig", "HalNum"});
    request.lengthValues = {12, 4};
    MT19937 random(1234);
    EXPECT_EQ(test::generateOne(request, random), u"7idnhCypv8");
    // Continues the same generator, so this answer also depends on how many draws the first
    // password took.
    EXPECT_EQ(test::generateOne(request, random), u"pq8wjlk");
}

TEST(Golden, RandomMethodWithFrequenciesFreeTextAndForm) {
    GenerationRequest request = wideRequest();
    const std::pair<std::string_view, std::uint32_t> classes[] = {
        {"AllEngSma", 1}, {"AllEngBig", 5}, {"AllNum", 2},
        {"HalEngSma", 4}, {"HalKana", 3},   {"Free", 1}};
    for (const auto& [key, frequency] : classes) {
        check(request, {key});
        setFrequency(request, key, frequency);
    }
    request.freeText = u"xy";
    request.lengthValues = {10, 10};  // corrected to the pattern's 6
    request.formEnabled = true;
    request.formPattern = u"Ab*＊**";
    MT19937 random(42);
    EXPECT_EQ(test::generateOne(request, random),
              (std::u16string{0x0041, 0x0062, 0xFF74, 0xFF0A, 0x0066, 0x0069}));
}

TEST(Golden, RearrangeTwoCommands) {
    GenerationRequest request = wideRequest();
    check(request, {"HalNum", "Free"});
    request.freeText = u"xy";
    request.method = Method::Rearrange;
    MT19937 random(7);
    // Ten digits and two free characters, each used exactly once.
    EXPECT_EQ(test::generateOne(request, random), u"452680yx1937");
    EXPECT_EQ(test::generateOne(request, random), u"9836470x15y2");
}

TEST(Golden, BytePathRandomMethod) {
    ByteGenerationRequest request = byteRequest();
    check(request, {"HalSig", "HalKana", "Free"});
    setFrequency(request, "HalKana", 3);
    setFrequency(request, "HalSig", 2);
    setFrequency(request, "Free", 4);
    // One double-byte character, but the byte path picks single bytes. The expected text therefore
    // holds the pair together once and ends in a lone second byte.
    request.freeText = "\x82\xA0";
    request.lengthValues = {6, 6};
    MT19937 random(99);
    EXPECT_EQ(test::generateOne(request, random), "-\x82\xA0)?\xA0");
}

class GoldenFile : public test::InFreshDirectory {};

TEST_F(GoldenFile, BatchFileBytes) {
    GenerationRequest request = wideRequest();
    check(request, {"AllHira", "HalNum"});
    setCharacters<char16_t>(request, "AllHira", u"あい");
    request.lengthValues = {5, 5};
    request.batchEnabled = true;
    request.batchCount = 3;
    test::runCommand(request, 2025);
    // Each line holds five characters in code page 932 and ends in CR LF, the last one too. The
    // literals are split where a digit follows a hex escape, which would otherwise absorb it.
    EXPECT_EQ(readFile(kOutputFileName),
              "\x82\xA0"
              "1\x82\xA2"
              "9\x82\xA0\r\n"
              "\x82\xA0"
              "69\x82\xA0\x82\xA2\r\n"
              "90\x82\xA0\x82\xA2\x82\xA2\r\n");
}

}  // namespace
}  // namespace zelmar

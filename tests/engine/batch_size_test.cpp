// The batch file's largest size, told before a batch from the request: the longest password in
// code page 932 bytes and CR LF, times the count.
#include "batch_size.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelmar::test {
namespace {

TEST(BatchSize, RandomMethodTakesTheLongerClampedLengthAtTheWidestCharacter) {
    GenerationRequest request = wideRequest();
    check(request, {"HalNum"});
    request.lengthValues = {16, 16};
    request.batchCount = 2'000'000'000;
    EXPECT_EQ(largestBatchFileBytes(request), 36'000'000'000u);  // "約 36 GB"

    request.batchCount = 10;
    request.lengthValues = {150, 5};  // the generator holds it at 99
    EXPECT_EQ(largestBatchFileBytes(request), 10u * (99 + 2));
    request.lengthValues = {-3, 0};
    EXPECT_EQ(largestBatchFileBytes(request), 10u * (1 + 2));

    // One double-byte character in the pool makes every place two bytes wide; a unit without
    // a code page 932 form is written as '?', one byte.
    request.lengthValues = {8, 4};
    check(request, {"AllHira"});
    EXPECT_EQ(longestPasswordBytes(request), 16u);
    GenerationRequest euro = wideRequest();
    check(euro, {"Free"});
    euro.freeText = u"a€";
    EXPECT_EQ(longestPasswordBytes(euro), 8u);
}

// Under a rule the classes, method and form play no part: one byte a character, up to the
// longer length clamped into the rule's range.
TEST(BatchSize, ARuleTakesItsLongerClampedLengthOfAsciiCharacters) {
    GenerationRequest request = wideRequest();
    check(request, {"AllHira"});
    request.method = Method::Rearrange;
    request.formEnabled = true;
    request.formPattern = u"ab*あ*";
    request.rule = SiteRule{};
    request.rule->minLength = 12;
    request.rule->maxLength = 20;
    request.rule->characters.set('a');
    request.batchCount = 10;
    for (const auto& [values, longest] :
         {std::pair{std::array{8, 8}, 12}, std::pair{std::array{30, 4}, 20},
          std::pair{std::array{14, 16}, 16}}) {
        request.lengthValues = values;
        EXPECT_EQ(largestBatchFileBytes(request), 10u * (static_cast<std::uint64_t>(longest) + 2));
    }
}

TEST(BatchSize, FormCountsItsFixedCharactersAsTheyAreAndEachWildcardAsAPlace) {
    GenerationRequest request = wideRequest();
    check(request, {"HalNum"});
    request.formEnabled = true;
    request.formPattern = u"ab*あ*";
    EXPECT_EQ(longestPasswordBytes(request), 1u + 1 + 1 + 2 + 1);
    check(request, {"AllKana"});
    EXPECT_EQ(longestPasswordBytes(request), 1u + 1 + 2 + 2 + 2);
    // Only the random method draws into a form.
    request.method = Method::Rearrange;
    setCharacters<char16_t>(request, "HalNum", u"123");
    setCharacters<char16_t>(request, "AllKana", u"アイ");
    EXPECT_EQ(longestPasswordBytes(request), 3u + 4);
}

TEST(BatchSize, NoCountNoBytes) {
    GenerationRequest request = wideRequest();
    check(request, {"HalNum"});
    for (const std::int32_t count : {0, -5}) {
        request.batchCount = count;
        EXPECT_EQ(largestBatchFileBytes(request), 0u) << count;
    }
}

TEST(BatchSize, BytePathCountsALeadByteAsATwoBytePlace) {
    ByteGenerationRequest request = byteRequest();
    check(request, {"HalKana", "AllHira"});  // a full-width class counts as unchecked here
    request.lengthValues = {10, 10};
    EXPECT_EQ(longestPasswordBytes(request), 10u);
    check(request, {"Free"});
    request.freeText = "\x82\xa0";  // あ
    EXPECT_EQ(longestPasswordBytes(request), 20u);
}

}  // namespace
}  // namespace zelmar::test

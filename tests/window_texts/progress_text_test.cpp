/*
 * Checks the line shown while a batch runs: counts grouped by commas, the share done, and a rough
 * time left that is omitted when there is no estimate. secondsLeft makes the estimate from the
 * passes done, the passes left and the milliseconds elapsed; remainingTimeText words such a number
 * of seconds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "progress_text.h"

namespace zelmar {
namespace {

TEST(ProgressText, GroupsDigitsByThreesWithCommas) {
    const struct {
        std::uint64_t value;
        const char16_t* text;
    } cases[] = {
        {0, u"0"},
        {999, u"999"},
        {1000, u"1,000"},
        {12345, u"12,345"},
        {2371028, u"2,371,028"},
        {2147483647, u"2,147,483,647"},
        {std::numeric_limits<std::uint64_t>::max(), u"18,446,744,073,709,551,615"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(groupedDecimal(c.value), c.text);
    }
}

TEST(ProgressText, ShowsCountsShareAndTimeLeft) {
    // 2,371,028 of 2,000,000,000 is 0.1185…%, cut to 0.1%; 14 * 60 seconds are worded as 14
    // minutes.
    EXPECT_EQ(progressText(2371028, 2000000000, 14 * 60),
              u"2,371,028 / 2,000,000,000 件（0.1%）　残り 約 14分");
    EXPECT_EQ(progressText(0, 100, std::nullopt), u"0 / 100 件（0.0%）");
    // Cut, not rounded: 99.99% is not yet all.
    EXPECT_EQ(progressText(9999, 10000, 1), u"9,999 / 10,000 件（99.9%）　残り 約 5秒");
    EXPECT_EQ(progressText(10000, 10000, std::nullopt), u"10,000 / 10,000 件（100.0%）");
    EXPECT_EQ(progressText(2147483646, 2147483647, std::nullopt),
              u"2,147,483,646 / 2,147,483,647 件（99.9%）");
}

// Seconds go up to the next multiple of 5, so 56 becomes a full minute. Minutes go to the nearest:
// 89 seconds give 1, 90 give 2, and 3570 (59.5 minutes) already give an hour.
TEST(ProgressText, WordsTheTimeLeftInSecondsMinutesOrHours) {
    const struct {
        std::uint64_t seconds;
        const char16_t* text;
    } cases[] = {
        {0, u"約 5秒"},
        {1, u"約 5秒"},
        {5, u"約 5秒"},
        {6, u"約 10秒"},
        {55, u"約 55秒"},
        {56, u"約 1分"},
        {89, u"約 1分"},
        {90, u"約 2分"},
        {3569, u"約 59分"},
        {3570, u"約 1時間"},
        {3600, u"約 1時間"},
        {3600 + 5 * 60, u"約 1時間5分"},
        {26 * 3600, u"約 26時間"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(remainingTimeText(c.seconds), c.text);
    }
}

TEST(ProgressText, EstimatesOnlyOnceTheRateHasBeenWatchedLongEnough) {
    EXPECT_EQ(secondsLeft(1000, 1000, kEstimateAfterMs - 1), std::nullopt);
    // With nothing done there is no rate to divide by, however long the wait.
    EXPECT_EQ(secondsLeft(0, 1000, 60000), std::nullopt);
    EXPECT_EQ(secondsLeft(1000, 1000, kEstimateAfterMs), 2u);
    // Rounded up: a second that has begun is still to go.
    EXPECT_EQ(secondsLeft(3, 1, 2000), 1u);
    // The largest batch at one pass a second: no overflow.
    EXPECT_EQ(secondsLeft(2, 2147483645, 2000), 2147483645u);
    EXPECT_EQ(secondsLeft(1, 2147483646, 30ull * 24 * 3600 * 1000), 2147483646ull * 30 * 24 * 3600);
}

}  // namespace
}  // namespace zelmar

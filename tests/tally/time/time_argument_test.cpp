// The times --since and --until take, in local time (of a fixed offset, and with daylight saving
// time), in UTC and at an offset, in the forms the tally shows and Windows writes, and today.
#include "tally/time/time_argument.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/zone_fakes.h"
#include "text/utf8_bytes.h"

namespace karunemo::tally {
namespace {

using testing::kMoment;
using testing::tokyo;

// Central Europe: +01:00, and +02:00 from the last Sunday of March 01:00 UTC to the last Sunday
// of October 01:00 UTC; only 2026's rule, which is all these tests reach.
std::int32_t berlin(std::int64_t moment) {
    return moment >= 1'774'746'000 && moment < 1'792'890'000 ? 7200 : 3600;
}

// Tokyo, at kMoment.
const TimeReading kTokyoNow{tokyo, [] { return kMoment; }};

// The start of kMoment's day in Tokyo.
constexpr std::int64_t kDayStart = kMoment - (14 * 3600 + 3 * 60 + 12);

TEST(TimeArgument, DatesAndTimesInLocalTimeInUtcAndAtAnOffset) {
    struct Case {
        const char8_t* text;
        TimeEnd end;
        std::optional<std::int64_t> seconds;
    };
    const Case cases[] = {
        {u8"2026-12-18T14:03:12", TimeEnd::First, kMoment},
        {u8"2026-12-18T14:03:12", TimeEnd::Last, kMoment},
        {u8"2026-12-18T05:03:12Z", TimeEnd::First, kMoment},
        {u8"2026-12-18T06:03:12+01:00", TimeEnd::First, kMoment},
        {u8"2026-12-17T23:33:12-05:30", TimeEnd::First, kMoment},
        // Without seconds, the whole minute; a date alone, the whole day: both ends included.
        {u8"2026-12-18T14:03", TimeEnd::First, kMoment - 12},
        {u8"2026-12-18T14:03", TimeEnd::Last, kMoment - 12 + 59},
        {u8"2026-12-18", TimeEnd::First, kDayStart},
        {u8"2026-12-18", TimeEnd::Last, kDayStart + 86'399},
        // As the tally shows a time: a space before the time of day, and maybe before the offset.
        {u8"2026-12-18 14:03:12", TimeEnd::First, kMoment},
        {u8"2026-12-18 14:03:12 +09:00", TimeEnd::First, kMoment},
        {u8"2026-12-18 05:03:12 +00:00", TimeEnd::Last, kMoment},
        {u8"2026-12-18 14:03:12+09:00", TimeEnd::First, kMoment},
        {u8"2026-12-18T05:03:12 Z", TimeEnd::First, kMoment},
        {u8"2026-12-18 14:03", TimeEnd::Last, kMoment - 12 + 59},
        // As Japanese Windows writes a date, its month, day and hour with or without a zero.
        {u8"2026/12/18", TimeEnd::First, kDayStart},
        {u8"2026/12/18", TimeEnd::Last, kDayStart + 86'399},
        {u8"2026/12/18 14:03", TimeEnd::First, kMoment - 12},
        {u8"2026/12/18 14:03:12", TimeEnd::Last, kMoment},
        {u8"2026/1/5 9:05", TimeEnd::First, 1'767'571'500},
        {u8"2026/01/05 09:05", TimeEnd::First, 1'767'571'500},
        // The present day, wherever the present moment is in it.
        {u8"today", TimeEnd::First, kDayStart},
        {u8"today", TimeEnd::Last, kDayStart + 86'399},
        {u8"今日", TimeEnd::First, kDayStart},
        {u8"今日", TimeEnd::Last, kDayStart + 86'399},
        {u8"2000-01-01Z", TimeEnd::First, 946'684'800},
        {u8"2024-02-29T00:00Z", TimeEnd::First, 1'709'164'800},
        {u8"2026-02-29", TimeEnd::First, std::nullopt},
        {u8"2026-13-01", TimeEnd::First, std::nullopt},
        {u8"2026-12-18T24:00", TimeEnd::First, std::nullopt},
        {u8"2026-12-18T14:60", TimeEnd::First, std::nullopt},
        {u8"2026-12-18T14", TimeEnd::First, std::nullopt},
        {u8"2026-12-18  14:03", TimeEnd::First, std::nullopt},
        {u8"2026-12-18 14:03 ", TimeEnd::First, std::nullopt},
        {u8"2026-12-18 ", TimeEnd::First, std::nullopt},
        {u8"2026-12-18 14", TimeEnd::First, std::nullopt},
        {u8"2026-1-5", TimeEnd::First, std::nullopt},
        {u8"2026-12/18", TimeEnd::First, std::nullopt},
        {u8"2026/123/1", TimeEnd::First, std::nullopt},
        {u8"2026/02/29", TimeEnd::First, std::nullopt},
        {u8"2026/12/18 24:00", TimeEnd::First, std::nullopt},
        {u8"2026/12/18 14:3", TimeEnd::First, std::nullopt},
        {u8"Today", TimeEnd::First, std::nullopt},
        {u8"today ", TimeEnd::First, std::nullopt},
        {u8"today+09:00", TimeEnd::First, std::nullopt},
        {u8"2026-12-18T14:03:12+0900", TimeEnd::First, std::nullopt},
        {u8"2026-12-18T14:03:12Zx", TimeEnd::First, std::nullopt},
        {u8"26-12-18", TimeEnd::First, std::nullopt},
        {u8"", TimeEnd::First, std::nullopt},
        {u8"yesterday", TimeEnd::First, std::nullopt},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(parseTimeArgument(entry.text, entry.end, kTokyoNow), entry.seconds)
            << text::asBytes(entry.text);
    }
}

TEST(TimeArgument, LocalTimeTakesTheOffsetOfItsOwnSideOfDaylightSavingTime) {
    const TimeReading reading{berlin, [] { return kMoment; }};
    // 2026-07-01 12:00 in summer (+02:00), 2026-01-01 12:00 in winter (+01:00).
    EXPECT_EQ(parseTimeArgument(u8"2026-07-01T12:00:00", TimeEnd::First, reading), 1'782'900'000);
    EXPECT_EQ(parseTimeArgument(u8"2026-01-01T12:00:00", TimeEnd::First, reading), 1'767'265'200);
}

// Today is the local day of the present moment, which need not be UTC's, and may be 23 hours
// long.
TEST(TimeArgument, TodayIsThePresentLocalDayWhole) {
    // 2026-12-18 20:00 UTC is already 2026-12-19 05:00 in Tokyo.
    const TimeReading tokyoAfterUtcMidnight{tokyo, [] { return std::int64_t{1'797'624'000}; }};
    EXPECT_EQ(parseTimeArgument(u8"today", TimeEnd::First, tokyoAfterUtcMidnight),
              kDayStart + 86'400);
    // 2026-03-29 in Berlin runs from 00:00 +01:00 to 23:59:59 +02:00.
    const TimeReading berlinOnTheDayOfTheChange{berlin, [] { return std::int64_t{1'774'785'600}; }};
    EXPECT_EQ(parseTimeArgument(u8"today", TimeEnd::First, berlinOnTheDayOfTheChange),
              1'774'738'800);
    EXPECT_EQ(parseTimeArgument(u8"今日", TimeEnd::Last, berlinOnTheDayOfTheChange), 1'774'821'599);
}

}  // namespace
}  // namespace karunemo::tally

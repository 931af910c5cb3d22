// The times the tally shows, with their zone's offset, and lengths of time.
#include "tally/report/time_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/zone_fakes.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::tally {
namespace {

using testing::kMoment;
using testing::tokyo;
using testing::utc;

// appendTime adds to the end of the string, hence the clear between cases. 05:03:12 in UTC is
// 14:03:12 at +09:00, and the ISO form writes UTC as +00:00, not as Z.
TEST(TimeText, AMomentWithItsZonesOffsetOrInUtc) {
    std::string shown;
    appendTime(shown, kMoment, tokyo, TimeForm::Shown);
    EXPECT_EQ(shown, "2026-12-18 14:03:12 +09:00");
    shown.clear();
    appendTime(shown, kMoment, utc, TimeForm::Iso);
    EXPECT_EQ(shown, "2026-12-18T05:03:12+00:00");
    shown.clear();
    // The offset is in seconds, here -12600. The sign covers hours and minutes together: 05:03:12
    // less 3:30 is 01:33:12.
    appendTime(
        shown, kMoment, [](std::int64_t) { return -(3 * 3600 + 30 * 60); }, TimeForm::Shown);
    EXPECT_EQ(shown, "2026-12-18 01:33:12 -03:30");
    shown.clear();
    // The ends of the seeds' range: 1970 and 2106.
    appendTime(shown, 0, utc, TimeForm::Iso);
    appendTime(shown, 0xFFFF'FFFF, utc, TimeForm::Iso);
    EXPECT_EQ(shown, "1970-01-01T00:00:00+00:002106-02-07T06:28:15+00:00");
}

TEST(TimeText, DurationsInTheirLargestUnits) {
    // Values on both sides of each change of unit. Two units are shown at most and the rest is
    // dropped: 86399 seconds lose their last 59. Minutes and seconds in second place take two
    // digits, hours after days do not.
    const std::pair<std::int64_t, std::u8string_view> cases[] = {
        {0, u8"0秒"},           {59, u8"59秒"},
        {60, u8"1分00秒"},      {3599, u8"59分59秒"},
        {3600, u8"1時間00分"},  {86'399, u8"23時間59分"},
        {86'400, u8"1日0時間"}, {40 * 86'400 + 7200, u8"40日2時間"},
    };
    for (const auto& [seconds, expected] : cases) {
        std::string shown;
        appendDuration(shown, seconds);
        EXPECT_EQ(text::utf8FromCp932(shown), std::string(expected.begin(), expected.end()))
            << seconds;
    }
}

}  // namespace
}  // namespace karunemo::tally

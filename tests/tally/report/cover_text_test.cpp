// The cover line every output opens with, in each of its forms.
#include "tally/report/cover_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/zone_fakes.h"
#include "text/cp932_literal.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::tally {
namespace {

// 2026-12-18 09:18:44 UTC, 18:18:44 in Tokyo.
constexpr std::uint32_t kMorning = 1'797'585'524;

// A zone an hour ahead of UTC up to kMorning + 600, then two hours.
std::int32_t changingZone(std::int64_t second) {
    // The bound is exclusive: second kMorning + 600 itself already gets 7200. So a span from
    // kMorning to kMorning + 700 has its ends on different sides.
    return second < kMorning + 600 ? 3600 : 7200;
}

TEST(CoverText, NamesTheRecordTheRunsAndTheirTimes) {
    struct Case {
        const char* what;
        CoverFigures cover;
        UtcOffsetAt zone;
        std::u8string line;
    };
    CoverFigures whole;
    // `runs` keeps its default, which is the form that covers the whole record and puts 全 before
    // the count.
    whole.runsInRecord = 12;
    CoverFigures oneRun;
    oneRun.runs = CoveredRuns::One;
    oneRun.run = 3;
    CoverFigures oneDated = oneRun;
    oneDated.dated = true;
    oneDated.first = kMorning;
    oneDated.last = kMorning + 21;
    CoverFigures chosen;
    chosen.runs = CoveredRuns::ByTime;
    chosen.runsChosen = 5;
    chosen.dated = true;
    chosen.first = kMorning - 17 * 86'400;
    chosen.last = kMorning + 21;
    // These two are counted apart, after the offset: the line says 5回, then 2回 without a time.
    chosen.withoutTime = 2;
    CoverFigures none;
    none.runs = CoveredRuns::ByTime;
    // `dated` is set while no run is chosen, so the case shows that a count of 0 leaves out the
    // span in parentheses.
    none.dated = true;
    CoverFigures acrossZones = oneDated;
    // 700 seconds after 09:18:44 UTC is 09:30:24 UTC, shown as 11:30:24 at +02:00. With different
    // offsets at its ends, the line writes date and offset twice, even though the day is the same.
    acrossZones.last = kMorning + 700;
    const std::vector<Case> cases = {
        {"the whole record", whole, testing::tokyo, u8"記録：r.txt　全12回"},
        {"one run, not dated", oneRun, testing::tokyo, u8"記録：r.txt　3回目"},
        {"one run dated within a day", oneDated, testing::tokyo,
         u8"記録：r.txt　3回目（2026-12-18 18:18:44 ～ 18:19:05 +09:00）"},
        {"runs chosen by time across days, two without a time", chosen, testing::tokyo,
         u8"記録：r.txt　5回（2026-12-01 18:18:44 ～ 2026-12-18 18:19:05 "
         u8"+09:00、時刻の決まらない回 "
         u8"2回）"},
        {"a choice that holds no run", none, testing::tokyo, u8"記録：r.txt　0回"},
        {"a span across a change of the zone's offset", acrossZones, changingZone,
         u8"記録：r.txt　3回目（2026-12-18 10:18:44 +01:00 ～ 2026-12-18 11:30:24 +02:00）"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        std::string line;
        appendCover(line, "r.txt", testCase.cover, testCase.zone);
        // The cover is built in code page 932 and decoded here, so a failure prints readable text.
        // The cast is needed because the expected line is made of char8_t.
        EXPECT_EQ(
            text::utf8FromCp932(line),
            std::string(reinterpret_cast<const char*>(testCase.line.data()), testCase.line.size()));
    }
}

TEST(CoverText, AChoiceThatHoldsNoRunSaysSoUnderTheCover) {
    CoverFigures none;
    none.runs = CoveredRuns::ByTime;
    EXPECT_EQ(coverLines("r.txt", none, testing::utc),
              text::cp932<u8"記録：r.txt　0回\n選んだ範囲に開封はありません\n">);
    // A whole record without runs also counts 0, but it was not a choice, so the second line must
    // be absent.
    CoverFigures whole;
    EXPECT_EQ(coverLines("r.txt", whole, testing::utc), text::cp932<u8"記録：r.txt　全0回\n">);
}

}  // namespace
}  // namespace karunemo::tally

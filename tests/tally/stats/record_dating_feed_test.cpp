// The record's packs as the dating takes them: the entries each line can be, and two windows of
// karunemo that drew in the same second and wrote their lines into each other's.
#include "tally/stats/record_dating_feed.h"

#include <gtest/gtest.h>

#include "dating_fixture.h"
#include "support/pieces.h"
#include "tally/stats/record_tally.h"
#include "text/cp932_literal.h"

namespace karunemo::tally {
namespace {

using testing::DatedRecord;

// 2026-12-12 09:20:00 UTC, and a day around it.
constexpr std::uint32_t kBase = 1'797'067'200;
constexpr DatingRange kADay{kBase - 43'200, kBase + 43'200, kDefaultMaxGap, {}};

std::vector<RunDating> datingsOf(const std::string& record) {
    RecordTally tally(RecordVocabulary::ofCatalogue());
    RecordDating dating(kADay);
    DatingFeed feed(dating, tally.vocabulary());
    EXPECT_EQ(tallyRecord(testing::piecesOf(record), tally, feed), "");
    return dating.date(2);
}

TEST(RecordDatingFeed, EachLineIsTheEntriesOfItsSlotThatShowIt) {
    // 精神操作 is entries 3 and 7 of pack 4's slot 5: find a second whose pack 4 draws it.
    DatedRecord record;
    std::uint32_t second = kBase;
    while (record.fixture().drawnLines(4, second).find(record.fixture().lines().at({4, 5, 3})) ==
           std::string::npos) {
        ++second;
    }
    record.startRun();
    record.open(4, second);
    record.open(3, second + 30);
    record.open(1, second + 95);
    const std::vector<RunDating> datings = datingsOf(record.record());
    ASSERT_EQ(datings.size(), 1u);
    ASSERT_EQ(datings[0].verdict, RunVerdict::Dated);
    EXPECT_EQ(datings[0].packs[0].second, second);
    EXPECT_EQ(datings[0].packs[2].second, second + 95);
}

TEST(RecordDatingFeed, TwoWindowsInOneSecondHaveTheirLinesFramedBySlotWhereBothEnded) {
    // Both windows open pack 3 in the same second, and their lines alternate in the record.
    DatedRecord record;
    record.startRun();
    record.startRun();
    record.open(4, kBase);
    record.open(3, kBase + 40);
    record.open(1, kBase + 100);
    std::string bytes = record.record();
    const testing::OpenedPack& shared = record.runs()[1][1];
    std::string together;
    for (const std::string& line : shared.lines) {
        together +=
            line.substr(0, line.size() - 1) + "\r\n" + line.substr(0, line.size() - 1) + "\r\n";
    }
    std::string once;
    for (const std::string& line : shared.lines) {
        once += line.substr(0, line.size() - 1) + "\r\n";
    }
    bytes.replace(bytes.find(once), once.size(), together);

    // Without the end markers nothing shows the first window still open: the shared pack is one
    // pack too many.
    const std::vector<RunDating> unended = datingsOf(bytes);
    ASSERT_EQ(unended.size(), 2u);
    EXPECT_EQ(unended[1].verdict, RunVerdict::NotExplained);
    EXPECT_FALSE(unended[1].overlapped);

    // Each window writes its end marker when the player leaves it, both after the second start.
    const std::string endMarker = "\r\n" + std::string(text::cp932<u8"開封ここまで">) + "\r\n";
    const std::vector<RunDating> datings = datingsOf(bytes + endMarker + endMarker);
    ASSERT_EQ(datings.size(), 2u);
    EXPECT_EQ(datings[0].verdict, RunVerdict::NoPacks);
    const RunDating& both = datings[1];
    ASSERT_EQ(both.verdict, RunVerdict::Dated);
    EXPECT_TRUE(both.overlapped);
    ASSERT_EQ(both.packs.size(), 4u);
    EXPECT_EQ(both.packs[1].second, kBase + 40);
    EXPECT_EQ(both.packs[2].second, kBase + 40);
    EXPECT_TRUE(both.packs[2].sameSecondAsBefore);
    EXPECT_EQ(both.packs[3].second, kBase + 100);
}

}  // namespace
}  // namespace karunemo::tally

// The dating of records made at known seconds: runs at a player's pace, back to back and days
// apart, runs too short to tell, edited, copied and swapped packs, two windows at once, and ranges
// that leave a run out.
#include "tally/stats/record_dating.h"

#include <gtest/gtest.h>

#include <random>

#include "dating_fixture.h"
#include "support/draw_oracle.h"

namespace karunemo::tally {
namespace {

using testing::DatedRecord;

// 2026-12-12 09:20:00 UTC, and a range of ten days around it.
constexpr std::uint32_t kBase = 1'797'067'200;
constexpr DatingRange kTenDays{kBase - 5 * 86'400, kBase + 5 * 86'400, kDefaultMaxGap, {}};

// Every pack of `run` dated to the second it was opened at; or, where other chains of the same
// placement give a pack other seconds too (a weak pack at either end of a run), said to be unsure.
void expectDatedExactly(const RunDating& dating, const std::vector<testing::OpenedPack>& run) {
    ASSERT_EQ(dating.verdict, RunVerdict::Dated) << "run " << dating.run;
    ASSERT_EQ(dating.packs.size(), run.size());
    for (std::size_t pack = 0; pack < run.size(); ++pack) {
        if (dating.packs[pack].second != run[pack].second) {
            EXPECT_GT(dating.packs[pack].otherSeconds, 0u)
                << "run " << dating.run << ", pack " << pack + 1;
        }
    }
}

TEST(RecordDating, RunsAtAPlayersPaceBackToBackAndDaysApartAreDatedToTheirSeconds) {
    std::mt19937 random(16);
    DatedRecord record;
    record.startRun();
    std::uint32_t second = record.openAtPlayersPace(random, 3, 6, kBase - 3 * 86'400);
    record.openAtPlayersPace(random, 4, 4, second);
    record.startRun();
    // Opened back to back: "3 3 3 3 3" on one line, one second apart.
    for (std::uint32_t pack = 0; pack < 5; ++pack) {
        record.open(3, kBase + pack);
    }
    record.startRun();
    record.openAtPlayersPace(random, 1, 2, kBase + 3 * 86'400 + 17);
    record.startRun();
    second = record.openAtPlayersPace(random, 2, 5, kBase + 4 * 86'400);
    record.openAtPlayersPace(random, 4, 3, second);

    for (const unsigned threads : {1U, 4U}) {
        const std::vector<RunDating> datings = record.dating(kTenDays).date(threads);
        ASSERT_EQ(datings.size(), 4u);
        for (std::size_t run = 0; run < datings.size(); ++run) {
            expectDatedExactly(datings[run], record.runs()[run]);
            EXPECT_FALSE(datings[run].overlapped);
        }
        EXPECT_EQ(datings[1].candidateCount, 1u);
        // Five back-to-back packs of pack 3 leave a pack of cards at random about 1 in 59,049 per
        // second of reach; the first pack's reach is the hour before the second.
        EXPECT_GT(datings[1].strength, 0.0);
        EXPECT_LT(datings[1].strength, 0.1);
    }
}

TEST(RecordDating, APackOfPack2AloneFitsManySecondsAndIsNotDated) {
    DatedRecord record;
    record.startRun();
    record.open(2, kBase);
    const RunDating dating = record.dating(kTenDays).date().front();
    EXPECT_EQ(dating.verdict, RunVerdict::Explained);
    // 4,320 outcomes: about 200 of the ten days' 864,000 seconds draw it.
    EXPECT_GT(dating.candidateCount, 100u);
    EXPECT_LT(dating.candidateCount, 400u);
    EXPECT_EQ(dating.candidates.size(), kCandidatesKept);
    ASSERT_EQ(dating.packs.size(), 1u);
    EXPECT_FALSE(dating.packs.front().second);
}

TEST(RecordDating, ARunOfPack3AloneFitsPlacesYearsAwayAndShowsThem) {
    // Seeds 437,212,500 seconds (13.9 years) apart draw the same pack 3 about 29 times in 100,
    // and other offsets do too: a run of three, 40 and 70 seconds apart, whose twin 13.9 years
    // back draws it as well fits many placements with the very same gaps.
    constexpr std::uint32_t kTwinOffset = 437'212'500;
    DatedRecord record;
    std::uint32_t start = kBase;
    const auto sameTwice = [&](std::uint32_t second) {
        return record.fixture().drawnLines(3, second) ==
               record.fixture().drawnLines(3, second - kTwinOffset);
    };
    while (!(sameTwice(start) && sameTwice(start + 40) && sameTwice(start + 110))) {
        ++start;
    }
    record.startRun();
    record.open(3, start);
    record.open(3, start + 40);
    record.open(3, start + 110);
    const RunDating dating =
        record.dating({start - kTwinOffset - 86'400, start + 86'400, kDefaultMaxGap, {}})
            .date()
            .front();
    EXPECT_EQ(dating.verdict, RunVerdict::Explained);
    EXPECT_GT(dating.candidateCount, kCandidatesKept);
    ASSERT_EQ(dating.candidates.size(), kCandidatesKept);
    // Equal weights, the latest first: the run's own placement leads.
    EXPECT_EQ(dating.candidates.front().first, start);
    EXPECT_EQ(dating.candidates.front().last, start + 110);
    for (const ChainCandidate& candidate : dating.candidates) {
        EXPECT_EQ(candidate.weight, dating.candidates.front().weight);
        EXPECT_LE(candidate.first, start);
    }
}

TEST(RecordDating, AnEditedLineACopiedPackAndSwappedRunsAreFlagged) {
    std::mt19937 random(7);
    DatedRecord record;
    record.startRun();
    record.openAtPlayersPace(random, 3, 5, kBase - 86'400);
    record.startRun();
    record.openAtPlayersPace(random, 4, 6, kBase);
    // Pack 3 of the second run: its second line (slot 2) changed to another card of the slot.
    std::vector<std::string>& edited = record.runs()[1][2].lines;
    edited[1] = edited[1] == record.fixture().lines().at({4, 2, 1})
                    ? record.fixture().lines().at({4, 2, 2})
                    : record.fixture().lines().at({4, 2, 1});
    record.startRun();
    record.openAtPlayersPace(random, 3, 4, kBase + 86'400);
    // The first run's third pack, copied into the third run.
    record.runs()[2].insert(record.runs()[2].begin() + 2, record.runs()[0][2]);

    std::vector<RunDating> datings = record.dating(kTenDays).date();
    expectDatedExactly(datings[0], record.runs()[0]);
    for (const std::size_t run : {1, 2}) {
        const std::size_t flagged = run == 1 ? 2 : 2;
        ASSERT_EQ(datings[run].verdict, RunVerdict::NotExplained) << run;
        for (std::size_t pack = 0; pack < record.runs()[run].size(); ++pack) {
            if (pack == flagged) {
                EXPECT_FALSE(datings[run].packs[pack].second) << run;
            } else {
                EXPECT_EQ(datings[run].packs[pack].second, record.runs()[run][pack].second)
                    << run << " " << pack;
            }
        }
    }

    // Two runs that mix packs, in the wrong order.
    DatedRecord swapped;
    swapped.startRun();
    std::uint32_t second = swapped.openAtPlayersPace(random, 4, 2, kBase + 3600);
    swapped.openAtPlayersPace(random, 1, 2, second);
    swapped.startRun();
    second = swapped.openAtPlayersPace(random, 1, 2, kBase);
    swapped.openAtPlayersPace(random, 3, 2, second);
    datings = swapped.dating(kTenDays).date();
    // Either can have been moved: one stays dated, the other is out of order, shown where it fits.
    ASSERT_EQ(datings.size(), 2u);
    const std::size_t moved = datings[0].verdict == RunVerdict::OutOfOrder ? 0 : 1;
    EXPECT_EQ(datings[moved].verdict, RunVerdict::OutOfOrder);
    EXPECT_EQ(datings[1 - moved].verdict, RunVerdict::Dated);
    for (std::size_t run = 0; run < 2; ++run) {
        ASSERT_EQ(datings[run].packs.size(), 4u);
        EXPECT_EQ(datings[run].packs.front().second, swapped.runs()[run].front().second);
    }
}

TEST(RecordDating, TwoWindowsAtOnceShareASecondOnlyWhereTheRecordShowsBothOpen) {
    std::mt19937 random(3);
    DatedRecord record;
    record.startRun();
    record.startRun();
    // Window one opens pack 3 at kBase, kBase + 40, kBase + 90; window two pack 3 at kBase + 40
    // too, and pack 4 at kBase + 60: the record holds them in the order they were written.
    for (const auto& [pack, second] : std::vector<std::pair<int, std::uint32_t>>{
             {3, kBase}, {3, kBase + 40}, {3, kBase + 40}, {4, kBase + 60}, {3, kBase + 90}}) {
        record.open(pack, second);
    }
    RecordDating dating = record.dating(kTenDays);
    // Read alone, a pack that repeats the one before it is not the window's own.
    const std::vector<RunDating> alone = dating.date();
    EXPECT_EQ(alone[1].verdict, RunVerdict::NotExplained);
    EXPECT_FALSE(alone[1].packs[2].second);
    EXPECT_FALSE(alone[1].overlapped);
    // The record shows the first window still open when the second started.
    dating.markOpenAlongside();
    const std::vector<RunDating> datings = dating.date();
    EXPECT_EQ(datings[0].verdict, RunVerdict::NoPacks);
    expectDatedExactly(datings[1], record.runs()[1]);
    EXPECT_TRUE(datings[1].overlapped);
    EXPECT_TRUE(datings[1].packs[2].sameSecondAsBefore);
}

TEST(RecordDating, ARunOutsideTheRangeFitsNoSecond) {
    std::mt19937 random(5);
    DatedRecord record;
    record.startRun();
    record.openAtPlayersPace(random, 4, 3, kBase);
    record.startRun();
    record.openAtPlayersPace(random, 4, 3, kBase + 2 * 86'400);
    const std::vector<RunDating> datings =
        record.dating({kBase - 86'400, kBase + 86'400, kDefaultMaxGap, {}}).date();
    expectDatedExactly(datings[0], record.runs()[0]);
    EXPECT_EQ(datings[1].verdict, RunVerdict::NotExplained);
    for (const DatedPack& pack : datings[1].packs) {
        EXPECT_FALSE(pack.second) << *pack.second;
    }
}

TEST(RecordDating, TenThousandGenuinePacksAtAPlayersPaceAreNoneFlagged) {
    std::mt19937 random(10'000);
    DatedRecord record;
    std::uniform_int_distribution<int> packs(1, 4);
    std::uniform_int_distribution<int> runLength(1, 19);
    std::uniform_int_distribution<std::uint32_t> between(600, 2 * 86'400);
    std::uint32_t second = kBase - 300 * 86'400;
    for (int opened = 0; opened < 10'000;) {
        record.startRun();
        const int length = std::min(runLength(random), 10'000 - opened);
        for (int pack = 0; pack < length; ++pack) {
            second = record.openAtPlayersPace(random, packs(random), 1, second);
        }
        opened += length;
        second += between(random);
    }
    const std::vector<RunDating> datings =
        record.dating({kBase - 301 * 86'400, second, kDefaultMaxGap, {}}).date();
    std::size_t dated = 0;
    for (std::size_t run = 0; run < datings.size(); ++run) {
        EXPECT_NE(datings[run].verdict, RunVerdict::NotExplained) << run;
        EXPECT_NE(datings[run].verdict, RunVerdict::OutOfOrder) << run;
        if (datings[run].verdict == RunVerdict::Dated) {
            ++dated;
            for (std::size_t pack = 0; pack < datings[run].packs.size(); ++pack) {
                if (datings[run].packs[pack].otherSeconds == 0) {
                    EXPECT_EQ(datings[run].packs[pack].second, record.runs()[run][pack].second);
                }
            }
        }
    }
    EXPECT_GT(dated, datings.size() * 8 / 10);
}

// Runs of one pack each that no run pins share a pass back from the end of their window: each
// shows the latest seconds that draw it, as each second in turn says, whatever pack it is; one
// pack 4 shows 精神操作, which stands at two entries of the last slot.
TEST(RecordDating, RunsOfOnePackSharingAWindowShowTheirLatestSeconds) {
    DatedRecord record;
    const int kinds[] = {3, 4, 2, 3, 4, 3, 2};
    const std::string& mindControl = record.fixture().lines().at({4, 5, 3});
    for (std::size_t run = 0; run < std::size(kinds); ++run) {
        std::uint32_t second = kBase + static_cast<std::uint32_t>(run) * 86'400;
        while (run == 1 &&
               record.fixture().drawnLines(4, second).find(mindControl) == std::string::npos) {
            ++second;
        }
        record.startRun();
        record.open(kinds[run], second);
    }
    // 900 days: wide enough to be searched back from its end rather than whole.
    const DatingRange range{kBase - 880 * 86'400, kBase + 20 * 86'400, kDefaultMaxGap, {}};
    const std::vector<RunDating> datings = record.dating(range).date();
    ASSERT_EQ(datings.size(), std::size(kinds));
    std::vector<testing::PackMatch> matches;
    for (const std::vector<testing::OpenedPack>& run : record.runs()) {
        matches.emplace_back(record.fixture(), run.front().menuNumber, run.front().lines);
    }
    std::vector<const testing::PackMatch*> each;
    for (const testing::PackMatch& match : matches) {
        each.push_back(&match);
    }
    const std::vector<std::vector<std::uint32_t>> drawing =
        testing::secondsDrawingEach(each, range.first, range.last);
    for (std::size_t run = 0; run < datings.size(); ++run) {
        const std::vector<std::uint32_t>& all = drawing[run];
        const RunDating& dating = datings[run];
        ASSERT_EQ(dating.verdict, RunVerdict::Explained) << run;
        EXPECT_LE(dating.candidateCount, all.size()) << run;
        ASSERT_EQ(dating.candidates.size(), kCandidatesKept) << run;
        for (std::size_t candidate = 0; candidate < kCandidatesKept; ++candidate) {
            EXPECT_EQ(dating.candidates[candidate].first, all[all.size() - 1 - candidate]) << run;
        }
    }
}

}  // namespace
}  // namespace karunemo::tally

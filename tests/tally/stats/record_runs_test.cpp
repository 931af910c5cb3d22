// A record's runs and what --run selects.
#include "tally/stats/record_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tally/record_fixture.h"
#include "tally/stats/record_tally.h"
#include "text/cp932_literal.h"

namespace karunemo::tally {
namespace {

using testing::kEnd;
using testing::kFixtureLines;
using testing::kStart;
using testing::recordOf;
using testing::tallyOf;
using text::cp932;

std::vector<RunSummary> runsOf(std::string_view record, std::size_t pieceSize = 4096) {
    std::vector<RunSummary> runs;
    RecordTally tally(RecordVocabulary::ofCatalogue());
    tally.setRunListener([&](const RunSummary& run) { runs.push_back(run); });
    tallyRecord(testing::piecesOf(record, pieceSize), tally);
    return runs;
}

TEST(RecordRuns, EachRunFromItsStartMarkerWithItsPacksAndWhetherItEnded) {
    std::vector<std::string_view> lines = {cp932<u8"地霊使いアウス">};
    lines.insert(lines.end(), kFixtureLines.begin(), kFixtureLines.end());
    lines.insert(lines.end(), {"", kStart});
    for (std::size_t pieceSize : {1, 4096}) {
        const std::vector<RunSummary> runs = runsOf(recordOf(lines), pieceSize);
        ASSERT_EQ(runs.size(), 3u);
        EXPECT_EQ(runs[0].number, 1u);
        EXPECT_EQ(runs[0].startLine, 3u);
        EXPECT_EQ(runs[0].packsOpened, (std::vector<std::uint64_t>{0, 2, 1, 0}));
        EXPECT_EQ(runs[0].resultLines, 15u);
        EXPECT_TRUE(runs[0].ended);
        EXPECT_EQ(runs[1].startLine, 22u);
        EXPECT_EQ(runs[1].packsOpened, (std::vector<std::uint64_t>{1, 0, 0, 2}));
        EXPECT_FALSE(runs[1].ended);
        EXPECT_EQ(runs[2].resultLines, 0u);
    }
}

TEST(RecordRuns, ASelectedRunIsCountedAloneAndLinesBeforeTheFirstRunBelongToNone) {
    std::vector<std::string_view> lines = {cp932<u8"地霊使いアウス">, "", kEnd};
    lines.insert(lines.end(), kFixtureLines.begin(), kFixtureLines.end());
    const std::string record = recordOf(lines);

    const RecordTally whole = tallyOf(record);
    EXPECT_EQ(whole.linesBeforeFirstRun(), 2u);
    EXPECT_EQ(whole.runsInRecord(), 2u);
    EXPECT_EQ(whole.resultLines(), 31u);

    const RecordTally second = tallyOf(record, 7, 2);
    EXPECT_EQ(second.runsStarted(), 1u);
    EXPECT_EQ(second.runsEnded(), 0u);
    EXPECT_EQ(second.resultLines(), 15u);
    EXPECT_EQ(second.selectedRunStartLine(), 24u);
    const std::size_t aus =
        RecordVocabulary::ofCatalogue().nameIdOf(cp932<u8"地霊使いアウス">).value();
    EXPECT_EQ(second.copiesOfName(aus), 0u);
    const RecordTally first = tallyOf(record, 4096, 1);
    EXPECT_EQ(first.copiesOfName(aus), 2u);
    EXPECT_EQ(first.runsEnded(), 1u);
}

TEST(RecordRuns, RunChoicesAreNumbersFromOneOrCountedBackFromTheLatest) {
    struct Case {
        std::u8string_view text;
        std::optional<std::uint64_t> inFiveRuns;
    };
    const std::vector<Case> cases = {
        {u8"1", 1},
        {u8"5", 5},
        {u8"6", std::nullopt},
        {u8"0", std::nullopt},
        {u8"last", 5},
        {u8"-1", 5},
        {u8"-5", 1},
        {u8"-6", std::nullopt},
        {u8"-0", std::nullopt},
        {u8"99999999999999999999999", std::nullopt},
        {u8"-99999999999999999999999", std::nullopt},
    };
    for (const Case& testCase : cases) {
        const std::optional<RunChoice> choice = parseRunChoice(testCase.text);
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(resolveRunChoice(*choice, 5), testCase.inFiveRuns);
    }
    for (std::u8string_view bad :
         {u8"", u8"x", u8"+1", u8"1x", u8"--1", u8"Last", u8"-", u8"1.5", u8"1e3"}) {
        EXPECT_FALSE(parseRunChoice(bad).has_value());
    }
}

}  // namespace
}  // namespace karunemo::tally

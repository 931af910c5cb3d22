// A record's runs and what --run selects.
#include "tally/stats/record_runs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tally/option_values.h"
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

// Records built in memory are read by a tally, whose answers are then checked: where runs start,
// what they hold and whether they ended, and the figures of one run picked by number or counted
// back from the latest. The tests join marker and card lines into a record, feed it in pieces of a
// given size and compare what the tally holds afterwards. A run counted back is held against the
// same run chosen by number, so the two ways check each other. runsOf asks for the run facts
// before the reading starts, so the tally knows from the first line.
RunFacts runsOf(std::string_view record, std::size_t pieceSize = 4096) {
    RecordTally tally(RecordVocabulary::ofCatalogue());
    tally.keepRunFacts();
    tallyRecord(testing::piecesOf(record, pieceSize), tally);
    return tally.runFacts();
}

// Whether two tallies counted the same: their figures, their unknown lines and every card.
void expectCountedAlike(const RecordTally& one, const RecordTally& other) {
    EXPECT_EQ(one.selectedRun(), other.selectedRun());
    EXPECT_EQ(one.selectedRunStartLine(), other.selectedRunStartLine());
    EXPECT_EQ(one.runsStarted(), other.runsStarted());
    EXPECT_EQ(one.runsEnded(), other.runsEnded());
    EXPECT_EQ(one.resultLines(), other.resultLines());
    EXPECT_EQ(one.unknownLineCount(), other.unknownLineCount());
    // The loop below indexes both lists by the length of the first, so unequal lengths must stop
    // here. ASSERT_EQ leaves only this helper; the calling test goes on.
    ASSERT_EQ(one.unknownLines().size(), other.unknownLines().size());
    for (std::size_t line = 0; line < one.unknownLines().size(); ++line) {
        EXPECT_EQ(one.unknownLines()[line].number, other.unknownLines()[line].number);
    }
    // Cards and names are compared apart because one name can stand in two packs: two tallies
    // could agree on the name's total and still credit different packs.
    for (std::size_t card = 0; card < RecordVocabulary::ofCatalogue().cards().size(); ++card) {
        EXPECT_EQ(one.copiesOfCard(card), other.copiesOfCard(card)) << card;
    }
    for (std::size_t name = 0; name < RecordVocabulary::ofCatalogue().nameCount(); ++name) {
        EXPECT_EQ(one.copiesOfName(name), other.copiesOfName(name)) << name;
    }
    const RunSummary& run = one.selectedRunSummary();
    const RunSummary& otherRun = other.selectedRunSummary();
    EXPECT_EQ(run.number, otherRun.number);
    EXPECT_EQ(run.startLine, otherRun.startLine);
    EXPECT_EQ(run.packsOpened, otherRun.packsOpened);
    EXPECT_EQ(run.resultLines, otherRun.resultLines);
    EXPECT_EQ(run.ended, otherRun.ended);
}

TEST(RecordRuns, EachRunFromItsStartMarkerWithItsPacksAndWhetherItEnded) {
    std::vector<std::string_view> lines = {cp932<u8"地霊使いアウス">};
    lines.insert(lines.end(), kFixtureLines.begin(), kFixtureLines.end());
    lines.insert(lines.end(), {"", kStart});
    // Pieces of one byte cut the record inside line ends and two-byte characters, so the tally
    // must carry unfinished lines from one piece to the next.
    for (std::size_t pieceSize : {1, 4096}) {
        const RunFacts facts = runsOf(recordOf(lines), pieceSize);
        // The third run, which has no line, is kept only as not ended.
        EXPECT_EQ(facts.ended, (std::vector<bool>{true, false, false}));
        const std::vector<RunSummary>& runs = facts.withLines;
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].number, 1u);
        EXPECT_EQ(runs[0].startLine, 3u);
        // Packs are in menu order, from pack 1 at index 0. Two of pack 2 and one of pack 3 make 3
        // packs of five lines, the 15 result lines below.
        EXPECT_EQ(runs[0].packsOpened, (std::vector<std::uint64_t>{0, 2, 1, 0}));
        EXPECT_EQ(runs[0].resultLines, 15u);
        EXPECT_TRUE(runs[0].ended);
        EXPECT_EQ(runs[1].startLine, 22u);
        EXPECT_EQ(runs[1].packsOpened, (std::vector<std::uint64_t>{1, 0, 0, 2}));
        EXPECT_FALSE(runs[1].ended);
    }
}

TEST(RecordRuns, ASelectedRunIsCountedAloneAndLinesBeforeTheFirstRunBelongToNone) {
    std::vector<std::string_view> lines = {cp932<u8"地霊使いアウス">, "", kEnd};
    lines.insert(lines.end(), kFixtureLines.begin(), kFixtureLines.end());
    const std::string record = recordOf(lines);

    const RecordTally whole = tallyOf(record);
    // The card line and the end marker are counted, the blank line between them is not.
    EXPECT_EQ(whole.linesBeforeFirstRun(), 2u);
    EXPECT_EQ(whole.runsInRecord(), 2u);
    // The fixture's two runs give 15 lines each, and the card line before them makes 31: the whole
    // record counts it although it belongs to no run.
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
    // The first run holds two copies of its own. A third would mean that the line before the first
    // start marker had leaked into it.
    EXPECT_EQ(first.copiesOfName(aus), 2u);
    EXPECT_EQ(first.runsEnded(), 1u);
}

// Counted back from the latest, in one reading of the record, a run is counted as its number
// counts it.
TEST(RecordRuns, ARunCountedBackFromTheLatestIsCountedInOneReading) {
    std::vector<std::string_view> lines = {cp932<u8"地霊使いアウス">};
    lines.insert(lines.end(), kFixtureLines.begin(), kFixtureLines.end());
    // The added run gives the latest run lines of its own, so it can be counted back to, and an
    // unknown line, so the comparison of unknown lines has something to compare.
    lines.insert(lines.end(), {"", kStart, "?", cp932<u8"地霊使いアウス">});
    const std::string record = recordOf(lines);
    // Of three runs, 1 back is run 3 and 3 back is run 1. Both 0 and 4 lie just outside and must
    // find no run.
    for (std::uint64_t back = 0; back <= 4; ++back) {
        SCOPED_TRACE(back);
        RecordTally latest(RecordVocabulary::ofCatalogue(), RunChoice{back, true});
        std::uint64_t readings = 0;
        tallyRecord(
            [&](const std::function<void(std::string_view)>& consume) {
                // The source is called once for each pass over the record, so a tally that first
                // counted the runs and then read again would show 2.
                ++readings;
                return testing::piecesOf(record, 5)(consume);
            },
            latest);
        EXPECT_EQ(readings, 1u);
        EXPECT_EQ(latest.runsInRecord(), 3u);
        if (back == 0 || back == 4) {
            EXPECT_FALSE(latest.selectedRunFound());
            continue;
        }
        EXPECT_TRUE(latest.selectedRunFound());
        // With three runs, all of which have lines, the number is 4 - back: 1 back is run 3. The
        // piece sizes differ too, 5 against 4096, and must not matter.
        expectCountedAlike(latest, tallyOf(record, 4096, 4 - back));
    }
}

TEST(RecordRuns, RunChoicesAreNumbersFromOneOrCountedBackFromTheLatest) {
    struct Case {
        std::u8string_view text;
        // Empty where the text is a well-formed choice that names none of five runs. That is a
        // different outcome from text that does not parse, which is tested further down.
        std::optional<std::uint64_t> inFiveRuns;
    };
    // Counting back, -5 is 5 - 5 + 1 = run 1 and -6 falls before it. The 23-digit numbers do not
    // fit in 64 bits, yet they still parse and select nothing, rather than wrapping round to a
    // real run.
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

// Counting what a record says: runs, lines and the copies of each card.
#include "tally/stats/record_tally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "tally/record/record_vocabulary.h"
#include "tally/record_fixture.h"

namespace karunemo::tally {
namespace {

using testing::cardOf;
using testing::kEnd;
using testing::kFixtureLines;
using testing::kStart;
using testing::nameIdOf;
using testing::recordOf;
using testing::tallyOf;
using text::cp932;

// Small records made of marker and card lines are tallied, and the counts compared with figures
// worked out by hand. The checks go from plain totals, through the choice of pack for a name that
// two packs share and the lines that match nothing, to which runs count as ended. Most figures
// come from one tally over the whole record; the last test also reads the same record once per
// run, by number and counted back, and wants the same answer. Order within a record matters
// throughout, since a line's place after a marker decides its pack and its run.
TEST(RecordTally, CountsRunsLinesAndCopiesOfTheFixture) {
    // Both line ends must give the same figures, even where a piece boundary falls between CR and
    // LF.
    for (std::string_view lineEnd : {"\r\n", "\n"}) {
        for (std::size_t pieceSize : {1, 3, 4096}) {
            SCOPED_TRACE(std::to_string(lineEnd.size()) + " " + std::to_string(pieceSize));
            const RecordTally tally = tallyOf(recordOf(kFixtureLines, lineEnd), pieceSize);
            EXPECT_EQ(tally.runsStarted(), 2u);
            EXPECT_EQ(tally.runsEnded(), 1u);
            // The two runs open three packs each, and 6 packs of five lines make 30.
            EXPECT_EQ(tally.resultLines(), 30u);
            EXPECT_EQ(tally.unknownLineCount(), 0u);
            EXPECT_EQ(tally.copiesOfCard(cardOf(2, 1, cp932<u8"地霊使いアウス">)), 2u);
            EXPECT_EQ(tally.copiesOfCard(cardOf(2, 5, cp932<u8"ギゴバイト">)), 1u);
            EXPECT_EQ(tally.copiesOfCard(cardOf(4, 5, cp932<u8"精神操作">)), 2u);
            EXPECT_EQ(tally.copiesOfCard(cardOf(1, 5, cp932<u8"スロット５ = 57">)), 1u);
            // drawsOfSlot counts packs and slots from 0, while cardOf takes them from 1: (1, 0) is
            // pack 2's slot 1, drawn once in each of the two packs of that kind.
            EXPECT_EQ(tally.drawsOfSlot(1, 0), 2u);
            EXPECT_EQ(tally.drawsOfSlot(2, 2), 1u);
            EXPECT_EQ(tally.drawsOfSlot(3, 3), 2u);
            // Each クリッター goes to the pack its place in the five lines says.
            EXPECT_EQ(tally.copiesOfCard(cardOf(3, 3, cp932<u8"クリッター">)), 1u);
            EXPECT_EQ(tally.copiesOfCard(cardOf(4, 4, cp932<u8"クリッター">)), 1u);
            // The name's total is the sum over its packs, here 1 + 1.
            EXPECT_EQ(tally.copiesOfName(nameIdOf(cp932<u8"クリッター">)), 2u);
        }
    }
}

TEST(RecordTally, ANameInTwoPacksGoesByItsPlaceThenByTheLineBefore) {
    const std::string_view critter = cp932<u8"クリッター">;
    struct Case {
        const char* what;
        std::vector<std::string_view> lines;
        // The menu number of the one pack that must receive the copy, 3 or 4.
        int creditedPack;
    };
    // In the marker case the name is the fifth card line of the record but the third since the
    // second marker, so it goes to pack 3. In the case after it the name comes second, a place
    // that fits neither pack 3's slot 3 nor pack 4's slot 4, so the line before decides.
    const std::vector<Case> cases = {
        {"third line of a pack: pack 3's slot 3",
         {kStart, cp932<u8"グレンザウルス">, cp932<u8"ゴゴゴゴーレム">, critter},
         3},
        {"fourth line of a pack: pack 4's slot 4",
         {kStart, cp932<u8"ギガンテック・ファイター">, cp932<u8"ゾンビキャリア">,
          cp932<u8"バイス・ドラゴン">, critter},
         4},
        {"a marker starts the count again",
         {kStart, cp932<u8"グレンザウルス">, cp932<u8"ゴゴゴゴーレム">, kStart,
          cp932<u8"ギガンテック・ファイター">, cp932<u8"ゾンビキャリア">, critter},
         3},
        {"out of place after a pack 4 line", {kStart, cp932<u8"黄泉ガエル">, critter}, 4},
        {"out of place with nothing before it: the first pack in menu order", {kStart, critter}, 3},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const RecordTally tally = tallyOf(recordOf(testCase.lines));
        const std::size_t inPack3 = tally.copiesOfCard(cardOf(3, 3, critter));
        const std::size_t inPack4 = tally.copiesOfCard(cardOf(4, 4, critter));
        // Both packs are checked, so a copy credited to both, or to neither, fails as well.
        EXPECT_EQ(inPack3, testCase.creditedPack == 3 ? 1u : 0u);
        EXPECT_EQ(inPack4, testCase.creditedPack == 4 ? 1u : 0u);
    }
}

TEST(RecordTally, KeepsTheFirstUnknownLinesWithTheirNumbers) {
    std::vector<std::string_view> lines = {"", kStart, cp932<u8"地霊使いアウス">};
    const std::string longLine(1000, 'x');
    // Two entries are a card name and the start marker with a space added: a line has to match to
    // the last byte. Were the space ignored, there would be 2 result lines or 2 runs below.
    const std::vector<std::string_view> unknown = {cp932<u8"ブルーアイズ">,
                                                   cp932<u8"地霊使いアウス ">,
                                                   longLine,
                                                   "#",
                                                   cp932<u8"開封開始 ">,
                                                   "x",
                                                   "y"};
    lines.insert(lines.end(), unknown.begin(), unknown.end());
    const RecordTally tally = tallyOf(recordOf(lines));
    EXPECT_EQ(tally.resultLines(), 1u);
    EXPECT_EQ(tally.runsStarted(), 1u);
    // The count takes in all seven, however many of them are kept with their text.
    EXPECT_EQ(tally.unknownLineCount(), 7u);
    ASSERT_EQ(tally.unknownLines().size(), RecordTally::kUnknownLinesKept);
    for (std::size_t index = 0; index < RecordTally::kUnknownLinesKept; ++index) {
        EXPECT_EQ(tally.unknownLines()[index].number, index + 4);
        // Only the line of 1000 bytes is longer than what is kept of a line. The mark tells a
        // reader that the text shown is not the whole line.
        EXPECT_EQ(tally.unknownLines()[index].cut, index == 2);
    }
    EXPECT_EQ(tally.unknownLines()[0].text, cp932<u8"ブルーアイズ">);
    EXPECT_EQ(tally.unknownLines()[2].text.size(), LineSplitter::kKeptBytes);
}

// Whether each run ended, as the run listener hears it and as the run alone or counted back from
// the latest counts it. One window writes one end marker; two windows at once can leave the first
// window's among the lines of the run that the second started.
TEST(RecordTally, EachRunIsCountedEndedOnce) {
    const std::vector<std::string_view>& pack2 = testing::kPack2Lines;
    const std::vector<std::string_view>& pack3 = testing::kPack3Lines;
    const auto joined = [](std::initializer_list<std::vector<std::string_view>> parts) {
        std::vector<std::string_view> lines;
        for (const std::vector<std::string_view>& part : parts) {
            lines.insert(lines.end(), part.begin(), part.end());
        }
        return lines;
    };
    const std::vector<std::string_view> start = {"", kStart};
    const std::vector<std::string_view> end = {"", kEnd};
    // Lines of the two packs take turns, as when two windows write to the record at the same
    // moment.
    const std::vector<std::string_view> interleaved = testing::lineByLine(pack2, pack3);
    struct Case {
        const char* what;
        std::vector<std::string_view> lines;
        // One entry for each start marker in order, so run n is at index n - 1.
        std::vector<bool> ended;
    };
    // Counting end markers would not do: the first case has two for one run. Where pack 3's lines
    // follow an end marker within the second run, that marker is the first run's, so without
    // another the second stays not ended. In the last case the second marker goes to run 2,
    // directly before run 3, and run 1 stays not ended.
    const std::vector<Case> cases = {
        {"a duplicated end marker", joined({start, pack2, end, end}), {true}},
        {"two windows at once, their lines interleaved, then both end markers",
         joined({start, start, interleaved, end, end}),
         {true, true}},
        {"the first window's end marker, then the second window's pack and end marker",
         joined({start, start, pack2, end, pack3, end}),
         {true, true}},
        {"the first window's end marker, then the second window's pack, its window closed",
         joined({start, start, pack2, end, pack3}),
         {true, false}},
        {"a window closed, then a run alone",
         joined({start, pack2, start, pack3, end}),
         {false, true}},
        {"a run that ended, then a run with a duplicated end marker",
         joined({start, pack2, end, start, pack3, end, end}),
         {true, true}},
        {"a window closed, then two windows at once: only the run before takes an end marker",
         joined({start, pack2, start, start, interleaved, end, end}),
         {false, true, true}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const std::string record = recordOf(testCase.lines);
        RecordTally whole(RecordVocabulary::ofCatalogue());
        whole.keepRunFacts();
        tallyRecord(testing::piecesOf(record, 7), whole);
        const std::vector<bool>& heard = whole.runFacts().ended;
        // The runs with lines, which a run counted back from the latest is counted among.
        std::vector<std::uint64_t> withLines;
        for (const RunSummary& run : whole.runFacts().withLines) {
            withLines.push_back(run.number);
        }
        EXPECT_EQ(heard, testCase.ended);
        // The total must agree with the flags one by one, so a marker that ends no further run
        // must not raise it.
        EXPECT_EQ(whole.runsEnded(),
                  static_cast<std::uint64_t>(std::ranges::count(testCase.ended, true)));
        const std::uint64_t runs = testCase.ended.size();
        for (std::uint64_t run = 1; run <= runs; ++run) {
            SCOPED_TRACE(run);
            const bool ended = testCase.ended[run - 1];
            // Read alone, a run must still be credited with an end marker that stands after a
            // later start marker. Run 2 of the last case has its own there.
            const RecordTally alone = tallyOf(record, 7, run);
            EXPECT_EQ(alone.runsEnded(), ended ? 1u : 0u);
            EXPECT_EQ(alone.selectedRunSummary().ended, ended);
            const auto place = std::ranges::find(withLines, run);
            // A run without lines cannot be reached by counting back, so only its number is
            // tested.
            if (place == withLines.end()) {
                continue;
            }
            // The last place in the list is 1 back. With 1, 3 in the list, run 3 is 1 back and run
            // 1 is 2 back, not 3, because run 2 is passed over.
            const std::uint64_t fromLatest = static_cast<std::uint64_t>(withLines.end() - place);
            RecordTally back(RecordVocabulary::ofCatalogue(), RunChoice{fromLatest, true});
            tallyRecord(testing::piecesOf(record, 7), back);
            // Counting back must reach the same verdict as the number did, although the tally
            // cannot know which run is meant until the record ends.
            EXPECT_EQ(back.runsEnded(), ended ? 1u : 0u);
            EXPECT_EQ(back.selectedRunSummary().ended, ended);
        }
    }
}

}  // namespace
}  // namespace karunemo::tally

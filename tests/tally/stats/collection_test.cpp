// The collection's figures: each card's expected copies from its slot's draws, the count ranges
// and curves only where they are asked for, and curves only for the packs opened.
#include "tally/stats/collection.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "tally/record_fixture.h"
#include "tally/stats/expected_copies.h"

namespace karunemo::tally {
namespace {

using testing::kFixtureLines;
using testing::kStart;
using testing::recordOf;
using testing::tallyOf;
using text::cp932;

const CardFigures& cardNamed(const SlotFigures& slot, std::string_view name) {
    for (const CardFigures& card : slot.cards) {
        if (card.name == name) {
            return card;
        }
    }
    ADD_FAILURE() << "no such card";
    return slot.cards.front();
}

TEST(ExpectedCopies, KeepTheExactFractionBesideTheValue) {
    struct Case {
        std::uint64_t draws;
        int chances;
        std::uint64_t drawsTimesChances;
        double copies;
    };
    const std::vector<Case> cases = {
        {0, 410, 0, 0},
        {1, 16384, 16384, 0.5},
        {1000000, 410, 410000000, 12512.20703125},
        // Far past a double's exact whole numbers the fraction stays exact.
        {std::uint64_t{1} << 48, 32767, (std::uint64_t{1} << 48) * 32767, 281466386776064.0},
    };
    for (const Case& testCase : cases) {
        const ExpectedCopies expected = expectedCopies(testCase.draws, testCase.chances);
        EXPECT_EQ(expected.drawsTimesChances, testCase.drawsTimesChances) << testCase.draws;
        EXPECT_EQ(expected.outOf, 32768u);
        EXPECT_DOUBLE_EQ(expected.copies, testCase.copies) << testCase.draws;
    }
}

// Pack 4's slot 5 is drawn twice, both times 精神操作, which stands at entries 3 and 7 with 2 of
// 8 chances: 0.5 copies expected. Its slot's draws are what count, not the card's copies.
TEST(CollectionFigures, ACardsExpectedCopiesComeFromItsSlotsDraws) {
    const CollectionFigures figures = collectionFigures(tallyOf(recordOf(kFixtureLines)));
    const SlotFigures& slot = figures.packs[3].slots[4];
    EXPECT_EQ(slot.draws, 2u);
    const CardFigures& card = cardNamed(slot, cp932<u8"精神操作">);
    EXPECT_EQ(card.copies, 2u);
    EXPECT_EQ(std::vector<int>(card.entries.begin(), card.entries.end()), (std::vector<int>{3, 7}));
    EXPECT_EQ(card.expected.drawsTimesChances, 2u * 8192);
    EXPECT_DOUBLE_EQ(card.expected.copies, 0.5);
    // Each other kind stands at one entry of the eight: never drawn, yet expected a quarter.
    for (const CardFigures& other : slot.cards) {
        if (&other != &card) {
            EXPECT_EQ(other.copies, 0u);
            EXPECT_EQ(other.expected.drawsTimesChances, 2u * 4096) << other.name;
        }
    }
    // A slot never drawn expects nothing of any card.
    const CollectionFigures nothingOpened = collectionFigures(tallyOf(""));
    for (const CardFigures& unseen : nothingOpened.packs[3].slots[4].cards) {
        EXPECT_EQ(unseen.expected.drawsTimesChances, 0u);
    }
}

// One pack 3: the SVG's count ranges and the pictures' curves are there when asked for, and a
// pack never opened has no curves.
TEST(CollectionFigures, RangesAndCurvesOnlyWhereAskedAndOpened) {
    const std::string record =
        recordOf({"", kStart, cp932<u8"Ｎｏ.３９ 希望皇ホープ">, cp932<u8"ガンバラナイト">,
                  cp932<u8"クリッター">, cp932<u8"死者蘇生">, cp932<u8"波動共鳴">});
    const RecordTally tally = tallyOf(record);
    PlayerCurves curves(RecordVocabulary::ofCatalogue());
    RecordTally counted(RecordVocabulary::ofCatalogue());
    tallyRecord(testing::piecesOf(record, 4096), counted, curves);

    const CollectionFigures plain = collectionFigures(tally);
    const CardFigures& hope = plain.packs[2].slots[0].cards.front();
    EXPECT_EQ(hope.copies, 1u);
    EXPECT_EQ(hope.range.high, 0u);
    EXPECT_FALSE(plain.packs[2].curves);
    EXPECT_FALSE(plain.packs[2].odds);

    const CollectionFigures pictured =
        collectionFigures(tally, {.fairness = true, .countRanges = true}, &curves);
    // One draw of a card of 1 in 9: 0 copies or 1 both lie inside the range.
    const CountRange range = pictured.packs[2].slots[0].cards.front().range;
    EXPECT_EQ(range.low, 0u);
    EXPECT_EQ(range.high, 1u);
    for (std::size_t pack : {0u, 1u, 3u}) {
        EXPECT_FALSE(pictured.packs[pack].curves) << pack;
    }
    ASSERT_TRUE(pictured.packs[2].curves);
    const PackCurves& opened = *pictured.packs[2].curves;
    EXPECT_EQ(opened.player.packs, 1u);
    EXPECT_EQ(opened.player.newKindAt, (std::vector<std::uint64_t>{1, 1, 1, 1, 1}));
    // One pack is drawn over 10, well before its 99 % point.
    EXPECT_EQ(opened.completion.lastPacks, 10u);
    EXPECT_GT(opened.completion.packsForNinetyNine, 10u);
    // A first pack always brings five kinds: every player stands where this one does.
    EXPECT_EQ(opened.place, BandPlace::Inside);
    EXPECT_EQ(opened.percentile, 50);
    // One pack is too few for chi-square to judge any slot.
    EXPECT_EQ(pictured.packs[2].slots[0].fairness.verdict, FairnessVerdict::TooFewDraws);
    EXPECT_GT(pictured.packs[2].slots[0].fairness.morePacksNeeded, 0u);
    EXPECT_FALSE(pictured.smallestPValue);
}

}  // namespace
}  // namespace karunemo::tally

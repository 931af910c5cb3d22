// A deck list against the fixture's pool: copies summed over the lines, a card counted over every
// pack, and the names that no pack holds with the names nearest to them.
#include "tally/stats/deck_check.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tally/record_fixture.h"
#include "text/cp932_literal.h"
#include "text/utf8_bytes.h"

namespace karunemo::tally {
namespace {

using text::cp932;

DeckFigures checked(std::string_view list, const RecordTally& tally) {
    DeckListReader reader(DeckNames::ofCatalogue());
    reader.feed(list);
    return checkDeck(reader.finish(), DeckNames::ofCatalogue(), tally);
}

TEST(DeckCheck, CopiesAreSummedOverLinesAndCountedOverEveryPack) {
    const RecordTally tally = testing::tallyOf(testing::recordOf(testing::kFixtureLines));
    const DeckFigures figures =
        checked("1 死者蘇生\nクリッター ×2\n死者蘇生\nno.39 希望皇ホープ\n精神操作 2枚\n", tally);
    ASSERT_EQ(figures.cards.size(), 4u);
    EXPECT_EQ(figures.copies, 7u);
    EXPECT_FALSE(figures.fits());
    struct Expected {
        std::uint64_t line;
        std::string_view name;
        std::uint64_t inDeck;
        std::uint64_t inPool;
        DeckVerdict verdict;
    };
    const Expected expected[] = {
        {1, cp932<u8"死者蘇生">, 2, 1, DeckVerdict::Short},
        // One from pack 3 and one from pack 4.
        {2, cp932<u8"クリッター">, 2, 2, DeckVerdict::Fits},
        {4, cp932<u8"Ｎｏ.３９ 希望皇ホープ">, 1, 1, DeckVerdict::Fits},
        {5, cp932<u8"精神操作">, 2, 2, DeckVerdict::Fits},
    };
    for (std::size_t card = 0; card < figures.cards.size(); ++card) {
        SCOPED_TRACE(card);
        EXPECT_EQ(figures.cards[card].line, expected[card].line);
        EXPECT_EQ(figures.cards[card].name, expected[card].name);
        EXPECT_EQ(figures.cards[card].inDeck, expected[card].inDeck);
        EXPECT_EQ(figures.cards[card].inPool, expected[card].inPool);
        EXPECT_EQ(figures.cards[card].verdict, expected[card].verdict);
    }
}

// The pool is the selection's: the last run holds one クリッター, from pack 4.
TEST(DeckCheck, ThePoolIsTheSelections) {
    const RecordTally lastRun =
        testing::tallyOf(testing::recordOf(testing::kFixtureLines), 4096, 2);
    const DeckFigures figures = checked("クリッター\n精神操作 ×2\n", lastRun);
    EXPECT_TRUE(figures.fits());
    EXPECT_EQ(checked("クリッター 2\n", lastRun).cards[0].verdict, DeckVerdict::Short);
}

// A name typed on two lines in two widths is one name, shown as first typed, with at most three of
// the nearest names.
TEST(DeckCheck, ANameNoPackHoldsIsShownWithItsNearestNames) {
    const RecordTally tally = testing::tallyOf(testing::recordOf(testing::kFixtureLines));
    const DeckFigures figures =
        checked("憑依装着－アリア\n2 憑依装着-アリア\nスロット１ = 1x\nまったく違う名前\n", tally);
    ASSERT_EQ(figures.cards.size(), 3u);
    EXPECT_FALSE(figures.fits());
    const DeckCardFigures& near = figures.cards[0];
    EXPECT_EQ(near.verdict, DeckVerdict::Unknown);
    EXPECT_EQ(near.line, 1u);
    EXPECT_EQ(near.inDeck, 3u);
    EXPECT_EQ(text::asBytes(near.typedName), "憑依装着－アリア");
    EXPECT_EQ(near.nearestNames, (std::vector<std::string_view>{cp932<u8"憑依装着－エリア">,
                                                                cp932<u8"憑依装着－アウス">}));
    EXPECT_EQ(figures.cards[1].nearestNames,
              (std::vector<std::string_view>{cp932<u8"スロット１ = 1">, cp932<u8"スロット１ = 10">,
                                             cp932<u8"スロット１ = 11">}));
    EXPECT_TRUE(figures.cards[2].nearestNames.empty());
}

TEST(DeckCheck, AnEmptyListFits) {
    const RecordTally tally = testing::tallyOf(testing::recordOf(testing::kFixtureLines));
    const DeckFigures figures = checked("# nothing\n\n", tally);
    EXPECT_TRUE(figures.cards.empty());
    EXPECT_TRUE(figures.fits());
}

}  // namespace
}  // namespace karunemo::tally

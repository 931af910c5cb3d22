// Knowing each line of a record: the cards of every pack, and the lines that no pack writes.
#include "tally/record/record_vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packs/draw_odds.h"
#include "tally/record_fixture.h"

namespace karunemo::tally {
namespace {

using testing::cardOf;
using testing::nameIdOf;
using text::cp932;

const RecordVocabulary& vocabulary() {
    return RecordVocabulary::ofCatalogue();
}

TEST(RecordVocabulary, KnowsEachPacksKindsAsDistinctNames) {
    // The test pack's kinds are its slot and number pairs; pack 4 lists 精神操作 twice.
    const std::vector<std::size_t> kinds = {160, 27, 45, 44};
    for (std::size_t pack = 0; pack < kinds.size(); ++pack) {
        EXPECT_EQ(vocabulary().kindsOfPack(pack).size(), kinds[pack]) << "pack " << pack + 1;
    }
    const Card& mindControl = vocabulary().cards()[cardOf(4, 5, cp932<u8"精神操作">)];
    EXPECT_EQ(mindControl.entries, (std::vector<int>{3, 7}));
    EXPECT_EQ(mindControl.chances, 2 * packs::kDrawValueCount / 8);
    // クリッター is one name standing in two packs.
    EXPECT_EQ(vocabulary().cardsNamed(nameIdOf(cp932<u8"クリッター">)).size(), 2u);
    EXPECT_EQ(vocabulary().cards()[cardOf(1, 5, cp932<u8"スロット５ = 48">)].chances, 410);
    EXPECT_EQ(vocabulary().cards()[cardOf(1, 5, cp932<u8"スロット５ = 49">)].chances, 409);
}

TEST(RecordVocabulary, EverySlotsChancesAddUpToAllGeneratorValues) {
    for (std::size_t pack = 0; pack < vocabulary().packs().size(); ++pack) {
        for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
            int chances = 0;
            for (const Card& card : vocabulary().slotCards(pack, slot)) {
                chances += card.chances;
            }
            EXPECT_EQ(chances, packs::kDrawValueCount) << pack + 1 << "/" << slot + 1;
        }
    }
}

TEST(RecordVocabulary, FindsEveryResultLineAsItsOwnName) {
    for (const Card& card : vocabulary().cards()) {
        EXPECT_EQ(vocabulary().nameIdOf(card.name), card.nameId);
        EXPECT_EQ(vocabulary().nameIdOf(std::string(card.name) + "\r"), std::nullopt);
    }
}

TEST(RecordVocabulary, LinesNoPackWritesAreUnknown) {
    for (std::string_view line :
         {cp932<u8"地霊使いアウス ">, cp932<u8"スロット１ = 21">, cp932<u8"スロット１ = 07">,
          cp932<u8"スロット５ = 0">, cp932<u8"パックtest1">, std::string_view(""),
          // The length and the first and last eight bytes of a name, another character between.
          cp932<u8"Ｎｏ.３９ 布望皇ホープ">, cp932<u8"ＢＦ－精鋭のゾピュロス">}) {
        EXPECT_FALSE(vocabulary().nameIdOf(line).has_value());
    }
}

}  // namespace
}  // namespace karunemo::tally

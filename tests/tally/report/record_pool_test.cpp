// The pool: the cards held under the pack each came from, as lines and as CSV.
#include "tally/report/record_pool.h"

#include <gtest/gtest.h>

#include <string>

#include "tally/record_fixture.h"
#include "tally/report/tally_csv.h"

namespace karunemo::tally {
namespace {

using testing::figuresOf;
using testing::kStart;
using testing::recordOf;
using testing::tallyOf;
using text::cp932;
using text::utf8;

// One pack 3 and two pack 4: クリッター from each, and no card of the test pack or of pack 2.
const std::string kRecord = recordOf({
    "",
    kStart,
    cp932<u8"Ｎｏ.３９ 希望皇ホープ">,
    cp932<u8"ガンバラナイト">,
    cp932<u8"クリッター">,
    cp932<u8"死者蘇生">,
    cp932<u8"波動共鳴">,
    cp932<u8"氷結界の龍 トリシューラ">,
    cp932<u8"グローアップ・バルブ">,
    cp932<u8"サイバー・ドラゴン">,
    cp932<u8"クリッター">,
    cp932<u8"精神操作">,
    cp932<u8"氷結界の龍 トリシューラ">,
    cp932<u8"グローアップ・バルブ">,
    cp932<u8"サイバー・ドラゴン">,
    cp932<u8"クリッター">,
    cp932<u8"スケープ・ゴート">,
});

// クリッター comes from both packs and must not be added up to 3: it counts 1 under pack 3 and 2 under
// pack 4. Cards follow the order of the slots and, inside a slot, of their numbers. That is why
// スケープ・ゴート stands before 精神操作, although the record draws 精神操作 first.
TEST(RecordPool, EachCardCountsUnderThePackItCameFromAndPacksWithoutCardsAreLeftOut) {
    EXPECT_EQ(poolText(figuresOf(tallyOf(kRecord))),
              cp932<u8"３：-俺とお前でオーバーレイネットワークを構築！-\n"
                    u8"1 Ｎｏ.３９ 希望皇ホープ\n"
                    u8"1 ガンバラナイト\n"
                    u8"1 クリッター\n"
                    u8"1 死者蘇生\n"
                    u8"1 波動共鳴\n"
                    u8"\n"
                    u8"４：-おい、シンクロしろよ-\n"
                    u8"2 氷結界の龍 トリシューラ\n"
                    u8"2 グローアップ・バルブ\n"
                    u8"2 サイバー・ドラゴン\n"
                    u8"2 クリッター\n"
                    u8"1 スケープ・ゴート\n"
                    u8"1 精神操作\n">);
}

// The row of 精神操作 carries two numbers, 3 and 7, in one field. Its expected count covers both,
// 0.5000, twice the 0.2500 that スケープ・ゴート has from the same two draws.
TEST(RecordPool, AsCsvItHasARowForEachCardHeldOnly) {
    EXPECT_EQ(csvText(figuresOf(tallyOf(kRecord)), CsvRows::CardsHeld),
              utf8<u8"\uFEFFパック,スロット,番号,名前,枚数,期待値\r\n"
                   u8"3,1,1,Ｎｏ.３９ 希望皇ホープ,1,0.1111\r\n"
                   u8"3,2,1,ガンバラナイト,1,0.1111\r\n"
                   u8"3,3,2,クリッター,1,0.1111\r\n"
                   u8"3,4,1,死者蘇生,1,0.1111\r\n"
                   u8"3,5,1,波動共鳴,1,0.1111\r\n"
                   u8"4,1,1,氷結界の龍 トリシューラ,2,0.2500\r\n"
                   u8"4,2,1,グローアップ・バルブ,2,0.1539\r\n"
                   u8"4,3,1,サイバー・ドラゴン,2,0.2858\r\n"
                   u8"4,4,6,クリッター,2,0.2222\r\n"
                   u8"4,5,1,スケープ・ゴート,1,0.2500\r\n"
                   u8"4,5,3 7,精神操作,1,0.5000\r\n">);
}

TEST(RecordPool, ASelectionWithNoCardSaysSo) {
    // The record does hold a card, 死者蘇生 after the second start, so an empty pool here comes from
    // the selection and not from an empty record.
    const std::string emptyRun = recordOf({"", kStart, "", kStart, cp932<u8"死者蘇生">});
    EXPECT_EQ(poolText(figuresOf(tallyOf(emptyRun, 4096, 1))),
              cp932<u8"開封したカードはありません\n">);
    EXPECT_EQ(poolText(figuresOf(tallyOf(""))), cp932<u8"開封したカードはありません\n">);
    // The CSV has no sentence for an empty pool: the heading row stands alone, so a reader of the
    // file finds no row that is not a card.
    EXPECT_EQ(csvText(figuresOf(tallyOf(emptyRun, 4096, 1)), CsvRows::CardsHeld),
              utf8<u8"\uFEFFパック,スロット,番号,名前,枚数,期待値\r\n">);
}

}  // namespace
}  // namespace karunemo::tally

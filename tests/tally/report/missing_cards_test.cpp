// --missing: the cards not held yet, under each pack opened, as lines and as CSV.
#include "tally/report/missing_cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/menu_screen.h"
#include "tally/record_fixture.h"

namespace karunemo::tally {
namespace {

using testing::figuresOf;
using testing::kStart;
using testing::recordOf;
using testing::tallyOf;
using text::cp932;

std::size_t linesOf(const std::string& text) {
    return static_cast<std::size_t>(std::ranges::count(text, '\n'));
}

TEST(MissingCards, EachPackOpenedListsItsCardsNotHeldOneALine) {
    // One pack 2: five of its 27 kinds held, and nothing of the packs not opened.
    const std::string text = missingText(figuresOf(tallyOf(
        recordOf({"", kStart, cp932<u8"火霊使いヒータ">, cp932<u8"憑依装着－ヒータ">,
                  cp932<u8"吹き荒れるウィン">, cp932<u8"風霊術－「雅」">, cp932<u8"きつね火">}))));
    EXPECT_TRUE(text.starts_with(
        cp932<u8"２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-\n地霊使いアウス\n">))
        << text;
    EXPECT_EQ(linesOf(text), 1u + 22u);
    EXPECT_EQ(text.find(cp932<u8"火霊使いヒータ">), std::string::npos);
    EXPECT_EQ(text.find(cp932<u8"３：">), std::string::npos);
}

TEST(MissingCards, TheTestPacksNumbersAreWrittenAsTheReportWritesThem) {
    const std::string record = recordOf({"", kStart, cp932<u8"スロット１ = 7">,
                                         cp932<u8"スロット２ = 1">, cp932<u8"スロット３ = 20">,
                                         cp932<u8"スロット４ = 3">, cp932<u8"スロット５ = 80">});
    EXPECT_EQ(missingText(figuresOf(tallyOf(record))),
              cp932<u8"１：テスト用パック　test1（使用できません）\n"
                    u8"スロット１ = 1～6, 8～20\n"
                    u8"スロット２ = 2～20\n"
                    u8"スロット３ = 1～19\n"
                    u8"スロット４ = 1～2, 4～20\n"
                    u8"スロット５ = 1～79\n">);
    // As rows, one a card not held: 19 of each numbered slot of 20, and 79 of 80.
    const std::string csv = missingCsv(figuresOf(tallyOf(record)));
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF" +
                                testing::asBytes(u8"パック,スロット,番号,名前\r\n") +
                                testing::asBytes(u8"1,1,1,スロット１ = 1\r\n")))
        << csv;
    EXPECT_EQ(linesOf(csv), 1u + 4 * 19 + 79);
}

TEST(MissingCards, NothingMissingIsSaid) {
    EXPECT_EQ(missingText(figuresOf(tallyOf(""))), cp932<u8"足りないカードはありません\n">);
    EXPECT_EQ(linesOf(missingCsv(figuresOf(tallyOf("")))), 1u);
}

}  // namespace
}  // namespace karunemo::tally

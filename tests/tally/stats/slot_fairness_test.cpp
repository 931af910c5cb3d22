// The fairness test: verdicts on a record drawn by the rule with and without one slot pushed off
// its chances, the packs that too few draws still need, and the slot of the smallest p-value.
#include "tally/stats/slot_fairness.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "packs/draw_generator.h"
#include "packs/pack_catalogue.h"
#include "packs/result_line.h"
#include "tally/record_fixture.h"
#include "tally/report/tally_report.h"

namespace karunemo::tally {
namespace {

using testing::figuresOf;
using testing::kStart;
using testing::recordOf;
using testing::tallyOf;
using text::cp932;

// `packsEach` packs of every kind, each from a random seed, drawn as karunemo draws them; with
// `pushed`, one line in three of pack 2's slot 1 becomes 地霊使いアウス.
std::string drawnRecord(int packsEach, bool pushed) {
    std::mt19937 seeds(7);
    std::vector<std::string> lines = {"", std::string(kStart)};
    for (const packs::PackSpec* pack : packs::PackCatalogue::kPacks) {
        for (int opened = 0; opened < packsEach; ++opened) {
            packs::DrawGenerator generator;
            generator.reseed(static_cast<std::uint32_t>(seeds()));
            for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
                const packs::SlotSpec& drawn = pack->slots[slot];
                std::string line = packs::resultLine(drawn, generator.drawIndex(drawn.size()));
                line.pop_back();  // its line end: recordOf adds the record's own
                if (pushed && pack->menuNumber == 2 && slot == 0 && opened % 3 == 0) {
                    line = cp932<u8"地霊使いアウス">;
                }
                lines.push_back(std::move(line));
            }
        }
    }
    std::vector<std::string_view> views(lines.begin(), lines.end());
    return recordOf(views);
}

TEST(SlotFairness, DrawsByTheRuleShowNoBiasAndAPushedSlotShowsIt) {
    const RecordTally fair = tallyOf(drawnRecord(4000, false));
    const RecordTally pushed = tallyOf(drawnRecord(4000, true));
    for (std::size_t pack = 0; pack < 4; ++pack) {
        for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
            SCOPED_TRACE(std::to_string(pack + 1) + "/" + std::to_string(slot + 1));
            const SlotFairness fairness = slotFairness(fair, pack, slot);
            ASSERT_TRUE(fairness.chiSquare.has_value());
            EXPECT_GE(fairness.pValue, kBiasedBelow);
            const SlotFairness unfair = slotFairness(pushed, pack, slot);
            EXPECT_EQ(unfair.pValue < kBiasedBelow, pack == 1 && slot == 0);
        }
    }
    const std::string report = reportText(figuresOf(pushed), "r.txt", true);
    const std::string_view biased = cp932<u8"偏りがあります">;
    const std::size_t first = report.find(biased);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(report.find(biased, first + 1), std::string::npos);
    // In pack 2's section, under slot 1, and named by the last line.
    EXPECT_LT(report.find(cp932<u8"２：-霊使い">), first);
    EXPECT_GT(report.find(cp932<u8"３：-俺とお前">), first);
    const std::size_t lastLine = report.rfind('\n', report.size() - 2) + 1;
    EXPECT_TRUE(report.substr(lastLine).starts_with(
        cp932<u8"p値が最も小さいスロット：パック2のスロット１（p値 ">))
        << report.substr(lastLine);
}

// Pack 4's slot 5 has eight entries and seven kinds, 精神操作 standing at two: in 40 packs each
// other kind is expected 5 times and 精神操作 10. Drawn 6 times each and 精神操作 4 times, the
// statistic is 6 * (6 - 5)^2 / 5 + (4 - 10)^2 / 10 = 4.8, with 7 - 1 degrees of freedom; the
// tail beyond it is 0.5697 (e^-2.4 * (1 + 2.4 + 2.4^2 / 2)).
TEST(SlotFairness, ASlotsStatisticHasOneDegreeOfFreedomLessThanItsKinds) {
    std::vector<std::string_view> lines = {"", kStart};
    const std::vector<std::string_view> slotFive = {
        cp932<u8"スケープ・ゴート">, cp932<u8"終焉の焔">,
        cp932<u8"ミニチュアライズ">, cp932<u8"シンクロ・ヒーロー">,
        cp932<u8"精神同調波">,       cp932<u8"リミット・リバース">,
        cp932<u8"精神操作">};
    for (int pack = 0; pack < 40; ++pack) {
        lines.insert(lines.end(),
                     {cp932<u8"氷結界の龍 トリシューラ">, cp932<u8"グローアップ・バルブ">,
                      cp932<u8"サイバー・ドラゴン">, cp932<u8"ボルト・ヘッジホッグ">});
        lines.push_back(pack < 36 ? slotFive[static_cast<std::size_t>(pack % 6)] : slotFive[6]);
    }
    const SlotFairness fairness = slotFairness(tallyOf(recordOf(lines)), 3, 4);
    ASSERT_TRUE(fairness.chiSquare.has_value());
    EXPECT_NEAR(*fairness.chiSquare, 4.8, 1e-12);
    EXPECT_EQ(fairness.degrees, 6);
    EXPECT_NEAR(fairness.pValue, 0.5697087, 1e-7);
}

TEST(SlotFairness, TooFewDrawsSayHowManyMorePacksWouldDo) {
    // Pack 4's slot 2 has 13 entries, the fewest chances 2520 of 32768: 66 draws bring the
    // expected count to 5.
    const RecordTally tally = tallyOf(
        recordOf({kStart, cp932<u8"氷結界の龍 トリシューラ">, cp932<u8"グローアップ・バルブ">}));
    const SlotFairness fairness = slotFairness(tally, 3, 1);
    EXPECT_FALSE(fairness.chiSquare.has_value());
    EXPECT_EQ(fairness.morePacksNeeded, 65u);
}

TEST(SlotFairness, TheSmallestPValueIsTheFirstJudgedSlotOfIt) {
    EverySlotFairness every;
    every.slots.resize(2 * packs::kSlotsPerPack);
    every.slots[1] = {2.0, 4, 0.5, 0};
    every.slots[6] = {9.0, 4, 0.01, 0};
    every.slots[8] = {9.0, 4, 0.01, 0};
    // Not judged: its p-value of 1 says nothing.
    every.slots[9] = {std::nullopt, 4, 0.001, 3};
    const std::optional<JudgedSlot> smallest = slotOfSmallestPValue(every);
    ASSERT_TRUE(smallest.has_value());
    EXPECT_EQ(smallest->pack, 1u);
    EXPECT_EQ(smallest->slot, 1u);
    EXPECT_FALSE(slotOfSmallestPValue(EverySlotFairness{std::vector<SlotFairness>(5)}));
}

}  // namespace
}  // namespace karunemo::tally

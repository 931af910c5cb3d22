// The fairness lines of --counts: the verdict under a slot, with its p-value in either form, the
// line of a slot with too few draws, and the report's last line.
#include "tally/report/fairness_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp932_literal.h"

namespace karunemo::tally {
namespace {

using text::cp932;

struct FairnessLineCase {
    const char* what;
    SlotFairness fairness;
    std::string_view line;
};

TEST(FairnessLines, AJudgedSlotShowsItsStatisticDegreesPValueAndVerdict) {
    const std::vector<FairnessLineCase> cases = {
        {"three decimals from 0.01",
         {24.784, 19, 0.16812, 0},
         cp932<u8"      χ二乗 24.78  自由度 19  p値 0.168  偏りは見られません\n">},
        {"0.01 itself",
         {30.0, 19, 0.01, 0},
         cp932<u8"      χ二乗 30.00  自由度 19  p値 0.010  偏りは見られません\n">},
        {"two significant digits below 0.01",
         {12.5, 2, 0.0095, 0},
         cp932<u8"      χ二乗 12.50  自由度 2  p値 9.5e-03  偏りは見られません\n">},
        {"biased below 0.001",
         {40.25, 5, 0.00000123, 0},
         cp932<u8"      χ二乗 40.25  自由度 5  p値 1.2e-06  偏りがあります\n">},
        {"too few draws",
         {std::nullopt, 12, 1, 65},
         cp932<u8"      抽選が少なくて偏りを判断できません（期待値が5に満たないカードが"
               u8"あります。あと65パックで判断できます）\n">},
    };
    for (const FairnessLineCase& fairnessLine : cases) {
        SCOPED_TRACE(fairnessLine.what);
        std::string line;
        appendSlotFairness(line, fairnessLine.fairness);
        EXPECT_EQ(line, fairnessLine.line);
    }
}

TEST(FairnessLines, TheLastLineNamesTheSlotOfTheSmallestPValueOrThatNoneIsJudged) {
    const RecordVocabulary& vocabulary = RecordVocabulary::ofCatalogue();
    EverySlotFairness every;
    every.slots.resize(vocabulary.packs().size() * packs::kSlotsPerPack);
    std::string line;
    appendSmallestPValue(line, every, vocabulary);
    EXPECT_EQ(line, cp932<u8"p値が最も小さいスロット：偏りを判断できるだけの抽選があるスロットは"
                          u8"まだありません\n">);

    every.slots[2 * packs::kSlotsPerPack + 3] = {31.0, 8, 0.000123, 0};
    every.slots[1 * packs::kSlotsPerPack + 0] = {3.0, 5, 0.7, 0};
    line.clear();
    appendSmallestPValue(line, every, vocabulary);
    EXPECT_EQ(line, cp932<u8"p値が最も小さいスロット：パック3のスロット４（p値 1.2e-04）\n">);
}

}  // namespace
}  // namespace karunemo::tally

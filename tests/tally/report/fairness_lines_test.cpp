// The fairness lines of --counts: the verdict under a slot, with its p-value in either form and
// never rounded across the verdict's bound, the line of a slot with too few draws, and the
// report's last line.
#include "tally/report/fairness_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp932_literal.h"

namespace karunemo::tally {
namespace {

using text::cp932;

// The verdict is part of the input, so these cases test how figures are written and not how a slot
// is judged.
struct FairnessLineCase {
    const char* what;
    // In order: verdict, statistic, degrees of freedom, p-value, and the number of further packs
    // needed. That last figure is printed for TooFewDraws alone, where the statistic, degrees and
    // p-value are left out.
    FairnessFigures fairness;
    std::string_view line;
};

TEST(FairnessLines, AJudgedSlotShowsItsStatisticDegreesPValueAndVerdict) {
    // The p-value has three decimals from 0.01 up and an exponent below that. 0.000996 needs a
    // third digit: with two it would read 1.0e-03, the bound itself, beside a verdict of biased.
    // The bound belongs to the unbiased side, so 0.001 may be shown as 1.0e-03.
    const std::vector<FairnessLineCase> cases = {
        {"three decimals from 0.01",
         {FairnessVerdict::NotBiased, 24.784, 19, 0.16812, 0},
         cp932<u8"      χ二乗 24.78  自由度 19  p値 0.168  偏りは見られません\n">},
        {"0.01 itself",
         {FairnessVerdict::NotBiased, 30.0, 19, 0.01, 0},
         cp932<u8"      χ二乗 30.00  自由度 19  p値 0.010  偏りは見られません\n">},
        {"two significant digits below 0.01",
         {FairnessVerdict::NotBiased, 12.5, 2, 0.0095, 0},
         cp932<u8"      χ二乗 12.50  自由度 2  p値 9.5e-03  偏りは見られません\n">},
        {"biased below 0.001",
         {FairnessVerdict::Biased, 40.25, 5, 0.00000123, 0},
         cp932<u8"      χ二乗 40.25  自由度 5  p値 1.2e-06  偏りがあります\n">},
        // Just either side of the bound, the verdict and the value that it is held against.
        {"0.0009",
         {FairnessVerdict::Biased, 16.27, 3, 0.0009, 0},
         cp932<u8"      χ二乗 16.27  自由度 3  p値 9.0e-04  偏りがあります\n">},
        {"0.000996, which two digits would round to the bound",
         {FairnessVerdict::Biased, 16.27, 3, 0.000996, 0},
         cp932<u8"      χ二乗 16.27  自由度 3  p値 9.96e-04  偏りがあります\n">},
        {"0.001 itself",
         {FairnessVerdict::NotBiased, 16.27, 3, 0.001, 0},
         cp932<u8"      χ二乗 16.27  自由度 3  p値 1.0e-03  偏りは見られません\n">},
        {"0.005",
         {FairnessVerdict::NotBiased, 12.84, 3, 0.005, 0},
         cp932<u8"      χ二乗 12.84  自由度 3  p値 5.0e-03  偏りは見られません\n">},
        {"a tail beyond the digits a double holds",
         {FairnessVerdict::Biased, 5000.0, 79, 0.0, 0},
         cp932<u8"      χ二乗 5000.00  自由度 79  p値 1e-300未満  偏りがあります\n">},
        {"too few draws",
         {FairnessVerdict::TooFewDraws, 0, 12, 1, 65},
         cp932<u8"      抽選が少なくて偏りを判断できません（期待値が5に満たないカードが"
               u8"あります。あと65パックで判断できます）\n">},
    };
    for (const FairnessLineCase& fairnessLine : cases) {
        SCOPED_TRACE(fairnessLine.what);
        std::string line;
        appendSlotFairness(line, fairnessLine.fairness);
        // Both sides are code page 932, so the bytes are compared without decoding.
        EXPECT_EQ(line, fairnessLine.line);
    }
}

// Never rounded across the verdict's bound, and never 0.0e+00.
TEST(FairnessLines, APValueIsShownOnTheSideOfTheBoundItIsOn) {
    struct Case {
        double pValue;
        std::string_view shown;
    };
    // 0.0010004 may round to 1.0e-03 because it stays on its side of the bound. 0.00099999999 may
    // not, and digits are added until it no longer reads as the bound, which takes all eight.
    // 1e-300 is still written as a number; anything smaller, down to the least positive double
    // near 4.9e-324, gets the 未満 form.
    const std::vector<Case> cases = {
        {0.5, "0.500"},
        {0.0010004, "1.0e-03"},
        {0.00099999999, "9.9999999e-04"},
        {2.5e-17, "2.5e-17"},
        {1e-300, "1.0e-300"},
        {9e-301, cp932<u8"1e-300未満">},
        {4.9e-324, cp932<u8"1e-300未満">},
    };
    for (const Case& testCase : cases) {
        std::string shown;
        appendPValue(shown, testCase.pValue);
        // The p-value is streamed because these cases have no name to trace.
        EXPECT_EQ(shown, testCase.shown) << testCase.pValue;
    }
}

TEST(FairnessLines, TheLastLineNamesTheSlotOfTheSmallestPValueOrThatNoneIsJudged) {
    std::string line;
    appendSmallestPValue(line, std::nullopt);
    EXPECT_EQ(line, cp932<u8"p値が最も小さいスロット：偏りを判断できるだけの抽選があるスロットは"
                          u8"まだありません\n">);

    // The function appends, so the first sentence has to be cleared before the second is compared.
    line.clear();
    // The pack is printed as given, while the slot counts from zero: 3 is shown as スロット４.
    appendSmallestPValue(line, SmallestPValue{3, 3, 0.000123});
    EXPECT_EQ(line, cp932<u8"p値が最も小さいスロット：パック3のスロット４（p値 1.2e-04）\n">);
}

}  // namespace
}  // namespace karunemo::tally

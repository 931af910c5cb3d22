// Chi-square's upper tail against the values that published tables give.
#include "tally/stats/chi_square.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace karunemo::tally {
namespace {

TEST(ChiSquare, UpperTailMatchesPublishedCriticalValues) {
    struct Case {
        double value;
        int degrees;
        double tail;
    };
    // Critical values as the standard tables print them, to three decimals.
    const std::vector<Case> cases = {
        {3.841, 1, 0.05},    {6.635, 1, 0.01},    {10.828, 1, 0.001},  {5.991, 2, 0.05},
        {13.816, 2, 0.001},  {7.815, 3, 0.05},    {11.070, 5, 0.05},   {15.086, 5, 0.01},
        {18.307, 10, 0.05},  {29.588, 10, 0.001}, {2.558, 10, 0.99},   {37.652, 25, 0.05},
        {43.773, 30, 0.05},  {59.703, 30, 0.001}, {101.879, 80, 0.05}, {124.839, 80, 0.001},
        {1.0, 1, 0.3173105}, {2.0, 2, 0.3678794},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(std::to_string(testCase.degrees) + " " + std::to_string(testCase.value));
        // The tables round the value, which moves the tail by a few parts in a thousand of it.
        EXPECT_NEAR(chiSquareSurvival(testCase.value, testCase.degrees), testCase.tail,
                    testCase.tail * 2e-3);
    }
    EXPECT_EQ(chiSquareSurvival(0, 4), 1.0);
    EXPECT_LT(chiSquareSurvival(5000, 79), 1e-300);
}

}  // namespace
}  // namespace karunemo::tally

// The range a card's copies fall in 99.9 % of the time.
#include "tally/stats/count_range.h"

#include <gtest/gtest.h>

namespace karunemo::tally {
namespace {

TEST(CountRange, MatchesTheBinomialTails) {
    struct Case {
        const char* what;
        std::uint64_t draws;
        double chance;
        std::uint64_t low;
        std::uint64_t high;
    };
    const Case cases[] = {
        {"no draws", 0, 0.5, 0, 0},
        {"a card every draw gives", 7, 1.0, 7, 7},
        // P(X = 0) = 1/1024 is above 0.0005, and P(X <= 9) = 1023/1024 below 0.9995.
        {"ten draws of 1/2", 10, 0.5, 0, 10},
        // P(X <= 2) = 211/2^20 = 0.0002, P(X <= 3) = 1351/2^20 = 0.0013; and the same above.
        {"twenty draws of 1/2", 20, 0.5, 3, 17},
        // Near the normal's: 166,667 +- 3.29 standard deviations of 372.7.
        {"a million draws of 1/6", 1'000'000, 1.0 / 6, 165'441, 167'893},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const CountRange range = countRange(testCase.draws, testCase.chance);
        if (testCase.draws < 1000) {
            EXPECT_EQ(range.low, testCase.low);
            EXPECT_EQ(range.high, testCase.high);
        } else {
            EXPECT_NEAR(static_cast<double>(range.low), static_cast<double>(testCase.low), 3);
            EXPECT_NEAR(static_cast<double>(range.high), static_cast<double>(testCase.high), 3);
        }
    }
}

}  // namespace
}  // namespace karunemo::tally

// Expected counts as the report and the CSV write them: two significant digits, or a fixed number
// of decimals, rounded half up.
#include "tally/report/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tally/stats/expected_copies.h"

namespace karunemo::tally {
namespace {

TEST(NumberFormat, ExpectedCountsInTheReportKeepTwoSignificantDigits) {
    struct Case {
        std::uint64_t draws;
        int chances;
        std::string text;
    };
    // Chances are out of 32768, so 1 draw at 409 is about 0.01248, written 0.012. Two digits are a
    // minimum: from 10 up one decimal stays, as in 12512.2, and zero is written 0.0.
    const std::vector<Case> cases = {
        {0, 410, "0.0"},           {1, 409, "0.012"},  {1, 8192, "0.25"},  {1, 16384, "0.50"},
        {2, 16384, "1.0"},         {3, 16384, "1.5"},  {1, 1, "0.000031"}, {40, 409, "0.50"},
        {1000000, 410, "12512.2"}, {800, 410, "10.0"},
    };
    for (const Case& testCase : cases) {
        std::string text;
        appendExpectedToTwoDigits(text, expectedCopies(testCase.draws, testCase.chances));
        EXPECT_EQ(text, testCase.text) << testCase.draws << " x " << testCase.chances;
    }
}

TEST(NumberFormat, ExpectedCountsRoundHalfUp) {
    struct Case {
        std::uint64_t draws;
        int chances;
        int decimals;
        std::string text;
    };
    // Exact halves tell the rounding rules apart: 16384 of 32768 is 0.5 and must give 1, and 8192
    // is 0.25 and must give 0.3, where rounding half to even would give 0 and 0.2. 32767 is about
    // 0.99997, so its carry runs through all the decimals into the whole number.
    const std::vector<Case> cases = {
        {0, 410, 1, "0.0"},
        {1, 16384, 0, "1"},
        {3, 16384, 0, "2"},
        {1, 8192, 1, "0.3"},
        {1, 32767, 4, "1.0000"},
        {1, 3277, 4, "0.1000"},
        {1000000, 410, 4, "12512.2070"},
        {1, 1, 4, "0.0000"},
    };
    for (const Case& testCase : cases) {
        std::string text;
        appendExpected(text, expectedCopies(testCase.draws, testCase.chances), testCase.decimals);
        EXPECT_EQ(text, testCase.text) << testCase.draws << " x " << testCase.chances;
    }
}

}  // namespace
}  // namespace karunemo::tally

// The completion curve: cases small enough to work by hand, and each pack of the catalogue from
// nothing against packs drawn with the program's own generator.
#include "tally/stats/completion_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "packs/draw_odds.h"
#include "support/completion_simulation.h"
#include "tally/record/record_vocabulary.h"
#include "tally/report/curve_reading.h"

namespace karunemo::tally {
namespace {

constexpr int kHalf = packs::kDrawValueCount / 2;
constexpr int kEighth = packs::kDrawValueCount / 8;

struct Expected {
    std::uint64_t packs;
    double expectedKinds;
    int lowKinds;
    int highKinds;
};

void expectPoints(const CompletionCurve& curve, const std::vector<Expected>& points) {
    for (const Expected& point : points) {
        SCOPED_TRACE(point.packs);
        EXPECT_NEAR(pointAfter(curve, point.packs).expectedKinds, point.expectedKinds, 1e-12);
        EXPECT_EQ(pointAfter(curve, point.packs).lowKinds, point.lowKinds);
        EXPECT_EQ(pointAfter(curve, point.packs).highKinds, point.highKinds);
    }
}

// Two kinds of 1/2: the first pack brings one, and each later one the other with 1/2, so after n
// packs both are owned but with 2^(1-n). That is below a tenth from 5 packs on, and below a
// hundredth from 8.
TEST(CompletionCurve, SlotOfTwoEqualKindsWorkedByHand) {
    const CompletionCurve curve = completionCurve(std::vector<std::vector<int>>{{kHalf, kHalf}});
    EXPECT_EQ(curve.kinds, 2);
    EXPECT_EQ(curve.packsForNinetyNine, 8u);
    EXPECT_EQ(curve.lastPacks, 8u);
    expectPoints(curve, {{0, 0, 0, 0},
                         {1, 1, 1, 1},
                         {2, 1.5, 1, 2},
                         {4, 1.875, 1, 2},
                         {5, 1.9375, 2, 2},
                         {8, 2 - 1.0 / 128, 2, 2}});
}

// Kinds of 1/2, 3/8 and 1/8. After n packs kind i is owned but with (1 - p_i)^n, so the expected
// count is 3 - (1/2)^n - (5/8)^n - (7/8)^n. After 3 packs one kind alone is owned with
// (1/2)^3 + (3/8)^3 + (1/8)^3 = 92/512, all three with 3! (1/2)(3/8)(1/8) = 72/512: the 10 % point
// is 1, and two kinds or fewer have 440/512 < 0.9, so the 90 % point is 3.
TEST(CompletionCurve, SlotOfThreeUnequalKindsWorkedByHand) {
    const CompletionCurve curve =
        completionCurve(std::vector<std::vector<int>>{{kHalf, 3 * kEighth, kEighth}});
    EXPECT_EQ(curve.kinds, 3);
    expectPoints(curve, {{1, 1, 1, 1},
                         // One kind alone with 1/4 + 9/64 + 1/64 = 26/64.
                         {2, 3 - 0.25 - 25.0 / 64 - 49.0 / 64, 1, 2},
                         {3, 1004.0 / 512, 1, 3}});
    // (7/8)^n, the rarest kind's, is what keeps completion back: below 0.01 from n = 35.
    EXPECT_EQ(curve.packsForNinetyNine, 35u);
}

// Both slots in one pack: the kinds of a pack are the sum of its slots', whose chances combine.
// After 2 packs: 1 or 2 of the first slot with 1/2 each; 1 or 2 of the second with 26/64 and
// 38/64. So 2 kinds with 13/64, at most 3 with 45/64: the 10 % point 2, the 90 % point 4.
TEST(CompletionCurve, SlotsOfOnePackCombine) {
    const CompletionCurve curve = completionCurve(
        std::vector<std::vector<int>>{{kHalf, kHalf}, {kHalf, 3 * kEighth, kEighth}});
    EXPECT_EQ(curve.kinds, 5);
    expectPoints(curve, {{2, 1.5 + 3 - 0.25 - 25.0 / 64 - 49.0 / 64, 2, 4}});
}

// The span drawn: twice the player's packs or 10, up to the 99 % point (35 packs for kinds of 1/2,
// 3/8 and 1/8), and never short of the player's packs.
TEST(CompletionCurve, SpanDrawnFollowsThePlayersPacksUpToTheNinetyNinePoint) {
    const std::vector<std::vector<int>> slot = {{kHalf, 3 * kEighth, kEighth}};
    const std::pair<std::uint64_t, std::uint64_t> cases[] = {
        {0, 10}, {3, 10}, {5, 10}, {8, 16}, {17, 34}, {18, 35}, {35, 35}, {40, 40}};
    for (const auto& [packs, lastPacks] : cases) {
        SCOPED_TRACE(packs);
        const CompletionCurve curve = completionCurve(slot, PlayerPoint{packs, 1});
        EXPECT_EQ(curve.lastPacks, lastPacks);
        EXPECT_GE(curve.points.size(), std::max<std::uint64_t>(lastPacks, 35) + 1);
    }
}

// The words follow the percentile shown, not the band's kinds: a count at the band's edge can lie
// beyond the 10-90 % it names.
TEST(CompletionCurve, PlaceFollowsThePercentile) {
    struct Case {
        std::vector<int> slot;
        std::uint64_t packs;
        std::vector<std::uint64_t> newKindAt;
        long percentile;
        BandPlace place;
    };
    const Case cases[] = {
        // After 4 packs of two kinds of 1/2: one kind alone with 1/8, the band 1 to 2 kinds; one
        // kind is half of 1/8, 6 %.
        {{kHalf, kHalf}, 4, {1}, 6, BandPlace::Below},
        {{kHalf, kHalf}, 4, {1, 2}, 56, BandPlace::Inside},
        // After 3 packs of 1/2, 3/8 and 1/8: fewer than three kinds with 440/512, three with
        // 72/512, so 93 %, though the band reaches three kinds.
        {{kHalf, 3 * kEighth, kEighth}, 3, {1, 2, 3}, 93, BandPlace::Above},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.percentile);
        const std::vector<std::vector<int>> chances = {testCase.slot};
        PlayerCurve player;
        player.packs = testCase.packs;
        player.newKindAt = testCase.newKindAt;
        const PackCurves curves = playerAgainstCurve(
            completionCurve(
                chances, PlayerPoint{testCase.packs, static_cast<int>(testCase.newKindAt.size())}),
            player);
        EXPECT_EQ(curves.percentile, testCase.percentile);
        EXPECT_EQ(curves.place, testCase.place);
    }
}

TEST(CompletionCurve, ReachesThePlayersPacksAndSaysWhereThePlayerStands) {
    const std::vector<std::vector<int>> slot = {{kHalf, kHalf}};
    // After 2 packs: 1 kind with 1/2, 2 with 1/2.
    const CompletionCurve early = completionCurve(slot, PlayerPoint{2, 1});
    ASSERT_TRUE(early.standing);
    EXPECT_DOUBLE_EQ(early.standing->fewerKinds, 0);
    EXPECT_DOUBLE_EQ(early.standing->sameKinds, 0.5);
    EXPECT_EQ(early.lastPacks, 8u);
    // Far past completion the curve goes on, level.
    const CompletionCurve late = completionCurve(slot, PlayerPoint{5000, 2});
    EXPECT_EQ(late.lastPacks, 5000u);
    EXPECT_LT(late.points.size(), 100u);
    EXPECT_NEAR(pointAfter(late, 5000).expectedKinds, 2, 1e-9);
    ASSERT_TRUE(late.standing);
    EXPECT_NEAR(late.standing->sameKinds, 1, 1e-12);
    const CompletionCurve none = completionCurve(slot, PlayerPoint{0, 0});
    ASSERT_TRUE(none.standing);
    EXPECT_DOUBLE_EQ(none.standing->sameKinds, 1);
}

// Packs opened with the program's generator, each from a random seed, as the odds test opens
// them: the kinds owned after a number of packs, against the curve's expected count and its 10 %
// and 90 % points.
TEST(CompletionCurve, AgreesWithPacksDrawnByTheGenerator) {
    const RecordVocabulary& vocabulary = RecordVocabulary::ofCatalogue();
    std::mt19937 seeds(20261218);
    constexpr int kTrials = 2000;
    for (std::size_t pack = 0; pack < vocabulary.packs().size(); ++pack) {
        SCOPED_TRACE(pack + 1);
        const CompletionCurve curve = packCompletionCurve(vocabulary, pack, PlayerCurve{});
        const std::uint64_t checkedPacks = curve.packsForNinetyNine / 4;
        std::vector<int> kindsOwned;
        for (int trial = 0; trial < kTrials; ++trial) {
            kindsOwned.push_back(static_cast<int>(testing::kindsOwnedAfter(
                *vocabulary.packs()[pack], [&] { return static_cast<std::uint32_t>(seeds()); },
                checkedPacks)));
        }
        double sum = 0;
        double squares = 0;
        for (int kinds : kindsOwned) {
            sum += kinds;
            squares += static_cast<double>(kinds) * kinds;
        }
        const double mean = sum / kTrials;
        const double standardError = std::sqrt((squares / kTrials - mean * mean) / (kTrials - 1));
        const CurvePoint& point = pointAfter(curve, checkedPacks);
        EXPECT_NEAR(point.expectedKinds, mean, 4 * standardError)
            << "simulated " << mean << " +- " << standardError << " after " << checkedPacks;
        // The points, as shares of the simulated players: at most the point itself reaches the
        // share, one fewer does not. Four standard errors of a share near 0.1 of 2000 trials.
        const auto shareAtMost = [&](int kinds) {
            return static_cast<double>(std::ranges::count_if(
                       kindsOwned, [&](int owned) { return owned <= kinds; })) /
                   kTrials;
        };
        const double slack = 4 * std::sqrt(0.1 * 0.9 / kTrials);
        EXPECT_GE(shareAtMost(point.lowKinds), 0.1 - slack);
        EXPECT_LT(shareAtMost(point.lowKinds - 1), 0.1 + slack);
        EXPECT_GE(shareAtMost(point.highKinds), 0.9 - slack);
        EXPECT_LT(shareAtMost(point.highKinds - 1), 0.9 + slack);
    }
}

}  // namespace
}  // namespace karunemo::tally

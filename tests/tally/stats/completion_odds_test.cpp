// The odds of completing a pack: cases small enough to work by hand, and each card pack from
// nothing against packs drawn with the program's own generator.
#include "tally/stats/completion_odds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "packs/draw_odds.h"
#include "packs/pack_catalogue.h"
#include "support/completion_simulation.h"
#include "tally/record/record_vocabulary.h"

namespace karunemo::tally {
namespace {

constexpr int kHalf = packs::kDrawValueCount / 2;
constexpr int kQuarter = packs::kDrawValueCount / 4;

TEST(CompletionOdds, WorkedByHand) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> missing;
        double newKind;
        double expected;
        std::uint64_t evenOdds;
        std::uint64_t nineInTen;
    };
    const std::vector<Case> cases = {
        // 1 + 2: the first draw gives one kind, then each draw gives the other with 1/2.
        // P(done by n) = 1 - 2^(1-n): 0.5 at 2, and at least 0.9 from 5 on.
        {"a slot of two equal kinds", {{kHalf, kHalf}}, 1.0, 3.0, 2, 5},
        // A geometric wait with p = 1/4; 0.75^8 = 0.1001 is still above a tenth.
        {"one kind of chance 1/4", {{}, {kQuarter}}, 0.25, 4.0, 3, 9},
        // The later of two waits with p = 1/2: 2 + 2 - 1 / (1 - 1/4).
        {"one kind in each of two slots", {{kHalf}, {kHalf}}, 0.75, 8.0 / 3.0, 2, 5},
        // Unequal kinds of one slot: 1/p1 + 1/p2 - 1/(p1 + p2) = 2 + 4 - 4/3.
        {"two unequal kinds of one slot", {{kHalf, kQuarter}}, 0.75, 14.0 / 3.0, 4, 9},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const CompletionOdds odds = completionOdds(testCase.missing);
        EXPECT_NEAR(odds.newKindInNextPack, testCase.newKind, 1e-12);
        EXPECT_NEAR(odds.expectedPacks, testCase.expected, 1e-9);
        EXPECT_EQ(odds.packsForEvenOdds, testCase.evenOdds);
        EXPECT_EQ(odds.packsForNineInTen, testCase.nineInTen);
    }
}

// The coupon collector's expectation for n equal kinds, n * H(n), on a slot of the test pack's
// size; 32768 / 80 is not whole, so the chances are 410 and 409 and the result lies between the
// two equal-chance answers.
TEST(CompletionOdds, ManyKindsOfNearlyEqualChance) {
    std::vector<int> slot;
    for (int entry = 1; entry <= 80; ++entry) {
        slot.push_back(packs::drawChances(entry, 80));
    }
    const CompletionOdds odds = completionOdds(std::vector<std::vector<int>>{slot});
    double harmonic = 0;
    for (int k = 1; k <= 80; ++k) {
        harmonic += 1.0 / k;
    }
    EXPECT_GT(odds.expectedPacks, 80 * harmonic);
    EXPECT_LT(odds.expectedPacks, 80 * harmonic * 1.01);
}

std::vector<std::vector<int>> everyKindMissing(std::size_t pack) {
    const RecordVocabulary& vocabulary = RecordVocabulary::ofCatalogue();
    std::vector<std::vector<int>> missing(packs::kSlotsPerPack);
    for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
        for (const Card& card : vocabulary.slotCards(pack, slot)) {
            missing[slot].push_back(card.chances);
        }
    }
    return missing;
}

// Packs opened with the program's generator, each from a random seed, until every kind is owned.
TEST(CompletionOdds, AgreesWithPacksDrawnByTheGenerator) {
    const RecordVocabulary& vocabulary = RecordVocabulary::ofCatalogue();
    std::mt19937 seeds(20261218);
    constexpr int kTrials = 4000;
    // Far more than any of them takes: reaching it would throw the mean off and fail the test.
    constexpr std::uint64_t kMostPacks = 1'000'000;
    for (std::size_t pack = 1; pack < vocabulary.packs().size(); ++pack) {
        SCOPED_TRACE(pack + 1);
        const packs::PackSpec& drawnPack = *vocabulary.packs()[pack];
        double sum = 0;
        double squares = 0;
        for (int trial = 0; trial < kTrials; ++trial) {
            const auto opened = static_cast<double>(testing::packsToComplete(
                drawnPack, [&] { return static_cast<std::uint32_t>(seeds()); }, kMostPacks));
            sum += opened;
            squares += opened * opened;
        }
        const double mean = sum / kTrials;
        const double standardError = std::sqrt((squares / kTrials - mean * mean) / (kTrials - 1));
        const CompletionOdds odds = completionOdds(everyKindMissing(pack));
        EXPECT_NEAR(odds.expectedPacks, mean, 4 * standardError)
            << "simulated " << mean << " +- " << standardError;
        EXPECT_EQ(odds.newKindInNextPack, 1.0);
    }
}

}  // namespace
}  // namespace karunemo::tally

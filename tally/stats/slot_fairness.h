// The fairness test of --counts: for each slot, Pearson's chi-square of the copies the selection
// shows against the copies the slot's chances predict, and a verdict.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tally/stats/record_tally.h"

namespace karunemo::tally {

// Below this p-value a slot's draws are called biased.
inline constexpr double kBiasedBelow = 0.001;
// Every expected count must reach this for chi-square to be a fair judge.
inline constexpr int kSmallestExpectedCount = 5;

struct SlotFairness {
    // Nothing when a card's expected count is under kSmallestExpectedCount.
    std::optional<double> chiSquare;
    int degrees = 0;
    double pValue = 1;
    // When there are too few draws: how many more packs make every expected count large enough.
    std::uint64_t morePacksNeeded = 0;
};

SlotFairness slotFairness(const RecordTally& tally, std::size_t pack, std::size_t slot);

// The slot's line under its draws, in code page 932.
void appendSlotFairness(std::string& out, const SlotFairness& fairness);

// The last line: the slot with the smallest p-value among those with draws enough to judge.
void appendSmallestPValue(std::string& out, const RecordTally& tally);

}  // namespace karunemo::tally

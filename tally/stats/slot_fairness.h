// The fairness test of --counts: for each slot, Pearson's chi-square of the copies the selection
// shows against the copies the slot's chances predict, and whether it is judged biased.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "packs/pack_spec.h"
#include "tally/stats/fairness_figures.h"
#include "tally/stats/record_tally.h"

namespace karunemo::tally {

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

// Whether a judged slot's draws are called biased.
inline bool isBiased(const SlotFairness& fairness) {
    return fairness.pValue < kBiasedBelow;
}

// The fairness of every slot of every pack, each computed once: slot `slot` of pack `pack` at
// pack * packs::kSlotsPerPack + slot.
struct EverySlotFairness {
    std::vector<SlotFairness> slots;
    const SlotFairness& of(std::size_t pack, std::size_t slot) const {
        return slots[pack * packs::kSlotsPerPack + slot];
    }
};
EverySlotFairness everySlotFairness(const RecordTally& tally);

// The slot with the smallest p-value among those with draws enough to judge; the first in menu
// and slot order when several share it.
struct JudgedSlot {
    std::size_t pack;
    std::size_t slot;
    const SlotFairness* fairness;
};
std::optional<JudgedSlot> slotOfSmallestPValue(const EverySlotFairness& fairness);

}  // namespace karunemo::tally

// The search from the drawn values: from the values that the lines allow back to the seeds that
// draw them, over all 2^32 seconds at once, then kept to the intervals asked for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "packs/generator_steps.h"
#include "packs/low_bits_by_step.h"
#include "packs/pack_spec.h"
#include "packs/seed_search.h"
#include "packs/slot_check.h"
#include "packs/value_table.h"

namespace karunemo::packs {

// For each known slot, which of the 32768 values draw an entry its line can be, as bytes: for the
// search from the drawn values, which looks values up by the million in no order.
struct ValueTables {
    int knownLines = 0;
    std::array<std::vector<std::uint8_t>, kSlotsPerPack> allowed;
    std::array<std::uint32_t, kSlotsPerPack> allowedCount{};

    explicit ValueTables(std::span<const SlotCheck> checks)
        : knownLines(static_cast<int>(checks.size())) {
        for (const SlotCheck& check : checks) {
            allowed[check.slot] = valueTable(check);
            allowedCount[check.slot] = check.allowedValues;
        }
    }

    bool draws(std::uint32_t seed) const {
        std::uint32_t state = seed * kMultiplier + kIncrement;
        for (std::size_t slot = 0; slot < static_cast<std::size_t>(knownLines); ++slot) {
            state = state * kMultiplier + kIncrement;
            if (allowed[slot][valueOf(state)] == 0) {
                return false;
            }
        }
        return true;
    }
};

// The search from the drawn values, over every low-31-bit seed: each value that the pivot slot
// allows fixes bits 16 to 30 of the pivot's state, and leaves its 2^16 low bits to find. The
// slot next to it (after or before) is stepped to from there: when it allows few values, each of
// them names the few low bits that give it; otherwise every low bit is tried in turn. A third
// slot is checked from the pivot's state in one step, the rest from the seed.
class SearchFromValues {
  public:
    explicit SearchFromValues(const ValueTables& tables);

    // What the search costs, in seconds searched in order.
    std::uint64_t work() const {
        const std::uint64_t perValue =
            byBuckets() ? neighbourValues_.size() * kCostOfNeighbourValue : kLowStateBits;
        return std::uint64_t{tables_.allowedCount[pivot_]} * perValue;
    }

    // Sorts the low bits into buckets, when they pay: before run, which the threads share.
    void prepare() {
        if (byBuckets()) {
            lowBits_.emplace(neighbourStep_);
        }
    }

    // Calls found(seed) for each seed below 2^31 that draws the lines, in no particular order,
    // going through share `share` of `shareCount` of the pivot's values.
    template <typename Found>
    void run(unsigned share, unsigned shareCount, const Found& found) const;

  private:
    // A value of the neighbour costs about as much as eight low bits tried in turn, or eight
    // seconds searched in order, as measured.
    static constexpr std::uint64_t kCostOfNeighbourValue = 8;
    bool byBuckets() const {
        return hasNeighbour_ && neighbourValues_.size() * kCostOfNeighbourValue < kLowStateBits;
    }

    const ValueTables& tables_;
    std::size_t pivot_ = 0;
    std::size_t neighbour_ = 0;
    std::size_t third_ = 0;
    bool hasNeighbour_ = false;
    bool neighbourAfter_ = false;
    bool hasThird_ = false;
    std::uint32_t neighbourStep_ = 0;
    Steps toPivot_;
    Steps toThird_;
    std::vector<std::uint32_t> neighbourValues_;
    std::optional<LowBitsByStep> lowBits_;
};

// Every seed below 2^31 that draws the lines, kept to the intervals and to the lowest `limit`.
std::vector<std::uint32_t> secondsFromValues(SearchFromValues& fromValues,
                                             std::span<const SecondInterval> intervals,
                                             std::size_t limit, unsigned asked);

// How many seconds of the intervals draw the lines, on the threads that the work is worth, at
// most `asked` (0 for one per core).
std::uint64_t countFromValues(SearchFromValues& fromValues,
                              std::span<const SecondInterval> intervals, unsigned asked);

}  // namespace karunemo::packs

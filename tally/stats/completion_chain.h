// The chain that the odds of completing a pack and its completion curve both step, pack by pack,
// so that the two cannot disagree: for each slot, the chance of each way its missing kinds can
// stand after n packs.
//
// The model: each slot draws one of its entries with its chance out of the generator's 32768
// values, the slots of a pack independently, and each pack's seed taken as evenly spread. A kind
// that stands at several entries of a slot is one kind with their chances together.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace karunemo::tally {

// One slot's missing kinds as a Markov chain over how many of each equal-chance group are still
// missing. A slot's missing kinds fall into a few groups of equal chance (the remainder of 32768
// by the slot's size gives at most two values to single entries), so its state is how many of
// each group are missing, and its distribution is stepped draw by draw: a few thousand states at
// most, and no sum of alternating terms that would cancel away the digits.
class SlotChain {
  public:
    // `missing` holds, for each kind of the slot not owned yet, its chances out of
    // packs::kDrawValueCount; it must not be empty.
    explicit SlotChain(const std::vector<int>& missing);

    // One more draw; returns the chance that some kind is still missing after it.
    double step();

    // The chance of a single draw bringing the rarest missing kind.
    double smallestChance() const { return groups_.front().chance; }
    std::size_t missingAtStart() const { return missingInAll_.back(); }

    // Adds to `byMissing[k]`, for each k, the chance that k kinds are still missing after the
    // draws so far; `byMissing` must hold missingAtStart() + 1 values.
    void addChanceByMissing(std::span<double> byMissing) const;

  private:
    static constexpr std::size_t kNoState = static_cast<std::size_t>(-1);

    struct Group {
        double chance;  // of one kind of the group, in one draw
        std::size_t count;
        // By state: the state with one more of the group missing, and the chance that a draw
        // from it brings one of them, or kNoState.
        std::vector<std::size_t> from = {};
        std::vector<double> rate = {};
    };

    std::vector<Group> groups_;
    std::vector<std::size_t> missingInAll_;
    std::vector<double> stay_;
    std::vector<double> distribution_;
    std::size_t firstLive_ = 0;
    std::size_t lastLive_ = 0;
};

// The slots of one pack, stepped together.
class PackChain {
  public:
    // `missingChances[slot]` holds, for each kind of that slot not owned yet, its chances; a slot
    // whose kinds are all owned may be left empty, but one slot at least must hold one.
    explicit PackChain(std::span<const std::vector<int>> missingChances);

    // One more pack; returns the chance that some kind of the pack is still missing after it.
    double step();

    double smallestChance() const { return smallestChance_; }
    std::size_t missingAtStart() const { return missingAtStart_; }

    // After the packs stepped so far: `byMissing[k]` is the chance that k kinds of the pack are
    // still missing, for k from 0 to missingAtStart(). The slots being independent, this is the
    // convolution of their own distributions.
    void chanceByMissing(std::vector<double>& byMissing) const;

  private:
    std::vector<SlotChain> chains_;
    double smallestChance_ = 1;
    std::size_t missingAtStart_ = 0;
};

}  // namespace karunemo::tally

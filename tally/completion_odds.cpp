#include "tally/completion_odds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

#include "packs/draw_odds.h"

namespace karunemo::tally {
namespace {

// The expected count is summed until what is left of it is below this.
constexpr double kTailLeft = 1e-12;
// A chance dropped at this size, in each of a few thousand states at each of a few thousand
// steps, and owed at most a few hundred more packs each, moves the expected count by less than
// 1e-10.
constexpr double kNegligible = 1e-20;
// Past this many packs the sum stops whatever is left; no pack of the catalogue comes near it.
constexpr std::uint64_t kMostPacks = 10'000'000;

// One slot's missing kinds as a Markov chain over how many of each equal-chance group are owned.
// State i has the digits c_k = (i / stride_k) % (m_k + 1); the last state owns them all.
class SlotChain {
  public:
    explicit SlotChain(const std::vector<int>& missing) {
        std::map<int, std::size_t> groups;
        for (int chance : missing) {
            ++groups[chance];
        }
        std::size_t states = 1;
        for (const auto& [chance, count] : groups) {
            groups_.push_back(
                {static_cast<double>(chance) / packs::kDrawValueCount, count, states, {}});
            states *= count + 1;
        }
        stay_.assign(states, 1.0);
        for (Group& group : groups_) {
            group.leaving.assign(states, 0.0);
        }
        for (std::size_t state = 0; state < states; ++state) {
            for (Group& group : groups_) {
                const std::size_t owned = state / group.stride % (group.count + 1);
                const double leaving = static_cast<double>(group.count - owned) * group.chance;
                group.leaving[state] = leaving;
                stay_[state] -= leaving;
            }
        }
        // Rounding must not let a chance of staying go below nothing.
        for (double& stay : stay_) {
            stay = std::max(stay, 0.0);
        }
        distribution_.assign(states, 0.0);
        distribution_[0] = 1.0;
        next_.assign(states, 0.0);
    }

    // One more draw; returns the chance that some kind is still missing after it.
    double step() {
        const std::size_t states = distribution_.size();
        // Chance only ever moves to states of higher index, so none below firstLive_ has any.
        for (std::size_t state = firstLive_; state < states; ++state) {
            next_[state] = stay_[state] * distribution_[state];
        }
        // A state whose group is full has nothing leaving it, so the term that a state with that
        // digit at 0 takes from the state one stride below is 0, and no test is needed.
        for (const Group& group : groups_) {
            const double* leaving = group.leaving.data();
            const double* from = distribution_.data();
            double* to = next_.data();
            for (std::size_t state = firstLive_ + group.stride; state < states; ++state) {
                to[state] += leaving[state - group.stride] * from[state - group.stride];
            }
        }
        distribution_.swap(next_);
        double incomplete = 0;
        std::size_t firstLive = states - 1;
        for (std::size_t state = firstLive_; state + 1 < states; ++state) {
            // A state left far behind keeps a chance that could change no figure; dropping it
            // lets the steps skip it, and keeps the numbers clear of the slow subnormal range.
            double& chance = distribution_[state];
            chance = chance < kNegligible ? 0.0 : chance;
            incomplete += chance;
        }
        while (firstLive_ < firstLive && distribution_[firstLive_] == 0.0) {
            ++firstLive_;
        }
        return std::min(incomplete, 1.0);
    }

    double smallestChance() const { return groups_.front().chance; }

  private:
    struct Group {
        double chance;  // of one kind of the group, in one draw
        std::size_t count;
        std::size_t stride;
        std::vector<double> leaving;  // by state: the chance that a draw owns one more of them
    };

    std::vector<Group> groups_;
    std::vector<double> stay_;
    std::vector<double> distribution_;
    std::vector<double> next_;
    std::size_t firstLive_ = 0;
};

}  // namespace

CompletionOdds completionOdds(std::span<const std::vector<int>> missingChances) {
    CompletionOdds odds;
    std::vector<SlotChain> chains;
    double noNewKind = 1;
    double smallestChance = 1;
    for (const std::vector<int>& missing : missingChances) {
        int missingInSlot = 0;
        for (int chance : missing) {
            missingInSlot += chance;
        }
        noNewKind *=
            static_cast<double>(packs::kDrawValueCount - missingInSlot) / packs::kDrawValueCount;
        if (!missing.empty()) {
            chains.emplace_back(missing);
            smallestChance = std::min(smallestChance, chains.back().smallestChance());
        }
    }
    odds.newKindInNextPack = 1 - noNewKind;

    // The expected count is the sum over n of the chance that n packs leave a kind missing; the
    // slots being independent, that is one minus the product of each slot's chance of being
    // complete, taken through logarithms so that it keeps its digits when it is small.
    double expected = 1;  // no pack at all leaves the missing kinds missing
    for (std::uint64_t packs = 1; packs <= kMostPacks; ++packs) {
        double logComplete = 0;
        for (SlotChain& chain : chains) {
            logComplete += std::log1p(-chain.step());
        }
        const double incomplete = -std::expm1(logComplete);
        if (odds.packsForEvenOdds == 0 && incomplete <= 0.5) {
            odds.packsForEvenOdds = packs;
        }
        if (odds.packsForNineInTen == 0 && incomplete <= 0.1) {
            odds.packsForNineInTen = packs;
        }
        expected += incomplete;
        // Far out, each pack leaves at most 1 - smallestChance of the chance before it.
        if (odds.packsForNineInTen != 0 && incomplete / smallestChance < kTailLeft) {
            break;
        }
    }
    odds.expectedPacks = expected;
    return odds;
}

}  // namespace karunemo::tally

#include "tally/stats/completion_odds.h"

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

// One slot's missing kinds as a Markov chain over how many of each equal-chance group are still
// missing. The states are laid out by how many are missing in all, fewest first, the complete
// state at 0: a draw only ever moves chance to a state of fewer missing, which lies before, and
// the chance gathers on a narrowing band of those counts, which is all a step looks at.
class SlotChain {
  public:
    explicit SlotChain(const std::vector<int>& missing) {
        std::map<int, std::size_t> groups;
        for (int chance : missing) {
            ++groups[chance];
        }
        for (const auto& [chance, count] : groups) {
            groups_.push_back({static_cast<double>(chance) / packs::kDrawValueCount, count});
        }
        // Every combination of missing counts, numbered in mixed radix (count k of group g
        // weighs stride_g), then placed in order of their sum.
        std::size_t combinations = 1;
        std::vector<std::size_t> strides;
        for (const Group& group : groups_) {
            strides.push_back(combinations);
            combinations *= group.count + 1;
        }
        const auto countIn = [&](std::size_t combination, std::size_t group) {
            return combination / strides[group] % (groups_[group].count + 1);
        };
        std::vector<std::size_t> sums(combinations, 0);
        std::size_t largestSum = 0;
        for (std::size_t combination = 0; combination < combinations; ++combination) {
            for (std::size_t group = 0; group < groups_.size(); ++group) {
                sums[combination] += countIn(combination, group);
            }
            largestSum = std::max(largestSum, sums[combination]);
        }
        std::vector<std::size_t> placeOf(combinations);
        std::vector<std::size_t> combinationAt;
        for (std::size_t sum = 0; sum <= largestSum; ++sum) {
            for (std::size_t combination = 0; combination < combinations; ++combination) {
                if (sums[combination] == sum) {
                    placeOf[combination] = combinationAt.size();
                    combinationAt.push_back(combination);
                }
            }
        }
        missingInAll_.resize(combinations);
        stay_.assign(combinations, 1.0);
        for (Group& group : groups_) {
            group.from.assign(combinations, kNoState);
            group.rate.assign(combinations, 0.0);
        }
        for (std::size_t place = 0; place < combinations; ++place) {
            const std::size_t combination = combinationAt[place];
            missingInAll_[place] = sums[combination];
            for (std::size_t group = 0; group < groups_.size(); ++group) {
                Group& of = groups_[group];
                const std::size_t count = countIn(combination, group);
                stay_[place] -= static_cast<double>(count) * of.chance;
                if (count < of.count) {
                    // One more missing in this group, and a draw that brings one of them.
                    of.from[place] = placeOf[combination + strides[group]];
                    of.rate[place] = static_cast<double>(count + 1) * of.chance;
                }
            }
            // Rounding must not let a chance of staying go below nothing.
            stay_[place] = std::max(stay_[place], 0.0);
        }
        distribution_.assign(combinations, 0.0);
        distribution_.back() = 1.0;
        firstLive_ = lastLive_ = combinations - 1;
    }

    // One more draw; returns the chance that some kind is still missing after it.
    double step() {
        // The band reaches one count of missing lower with each draw.
        std::size_t first = firstLive_;
        if (first > 0) {
            const std::size_t lower = missingInAll_[first] - 1;
            while (first > 0 && missingInAll_[first - 1] >= lower) {
                --first;
            }
        }
        // In order of place: each state reads the states after it, not yet stepped.
        double incomplete = 0;
        std::size_t firstLive = lastLive_;
        std::size_t lastLive = first;
        for (std::size_t place = first; place <= lastLive_; ++place) {
            double chance = stay_[place] * distribution_[place];
            for (const Group& group : groups_) {
                const std::size_t from = group.from[place];
                if (from != kNoState && from <= lastLive_) {
                    chance += group.rate[place] * distribution_[from];
                }
            }
            // A state left far behind keeps a chance that could change no figure; dropping it
            // narrows the band, and keeps the numbers clear of the slow subnormal range.
            if (chance < kNegligible) {
                chance = 0.0;
            } else {
                firstLive = std::min(firstLive, place);
                lastLive = place;
                if (place != 0) {
                    incomplete += chance;
                }
            }
            distribution_[place] = chance;
        }
        firstLive_ = firstLive;
        lastLive_ = lastLive;
        return std::min(incomplete, 1.0);
    }

    double smallestChance() const { return groups_.front().chance; }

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

CompletionOdds packCompletionOdds(const RecordTally& tally, std::size_t pack) {
    std::vector<std::vector<int>> missing(packs::kSlotsPerPack);
    for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
        for (const Card& card : tally.vocabulary().slotCards(pack, slot)) {
            if (!tally.ownsName(card.nameId)) {
                missing[slot].push_back(card.chances);
            }
        }
    }
    return completionOdds(missing);
}

}  // namespace karunemo::tally

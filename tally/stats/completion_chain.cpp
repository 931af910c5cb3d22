#include "tally/stats/completion_chain.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "packs/draw_odds.h"

namespace karunemo::tally {
namespace {

// A chance dropped at this size, in each of a few thousand states at each of a few thousand
// steps, and owed at most a few hundred more packs each, moves the expected count by less than
// 1e-10.
constexpr double kNegligible = 1e-20;

}  // namespace

// The states are laid out by how many are missing in all, fewest first, the complete state at 0:
// a draw only ever moves chance to a state of fewer missing, which lies before, and the chance
// gathers on a narrowing band of those counts, which is all a step looks at.
SlotChain::SlotChain(const std::vector<int>& missing) {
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

double SlotChain::step() {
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

void SlotChain::addChanceByMissing(std::span<double> byMissing) const {
    for (std::size_t place = firstLive_; place <= lastLive_; ++place) {
        byMissing[missingInAll_[place]] += distribution_[place];
    }
}

PackChain::PackChain(std::span<const std::vector<int>> missingChances) {
    for (const std::vector<int>& missing : missingChances) {
        if (!missing.empty()) {
            chains_.emplace_back(missing);
            smallestChance_ = std::min(smallestChance_, chains_.back().smallestChance());
            missingAtStart_ += chains_.back().missingAtStart();
        }
    }
}

double PackChain::step() {
    // One minus the product of each slot's chance of being complete, taken through logarithms so
    // that it keeps its digits when it is small.
    double logComplete = 0;
    for (SlotChain& chain : chains_) {
        logComplete += std::log1p(-chain.step());
    }
    return -std::expm1(logComplete);
}

void PackChain::chanceByMissing(std::vector<double>& byMissing) const {
    byMissing.assign(missingAtStart_ + 1, 0.0);
    byMissing[0] = 1.0;
    std::size_t reach = 0;  // the most missing that byMissing gives any chance to yet
    std::vector<double> slot;
    std::vector<double> sum;
    for (const SlotChain& chain : chains_) {
        slot.assign(chain.missingAtStart() + 1, 0.0);
        chain.addChanceByMissing(slot);
        // Only the counts that hold a chance are combined: after a few packs, a narrow band.
        std::size_t first = 0;
        while (first + 1 < slot.size() && slot[first] == 0.0) {
            ++first;
        }
        std::size_t last = slot.size() - 1;
        while (last > first && slot[last] == 0.0) {
            --last;
        }
        std::size_t low = 0;
        while (low < reach && byMissing[low] == 0.0) {
            ++low;
        }
        sum.assign(reach + last + 1, 0.0);
        for (std::size_t before = low; before <= reach; ++before) {
            if (byMissing[before] == 0.0) {
                continue;
            }
            for (std::size_t in = first; in <= last; ++in) {
                sum[before + in] += byMissing[before] * slot[in];
            }
        }
        reach += last;
        std::copy(sum.begin(), sum.end(), byMissing.begin());
    }
}

}  // namespace karunemo::tally

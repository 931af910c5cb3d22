#include "tally/stats/chain_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "tally/stats/record_dating.h"

namespace karunemo::tally {
namespace {

// A slice of the pivot's seconds whose chains take more nodes than this is halved, and a single
// second whose chains do is more than can be followed: 2^19 nodes of 32 bytes, 16 MiB.
constexpr std::size_t kMostNodes = std::size_t{1} << 19;
// The pivot's seconds taken at a time, before any halving.
constexpr std::size_t kSliceLength = 4096;
// Past this many seconds, the search from the drawn values costs about the same for any width.
constexpr double kWidestSearchCost = 268'435'456;

constexpr double kNoChain = std::numeric_limits<double>::infinity();

std::uint64_t saturatingAdd(std::uint64_t left, std::uint64_t right) {
    const std::uint64_t sum = left + right;
    return sum < left ? std::numeric_limits<std::uint64_t>::max() : sum;
}

std::uint64_t saturatingMultiply(std::uint64_t left, std::uint64_t right) {
    if (left != 0 && right > std::numeric_limits<std::uint64_t>::max() / left) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return left * right;
}

// One second that can have drawn a pack, with what the chains from it outward, away from the
// pivot, add up to.
struct Node {
    std::uint32_t second = 0;
    // The neighbour farther out on the lightest chain: its place in the next level.
    std::uint32_t next = 0;
    // The earliest and the latest of the outermost seconds of the chains outward: their last
    // seconds right of the pivot, their first seconds left of it.
    std::uint32_t earliest = 0;
    std::uint32_t latest = 0;
    double weight = kNoChain;
    std::uint64_t chains = 0;

    bool onAChain() const { return chains != 0; }
};

using Level = std::vector<Node>;

// The places of `level` whose seconds lie from `from` to `to`.
std::pair<std::size_t, std::size_t> stretchOf(const Level& level, Second from, Second to) {
    const auto bySecond = [](const Node& node, Second value) { return node.second < value; };
    const auto begin = std::lower_bound(level.begin(), level.end(), from, bySecond);
    const auto end = std::lower_bound(begin, level.end(), to + 1, bySecond);
    return {static_cast<std::size_t>(begin - level.begin()),
            static_cast<std::size_t>(end - level.begin())};
}

// The seconds within `offsets` of a level's seconds, kept to `window`: rising spans, apart.
std::vector<SecondSpan> reachOf(const Level& level, Second fromOffset, Second toOffset,
                                SecondSpan window) {
    std::vector<SecondSpan> reach;
    for (const Node& node : level) {
        const SecondSpan span{std::max(window.first, node.second + fromOffset),
                              std::min(window.last, node.second + toOffset)};
        if (span.first > span.last) {
            continue;
        }
        if (!reach.empty() && span.first <= reach.back().last + 1) {
            reach.back().last = std::max(reach.back().last, span.last);
        } else {
            reach.push_back(span);
        }
    }
    return reach;
}

Level nodesAt(const packs::SeedSearch& search, const std::vector<SecondSpan>& reach) {
    std::vector<packs::SecondInterval> intervals;
    intervals.reserve(reach.size());
    for (const SecondSpan& span : reach) {
        intervals.push_back(
            {static_cast<std::uint32_t>(span.first), static_cast<std::uint32_t>(span.last)});
    }
    packs::SeedSearchOptions options;
    options.threads = 1;
    Level level;
    if (intervals.empty()) {
        return level;
    }
    for (const std::uint32_t second : search.secondsIn(intervals, options)) {
        Node node;
        node.second = second;
        level.push_back(node);
    }
    return level;
}

// Weighs `node` from its neighbours farther out, `farther[begin, end)`, `apart(neighbour)` being
// the gap to each.
template <typename Apart>
void weighFromNeighbours(Node& node, const Level& farther,
                         std::pair<std::size_t, std::size_t> range, const Apart& apart) {
    node.weight = kNoChain;
    node.chains = 0;
    for (std::size_t index = range.first; index < range.second; ++index) {
        const Node& neighbour = farther[index];
        if (!neighbour.onAChain()) {
            continue;
        }
        const double weight = neighbour.weight + gapWeight(apart(neighbour));
        if (weight < node.weight) {
            node.weight = weight;
            node.next = static_cast<std::uint32_t>(index);
        }
        node.earliest =
            node.chains == 0 ? neighbour.earliest : std::min(node.earliest, neighbour.earliest);
        node.latest = node.chains == 0 ? neighbour.latest : std::max(node.latest, neighbour.latest);
        node.chains = saturatingAdd(node.chains, neighbour.chains);
    }
}

// Marks the nodes of `level` that are on a chain and have a marked neighbour nearer the pivot,
// `nearer`, between `fromOffset` and `toOffset` seconds from them.
std::vector<bool> marksFrom(const Level& level, const Level& nearer,
                            const std::vector<bool>& marked, Second fromOffset, Second toOffset) {
    std::vector<std::size_t> markedBefore(nearer.size() + 1);
    for (std::size_t index = 0; index < nearer.size(); ++index) {
        markedBefore[index + 1] = markedBefore[index] + (marked[index] ? 1 : 0);
    }
    std::vector<bool> marks(level.size());
    for (std::size_t index = 0; index < level.size(); ++index) {
        if (!level[index].onAChain()) {
            continue;
        }
        const Second second = level[index].second;
        const auto [begin, end] = stretchOf(nearer, second + fromOffset, second + toOffset);
        marks[index] = markedBefore[end] > markedBefore[begin];
    }
    return marks;
}

}  // namespace

double gapWeight(Second gap) {
    return std::log(static_cast<double>(std::max<Second>(gap, 1)));
}

// The chains of a slice of pivot seconds: the levels to the right of the pivot, from the pivot's
// own, and those to the left, again from the pivot's. The left side holds only the pivot seconds
// that have a chain to the right.
struct ChainSearch::Levels {
    std::vector<Level> right;
    std::vector<Level> left;

    // The pivot seconds on a chain both ways: their places on the right and on the left.
    std::vector<std::pair<std::size_t, std::size_t>> pivotsOnAChain() const {
        std::vector<std::pair<std::size_t, std::size_t>> both;
        std::size_t onLeft = 0;
        for (std::size_t onRight = 0; onRight < right.front().size(); ++onRight) {
            if (!right.front()[onRight].onAChain()) {
                continue;
            }
            while (onLeft < left.front().size() &&
                   left.front()[onLeft].second < right.front()[onRight].second) {
                ++onLeft;
            }
            if (onLeft < left.front().size() && left.front()[onLeft].onAChain()) {
                both.emplace_back(onRight, onLeft);
            }
        }
        return both;
    }
};

ChainSearch::ChainSearch(std::vector<ChainPack> packs, std::vector<GapLimits> gaps,
                         std::optional<Second> written)
    : packs_(std::move(packs)), gaps_(std::move(gaps)), written_(written) {
    // The rarest pack, the first of the rarest: its seconds are the fewest to start from.
    for (std::size_t pack = 1; pack < packs_.size(); ++pack) {
        if (packs_[pack].share < packs_[pivot_].share) {
            pivot_ = pack;
        }
    }
}

double ChainSearch::endWeight(Second last) const {
    return written_ ? gapWeight(*written_ - last) : 0;
}

double ChainSearch::chanceChains(Second reach) const {
    if (packs_.empty()) {
        return 0;
    }
    double chains = static_cast<double>(reach) * packs_.front().share;
    for (std::size_t link = 0; link < gaps_.size(); ++link) {
        chains *=
            static_cast<double>(gaps_[link].most - gaps_[link].least + 1) * packs_[link + 1].share;
    }
    return chains;
}

double ChainSearch::workOf(SecondSpan window) const {
    if (packs_.empty()) {
        return 0;
    }
    const auto length = static_cast<double>(window.length());
    const double pivots = length * packs_[pivot_].share;
    double work = std::min(length, kWidestSearchCost);
    // Each level checks the seconds within reach of the one before, which grows or shrinks by the
    // chance that a second in reach draws its pack.
    for (const int direction : {1, -1}) {
        double level = pivots;
        for (auto pack = static_cast<std::ptrdiff_t>(pivot_) + direction;
             pack >= 0 && pack < static_cast<std::ptrdiff_t>(packs_.size()); pack += direction) {
            const GapLimits& gap = gaps_[static_cast<std::size_t>(direction > 0 ? pack - 1 : pack)];
            const double reach =
                std::min(length, level * static_cast<double>(gap.most - gap.least + 1));
            work += reach;
            level = reach * packs_[static_cast<std::size_t>(pack)].share;
        }
    }
    return work;
}

std::vector<std::uint32_t> ChainSearch::pivotSeconds(SecondSpan window) const {
    Second before = 0;
    for (std::size_t link = 0; link < pivot_; ++link) {
        before += gaps_[link].least;
    }
    Second after = 0;
    for (std::size_t link = pivot_; link < gaps_.size(); ++link) {
        after += gaps_[link].least;
    }
    const Second first = std::max<Second>(window.first + before, 0);
    const Second last = std::min<Second>(window.last - after, kLastSeed);
    if (first > last) {
        return {};
    }
    return packs_[pivot_].search.seconds(static_cast<std::uint32_t>(first),
                                         static_cast<std::uint32_t>(last));
}

bool ChainSearch::grow(const std::vector<std::uint32_t>& pivots, SecondSpan window,
                       Levels& levels) const {
    const std::size_t rightLevels = packs_.size() - pivot_;
    levels.right.assign(rightLevels, {});
    levels.left.assign(pivot_ + 1, {});
    std::size_t nodes = pivots.size();
    for (const std::uint32_t second : pivots) {
        Node node;
        node.second = second;
        levels.right.front().push_back(node);
    }

    // Outward to the right: each level holds the seconds within reach of the one before that draw
    // its pack.
    std::size_t reached = 1;
    for (; reached < rightLevels && !levels.right[reached - 1].empty(); ++reached) {
        const GapLimits& gap = gaps_[pivot_ + reached - 1];
        levels.right[reached] =
            nodesAt(packs_[pivot_ + reached].search,
                    reachOf(levels.right[reached - 1], gap.least, gap.most, window));
        nodes += levels.right[reached].size();
        if (nodes > kMostNodes) {
            return false;
        }
    }
    // Back to the pivot: what the chains from each second to the run's last pack weigh.
    if (reached == rightLevels && !levels.right.back().empty()) {
        for (Node& node : levels.right.back()) {
            node.weight = endWeight(node.second);
            node.chains = 1;
            node.earliest = node.second;
            node.latest = node.second;
        }
        for (std::size_t level = rightLevels - 1; level-- > 0;) {
            const GapLimits& gap = gaps_[pivot_ + level];
            const Level& farther = levels.right[level + 1];
            for (Node& node : levels.right[level]) {
                weighFromNeighbours(
                    node, farther,
                    stretchOf(farther, node.second + gap.least, node.second + gap.most),
                    [&](const Node& neighbour) { return Second{neighbour.second} - node.second; });
            }
        }
    }

    // Outward to the left, from the pivot seconds that have a chain to the right only.
    for (const Node& pivot : levels.right.front()) {
        if (pivot.onAChain()) {
            Node node;
            node.second = pivot.second;
            levels.left.front().push_back(node);
        }
    }
    reached = 1;
    for (; reached <= pivot_ && !levels.left[reached - 1].empty(); ++reached) {
        const GapLimits& gap = gaps_[pivot_ - reached];
        levels.left[reached] =
            nodesAt(packs_[pivot_ - reached].search,
                    reachOf(levels.left[reached - 1], -gap.most, -gap.least, window));
        nodes += levels.left[reached].size();
        if (nodes > kMostNodes) {
            return false;
        }
    }
    if (reached == pivot_ + 1 && !levels.left.back().empty()) {
        for (Node& node : levels.left.back()) {
            node.weight = 0;
            node.chains = 1;
            node.earliest = node.second;
            node.latest = node.second;
        }
        for (std::size_t level = pivot_; level-- > 0;) {
            const GapLimits& gap = gaps_[pivot_ - level - 1];
            const Level& farther = levels.left[level + 1];
            for (Node& node : levels.left[level]) {
                weighFromNeighbours(
                    node, farther,
                    stretchOf(farther, node.second - gap.most, node.second - gap.least),
                    [&](const Node& neighbour) { return Second{node.second} - neighbour.second; });
            }
        }
    }
    return true;
}

WindowPlacements ChainSearch::placements(SecondSpan window) const {
    WindowPlacements found;
    if (packs_.empty()) {
        return found;
    }
    const std::vector<std::uint32_t> pivots = pivotSeconds(window);
    // What the chains through each pivot second add up to.
    std::vector<ChainPlacement> throughPivots;
    std::size_t slice = kSliceLength;
    for (std::size_t begin = 0; begin < pivots.size();) {
        const std::size_t length = std::min(slice, pivots.size() - begin);
        const std::vector<std::uint32_t> part(
            pivots.begin() + static_cast<std::ptrdiff_t>(begin),
            pivots.begin() + static_cast<std::ptrdiff_t>(begin + length));
        Levels levels;
        if (!grow(part, window, levels)) {
            if (length == 1) {
                found.tooMany = true;
                ++begin;
            } else {
                slice = length / 2;
            }
            continue;
        }
        for (const auto& [onRight, onLeft] : levels.pivotsOnAChain()) {
            const Node& right = levels.right.front()[onRight];
            const Node& left = levels.left.front()[onLeft];
            throughPivots.push_back({left.earliest, right.latest, left.latest, right.earliest,
                                     left.weight + right.weight,
                                     saturatingMultiply(left.chains, right.chains)});
        }
        begin += length;
        slice = std::min(kSliceLength, slice * 2);
    }
    std::ranges::sort(throughPivots, {}, &ChainPlacement::first);
    for (const ChainPlacement& through : throughPivots) {
        if (!found.placements.empty() && through.first <= found.placements.back().last) {
            ChainPlacement& placement = found.placements.back();
            placement.last = std::max(placement.last, through.last);
            placement.latestFirst = std::max(placement.latestFirst, through.latestFirst);
            placement.earliestLast = std::min(placement.earliestLast, through.earliestLast);
            placement.weight = std::min(placement.weight, through.weight);
            placement.chains = saturatingAdd(placement.chains, through.chains);
        } else {
            found.placements.push_back(through);
        }
    }
    return found;
}

std::optional<LightestChain> ChainSearch::lightest(SecondSpan window) const {
    if (packs_.empty()) {
        return std::nullopt;
    }
    Levels levels;
    if (!grow(pivotSeconds(window), window, levels)) {
        return std::nullopt;
    }
    const std::vector<std::pair<std::size_t, std::size_t>> pivots = levels.pivotsOnAChain();
    if (pivots.empty()) {
        return std::nullopt;
    }
    // The lightest, the latest of equals.
    std::pair<std::size_t, std::size_t> best = pivots.front();
    double bestWeight = kNoChain;
    for (const auto& pivot : pivots) {
        const double weight =
            levels.right.front()[pivot.first].weight + levels.left.front()[pivot.second].weight;
        if (weight <= bestWeight) {
            bestWeight = weight;
            best = pivot;
        }
    }
    LightestChain chain;
    chain.weight = bestWeight;
    chain.seconds.resize(packs_.size());
    chain.otherSeconds.resize(packs_.size());
    for (std::size_t level = 0, at = best.first; level < levels.right.size(); ++level) {
        chain.seconds[pivot_ + level] = levels.right[level][at].second;
        at = levels.right[level][at].next;
    }
    for (std::size_t level = 0, at = best.second; level < levels.left.size(); ++level) {
        chain.seconds[pivot_ - level] = levels.left[level][at].second;
        at = levels.left[level][at].next;
    }

    // The seconds on any chain: reached from a pivot second on a chain both ways.
    std::vector<bool> onRight(levels.right.front().size());
    std::vector<bool> onLeft(levels.left.front().size());
    for (const auto& pivot : pivots) {
        onRight[pivot.first] = true;
        onLeft[pivot.second] = true;
    }
    chain.otherSeconds[pivot_] = pivots.size() - 1;
    for (std::size_t level = 1; level < levels.right.size(); ++level) {
        const GapLimits& gap = gaps_[pivot_ + level - 1];
        onRight =
            marksFrom(levels.right[level], levels.right[level - 1], onRight, -gap.most, -gap.least);
        chain.otherSeconds[pivot_ + level] =
            static_cast<std::uint64_t>(std::ranges::count(onRight, true)) - 1;
    }
    for (std::size_t level = 1; level < levels.left.size(); ++level) {
        const GapLimits& gap = gaps_[pivot_ - level];
        onLeft = marksFrom(levels.left[level], levels.left[level - 1], onLeft, gap.least, gap.most);
        chain.otherSeconds[pivot_ - level] =
            static_cast<std::uint64_t>(std::ranges::count(onLeft, true)) - 1;
    }
    return chain;
}

}  // namespace karunemo::tally

#include "tally/stats/record_dating.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

namespace karunemo::tally {
namespace {

// Seconds as signed 64-bit numbers, so that a second plus a gap never wraps.
using Second = std::int64_t;

// A search that finds more seconds than this for one pack of a run follows them no further: such a
// run has too few packs to tell, and memory stays bounded.
constexpr std::size_t kNodesPerPack = std::size_t{1} << 16;
// The first window after the run before in which a run's chains are looked for; each next window
// is twice as wide. Runs follow each other within hours or days, so most are found in the first
// few windows, and only a run that fits nowhere near costs a search of the whole range.
constexpr Second kFirstWindow = 4096;
// Past this width a window takes the rest of the range at once: a search that wide goes by the
// drawn values, whose cost hardly depends on the width, so halves would each cost a whole one.
constexpr Second kWidestWindow = Second{1} << 22;
// How far before the runs before it a run that fits nowhere after them is looked for (48 days):
// two runs swapped, or a run's lines moved, lie near. One farther is said to fit nowhere.
constexpr Second kOutOfOrderReach = Second{1} << 22;
// A run after the first that the forward pass has not found in the windows before this one
// (three days after the run before), and that the backward pass has found nowhere before the runs
// after it, is out of place: it is looked for after those runs only as far as kOutOfOrderReach, and
// where it fits there it does not bound the runs after it. A run left out by --since would
// otherwise cost a search of the rest of the range, or, fitting by chance farther on where the
// generator repeats itself, push the runs after it out of order. Runs follow each other within
// hours or days, so the forward pass seldom has to wait here for the backward one.
constexpr Second kNarrowedWindow = Second{1} << 18;
// Where the seconds within reach of a pack's predecessors add up to more than this, one search
// over their whole span is cheaper than one per predecessor.
constexpr Second kSpanSearchLength = Second{1} << 22;
// At most this many packs in a row are passed over where a run's chain is broken.
constexpr std::size_t kMostPacksPassed = 8;
// The expected number of chains as long as a broken run's best that packs drawn at random would
// give, below which that chain is taken as the packs' own.
constexpr double kChanceChainsAllowed = 0.01;

struct Interval {
    Second first;
    Second last;
};

// One second that can have drawn a pack, with the chains that lead to it from the run's first pack.
struct Node {
    std::uint32_t second = 0;
    // The predecessors in the pack before: a stretch of its nodes, since they are in rising order.
    std::uint32_t predecessorsBegin = 0;
    std::uint32_t predecessorsEnd = 0;
    std::uint32_t lightest = 0;
    // The first second of the lightest chain to here, and the latest first second of any.
    std::uint32_t origin = 0;
    std::uint32_t latestOrigin = 0;
    double weight = 0;
    std::uint64_t chains = 1;
};

std::uint64_t saturatingAdd(std::uint64_t left, std::uint64_t right) {
    const std::uint64_t sum = left + right;
    return sum < left ? std::numeric_limits<std::uint64_t>::max() : sum;
}

double gapWeight(Second gap) {
    // Two packs in one second (two windows at once) weigh as one second apart.
    return std::log(static_cast<double>(std::max<Second>(gap, 1)));
}

// The number of outcomes of one pack's known lines: one in this many packs drawn at random has the
// cards that a given second draws.
double outcomesOf(const PackToDate& pack) {
    double outcomes = 1;
    for (int slot = 0; slot < pack.lines.knownLines; ++slot) {
        outcomes *= pack.pack->slots[static_cast<std::size_t>(slot)].size();
    }
    return outcomes;
}

struct Chains {
    // One level per pack; the levels after a pack that no second reaches stay empty.
    std::vector<std::vector<Node>> levels;
    bool tooMany = false;

    bool complete() const { return !tooMany && !levels.empty() && !levels.back().empty(); }
    const std::vector<Node>& ends() const { return levels.back(); }
};

// The chains of one run: each pack at a second that draws it, each at least minGap and at most
// maxGap seconds after the one before.
class RunSearch {
  public:
    RunSearch(const std::vector<PackToDate>& packs, Second maxGap, Second minGap)
        : maxGap_(maxGap), minGap_(minGap) {
        searches_.reserve(packs.size());
        for (const PackToDate& pack : packs) {
            searches_.emplace_back(*pack.pack, pack.lines);
        }
        // Packs drawn at random give a chain of these packs at a given first second this often.
        chainChance_ = 1;
        for (std::size_t pack = 0; pack < packs.size(); ++pack) {
            chainChance_ *=
                (pack == 0 ? 1.0 : static_cast<double>(maxGap)) / outcomesOf(packs[pack]);
        }
    }

    // Whether a chain found after `reach` seconds of looking says where the run is: packs drawn at
    // random would give one in that reach less than once in a hundred. A run too short for that
    // (one pack, a few of pack 2) fits somewhere by chance, and must not push its neighbours.
    bool standsOut(Second reach) const {
        return static_cast<double>(reach) * chainChance_ < kChanceChainsAllowed;
    }

    std::size_t packs() const { return searches_.size(); }
    const packs::SeedSearch& search(std::size_t pack) const { return searches_[pack]; }

    // The seconds that draw pack `pack` within `intervals` (rising, apart), at most `limit`.
    std::vector<std::uint32_t> hits(std::size_t pack, const std::vector<Interval>& intervals,
                                    std::size_t limit) const {
        std::vector<std::uint32_t> found;
        if (intervals.empty()) {
            return found;
        }
        Second length = 0;
        for (const Interval& interval : intervals) {
            length += interval.last - interval.first + 1;
        }
        const packs::SeedSearch& search = searches_[pack];
        if (length > kSpanSearchLength && intervals.size() > 1) {
            const std::vector<std::uint32_t> all =
                search.seconds(static_cast<std::uint32_t>(intervals.front().first),
                               static_cast<std::uint32_t>(intervals.back().last));
            auto interval = intervals.begin();
            for (const std::uint32_t second : all) {
                while (interval != intervals.end() && interval->last < second) {
                    ++interval;
                }
                if (interval == intervals.end()) {
                    break;
                }
                if (interval->first <= second) {
                    found.push_back(second);
                    if (found.size() >= limit) {
                        break;
                    }
                }
            }
            return found;
        }
        for (const Interval& interval : intervals) {
            packs::SeedSearchOptions options;
            options.limit = limit - found.size();
            const std::vector<std::uint32_t> some =
                search.seconds(static_cast<std::uint32_t>(interval.first),
                               static_cast<std::uint32_t>(interval.last), options);
            found.insert(found.end(), some.begin(), some.end());
            if (found.size() >= limit) {
                break;
            }
        }
        return found;
    }

    // Every chain whose first second lies from firstFrom to firstTo and whose seconds all stay at
    // or below `ceiling`.
    Chains chains(Second firstFrom, Second firstTo, Second ceiling) const {
        firstTo = std::min(firstTo, ceiling);
        if (searches_.empty() || firstFrom > firstTo) {
            Chains none;
            none.levels.resize(searches_.size());
            return none;
        }
        return chainsFrom(hits(0, {{firstFrom, firstTo}}, kNodesPerPack + 1), ceiling);
    }

    // Every chain from the first seconds `firsts` (rising, none above `ceiling`) whose seconds all
    // stay at or below `ceiling`.
    Chains chainsFrom(const std::vector<std::uint32_t>& firsts, Second ceiling) const {
        Chains result;
        result.levels.resize(searches_.size());
        if (firsts.size() > kNodesPerPack) {
            result.tooMany = true;
            return result;
        }
        for (const std::uint32_t second : firsts) {
            Node node;
            node.second = second;
            node.origin = second;
            node.latestOrigin = second;
            result.levels[0].push_back(node);
        }
        std::vector<Interval> reach;
        for (std::size_t pack = 1; pack < searches_.size(); ++pack) {
            const std::vector<Node>& before = result.levels[pack - 1];
            if (before.empty()) {
                break;
            }
            reach.clear();
            for (const Node& node : before) {
                const Interval interval{node.second + minGap_,
                                        std::min<Second>(node.second + maxGap_, ceiling)};
                if (interval.first > interval.last) {
                    continue;
                }
                if (!reach.empty() && interval.first <= reach.back().last + 1) {
                    reach.back().last = std::max(reach.back().last, interval.last);
                } else {
                    reach.push_back(interval);
                }
            }
            const std::vector<std::uint32_t> seconds = hits(pack, reach, kNodesPerPack + 1);
            if (seconds.size() > kNodesPerPack) {
                result.tooMany = true;
                return result;
            }
            std::vector<Node>& level = result.levels[pack];
            for (const std::uint32_t second : seconds) {
                const auto bySecond = [](const Node& node, Second value) {
                    return node.second < value;
                };
                const auto begin =
                    std::lower_bound(before.begin(), before.end(), second - maxGap_, bySecond);
                const auto end =
                    std::lower_bound(begin, before.end(), second - minGap_ + 1, bySecond);
                if (begin == end) {
                    continue;
                }
                Node node;
                node.second = second;
                node.predecessorsBegin = static_cast<std::uint32_t>(begin - before.begin());
                node.predecessorsEnd = static_cast<std::uint32_t>(end - before.begin());
                node.weight = std::numeric_limits<double>::infinity();
                node.chains = 0;
                for (auto predecessor = begin; predecessor != end; ++predecessor) {
                    const double weight =
                        predecessor->weight + gapWeight(second - predecessor->second);
                    if (weight < node.weight) {
                        node.weight = weight;
                        node.lightest = static_cast<std::uint32_t>(predecessor - before.begin());
                        node.origin = predecessor->origin;
                    }
                    node.latestOrigin = std::max(node.latestOrigin, predecessor->latestOrigin);
                    node.chains = saturatingAdd(node.chains, predecessor->chains);
                }
                level.push_back(node);
            }
        }
        return result;
    }

  private:
    std::vector<packs::SeedSearch> searches_;
    Second maxGap_;
    Second minGap_;
    double chainChance_ = 1;
};

// Where a run's chain was found by a pass: the seconds its first pack was looked for in, and the
// bound it sets for the runs on the pass's far side.
struct Found {
    Second firstFrom;
    Second firstTo;
    Second bound;
    // Whether the chain stands out from chance over the seconds looked through to find it: only
    // then does it bound the runs beyond it, unless it is out of place.
    bool standsOut;
    // The chains whose first second lies from firstFrom to firstTo, for the last pass to take up
    // rather than look for again; none where there were too many to follow.
    std::optional<Chains> chains;
    bool outOfPlace = false;

    bool boundsBeyond() const { return standsOut && !outOfPlace; }
};

// The chains of `chains` whose seconds all stay at or below `ceiling`. A chain's seconds rise, so
// what goes is the tail of each level, and the stretches of predecessors stay as they are.
Chains truncated(const Chains& chains, Second ceiling) {
    Chains kept = chains;
    for (std::vector<Node>& level : kept.levels) {
        level.erase(
            std::upper_bound(level.begin(), level.end(), ceiling,
                             [](Second value, const Node& node) { return value < node.second; }),
            level.end());
    }
    return kept;
}

std::vector<std::uint32_t> firstSecondsOf(const Chains& chains, Second from, Second to) {
    std::vector<std::uint32_t> seconds;
    for (const Node& node : chains.levels.front()) {
        if (node.second >= from && node.second <= to) {
            seconds.push_back(node.second);
        }
    }
    return seconds;
}

// The earliest last second of a chain that starts at `from` or later, looked for in windows that
// grow from `from` up to `ceiling`.
// From the window of kNarrowedWindow seconds on, `outOfPlaceCeiling` tells whether the run is out
// of place, and then how far it is looked for.
std::optional<Found> earliestEnd(const RunSearch& run, Second from, Second ceiling,
                                 const std::function<std::optional<Second>()>& outOfPlaceCeiling) {
    const auto packs = static_cast<Second>(run.packs());
    bool outOfPlace = false;
    const auto found = [&](Second firstFrom, Second firstTo, Second bound, bool standsOut,
                           std::optional<Chains> chains) {
        return Found{firstFrom, firstTo, bound, standsOut, std::move(chains), outOfPlace};
    };
    for (Second width = kFirstWindow, start = from; start <= ceiling; start += width, width *= 2) {
        if (width == kNarrowedWindow) {
            if (const std::optional<Second> narrowed = outOfPlaceCeiling()) {
                outOfPlace = true;
                ceiling = std::min(ceiling, *narrowed);
                if (start > ceiling) {
                    break;
                }
            }
        }
        const Second windowEnd =
            width > kWidestWindow ? ceiling : std::min(ceiling, start + width - 1);
        const Chains chains = run.chains(start, windowEnd, ceiling);
        if (chains.tooMany) {
            return found(start, windowEnd, start + packs - 1, false, std::nullopt);
        }
        if (!chains.complete()) {
            continue;
        }
        const Second end = chains.ends().front().second;
        const bool standsOut = run.standsOut(chains.ends().front().origin - from + 1);
        if (end <= windowEnd) {
            return found(start, windowEnd, end, standsOut, chains);
        }
        // A chain that starts after this window can still end sooner than the one found.
        Chains wider = run.chains(start, end, ceiling);
        if (wider.tooMany) {
            return found(start, end, start + packs - 1, false, std::nullopt);
        }
        const Second earliest = wider.ends().front().second;
        return found(start, end, earliest, standsOut, std::move(wider));
    }
    return std::nullopt;
}

// The latest first second of a chain that ends at `ceiling` or sooner, looked for in windows that
// grow back from `ceiling` down to `floor`.
// Before the one window that takes the rest of the range, `narrowedFloor` may raise the floor.
// From the window of kNarrowedWindow seconds on, `outOfPlaceFloor` tells whether the run is out of
// place, and then how far it is looked for.
std::optional<Found> latestStart(const RunSearch& run, Second floor, Second ceiling,
                                 const std::function<std::optional<Second>()>& outOfPlaceFloor,
                                 const std::function<Second(Second)>& narrowedFloor) {
    const auto packs = static_cast<Second>(run.packs());
    bool outOfPlace = false;
    const auto found = [&](Second firstFrom, Second firstTo, Second bound, bool standsOut,
                           std::optional<Chains> chains) {
        return Found{firstFrom, firstTo, bound, standsOut, std::move(chains), outOfPlace};
    };
    for (Second width = kFirstWindow, end = ceiling; end >= floor; end -= width, width *= 2) {
        if (width == kNarrowedWindow) {
            if (const std::optional<Second> narrowed = outOfPlaceFloor()) {
                outOfPlace = true;
                floor = std::max(floor, *narrowed);
                if (end < floor) {
                    break;
                }
            }
        }
        if (width > kWidestWindow) {
            floor = narrowedFloor(floor);
            if (end < floor) {
                break;
            }
        }
        const Second windowStart = width > kWidestWindow ? floor : std::max(floor, end - width + 1);
        const Chains chains = run.chains(windowStart, end, ceiling);
        if (chains.tooMany) {
            return found(windowStart, end, end - packs + 1, false, std::nullopt);
        }
        if (!chains.complete()) {
            continue;
        }
        Second latest = 0;
        for (const Node& node : chains.ends()) {
            latest = std::max<Second>(latest, node.latestOrigin);
        }
        return found(windowStart, ceiling, latest, run.standsOut(ceiling - latest + 1), chains);
    }
    return std::nullopt;
}

// The chains of a run from `first` to `last`, taken up from what the passes found where they can
// be: the forward pass looked through every first second from `first` to its window's end, the
// backward one from its window's start to `last`; only the seconds between them, if any, are
// looked through again.
Chains chainsBetween(const RunSearch& run, const Found& forward, const Found& backward,
                     Second first, Second last) {
    if (!forward.chains || !backward.chains) {
        return run.chains(first, last, last);
    }
    std::vector<std::uint32_t> firsts = firstSecondsOf(*forward.chains, first, last);
    const std::size_t fromForward = firsts.size();
    if (forward.firstTo + 1 < backward.firstFrom) {
        const std::vector<std::uint32_t> between =
            run.hits(0, {{forward.firstTo + 1, backward.firstFrom - 1}}, kNodesPerPack + 1);
        firsts.insert(firsts.end(), between.begin(), between.end());
    }
    const std::size_t beforeBackward = firsts.size();
    const std::vector<std::uint32_t> fromBackward =
        firstSecondsOf(*backward.chains, std::max(first, forward.firstTo + 1), last);
    firsts.insert(firsts.end(), fromBackward.begin(), fromBackward.end());
    if (firsts.size() == fromForward) {
        return truncated(*forward.chains, last);
    }
    if (fromForward == 0 && beforeBackward == 0 && backward.firstTo == last) {
        return truncated(*backward.chains, last);
    }
    return run.chainsFrom(firsts, last);
}

// The placements of a run's chains: chains whose spans overlap count as one.
std::vector<ChainCandidate> placementsOf(const Chains& chains) {
    std::vector<const Node*> ends;
    for (const Node& node : chains.ends()) {
        ends.push_back(&node);
    }
    std::sort(ends.begin(), ends.end(),
              [](const Node* left, const Node* right) { return left->origin < right->origin; });
    std::vector<ChainCandidate> placements;
    for (const Node* end : ends) {
        if (!placements.empty() && end->origin <= placements.back().last) {
            ChainCandidate& placement = placements.back();
            placement.last = std::max(placement.last, end->second);
            placement.weight = std::min(placement.weight, end->weight);
            placement.chains = saturatingAdd(placement.chains, end->chains);
        } else {
            placements.push_back({end->origin, end->second, end->weight, end->chains});
        }
    }
    // Of placements that weigh the same (the run's gaps again, at an offset where the generator
    // repeats itself) the latest first: nearest the end of the range, which is the record's last
    // write unless --until says otherwise.
    std::stable_sort(placements.begin(), placements.end(),
                     [](const ChainCandidate& left, const ChainCandidate& right) {
                         return left.weight < right.weight ||
                                (left.weight == right.weight && left.first > right.first);
                     });
    return placements;
}

// The packs of the lightest chain of `placement`, each with how many other seconds the placement's
// other chains give it.
std::vector<DatedPack> packsOfPlacement(const Chains& chains, const ChainCandidate& placement,
                                        const std::vector<PackToDate>& packs) {
    const std::vector<Node>& ends = chains.ends();
    const auto inPlacement = [&](const Node& node) {
        return node.origin >= placement.first && node.origin <= placement.last;
    };
    std::size_t lightest = ends.size();
    for (std::size_t index = 0; index < ends.size(); ++index) {
        if (inPlacement(ends[index]) &&
            (lightest == ends.size() || ends[index].weight < ends[lightest].weight)) {
            lightest = index;
        }
    }
    std::vector<DatedPack> dated(packs.size());
    // The nodes of each level on a chain of the placement: stretches, since each node's
    // predecessors are one.
    std::vector<bool> marked(ends.size());
    for (std::size_t index = 0; index < ends.size(); ++index) {
        marked[index] = inPlacement(ends[index]);
    }
    std::size_t node = lightest;
    for (std::size_t pack = packs.size(); pack-- > 0;) {
        const std::vector<Node>& level = chains.levels[pack];
        dated[pack].firstLine = packs[pack].firstLine;
        dated[pack].pack = packs[pack].pack;
        dated[pack].second = level[node].second;
        dated[pack].otherSeconds =
            static_cast<std::uint64_t>(std::count(marked.begin(), marked.end(), true)) - 1;
        if (pack == 0) {
            break;
        }
        std::vector<bool> before(chains.levels[pack - 1].size());
        for (std::size_t index = 0; index < level.size(); ++index) {
            if (marked[index]) {
                std::fill(before.begin() + level[index].predecessorsBegin,
                          before.begin() + level[index].predecessorsEnd, true);
            }
        }
        marked = std::move(before);
        node = level[node].lightest;
    }
    for (std::size_t pack = 1; pack < dated.size(); ++pack) {
        dated[pack].sameSecondAsBefore = dated[pack].second == dated[pack - 1].second;
    }
    return dated;
}

// The packs of a run that is not dated: where they stand, without seconds.
std::vector<DatedPack> undatedPacks(const std::vector<PackToDate>& packs) {
    std::vector<DatedPack> dated(packs.size());
    for (std::size_t pack = 0; pack < packs.size(); ++pack) {
        dated[pack].firstLine = packs[pack].firstLine;
        dated[pack].pack = packs[pack].pack;
    }
    return dated;
}

// The run as the chains say: dated, or the placements that fit.
void judgeChains(RunDating& dating, const Chains& chains, const std::vector<PackToDate>& packs) {
    std::vector<ChainCandidate> placements = placementsOf(chains);
    dating.candidateCount = placements.size();
    const bool chosen =
        placements.size() == 1 || placements[1].weight - placements[0].weight >= kChosenChainMargin;
    dating.verdict = chosen ? RunVerdict::Dated : RunVerdict::Undetermined;
    if (chosen) {
        dating.packs = packsOfPlacement(chains, placements.front(), packs);
    } else {
        dating.packs = undatedPacks(packs);
    }
    if (placements.size() > kCandidatesKept) {
        placements.resize(kCandidatesKept);
    }
    dating.candidates = std::move(placements);
}

// For a run that no chain of all its packs explains: the chain that explains the most packs in
// [first, last], passing over the others, and of those the lightest.
std::vector<DatedPack> partialChain(const RunSearch& run, const std::vector<PackToDate>& packs,
                                    Second first, Second last, Second maxGap) {
    struct Step {
        std::uint32_t second;
        std::uint32_t explained = 1;
        double weight = 0;
        // The step before on the chain: its pack and its place there; none for the chain's first.
        std::size_t previousPack = 0;
        std::size_t previousIndex = 0;
        bool hasPrevious = false;
    };
    std::vector<std::vector<Step>> steps(packs.size());
    for (std::size_t pack = 0; pack < packs.size(); ++pack) {
        const std::vector<std::uint32_t> seconds = run.hits(pack, {{first, last}}, kNodesPerPack);
        for (const std::uint32_t second : seconds) {
            Step step;
            step.second = second;
            const std::size_t earliest = pack > kMostPacksPassed ? pack - kMostPacksPassed - 1 : 0;
            for (std::size_t before = earliest; before < pack; ++before) {
                const auto apart = static_cast<Second>(pack - before);
                const auto bySecond = [](const Step& other, Second value) {
                    return other.second < value;
                };
                auto candidate = std::lower_bound(steps[before].begin(), steps[before].end(),
                                                  second - apart * maxGap, bySecond);
                for (; candidate != steps[before].end() && candidate->second <= second - apart;
                     ++candidate) {
                    const std::uint32_t explained = candidate->explained + 1;
                    const double weight = candidate->weight + gapWeight(second - candidate->second);
                    if (explained > step.explained ||
                        (explained == step.explained && step.hasPrevious && weight < step.weight)) {
                        step.explained = explained;
                        step.weight = weight;
                        step.previousPack = before;
                        step.previousIndex =
                            static_cast<std::size_t>(candidate - steps[before].begin());
                        step.hasPrevious = true;
                    }
                }
            }
            steps[pack].push_back(step);
        }
    }
    std::vector<DatedPack> dated(packs.size());
    for (std::size_t pack = 0; pack < packs.size(); ++pack) {
        dated[pack].firstLine = packs[pack].firstLine;
        dated[pack].pack = packs[pack].pack;
    }
    const Step* best = nullptr;
    std::size_t bestPack = 0;
    for (std::size_t pack = 0; pack < steps.size(); ++pack) {
        for (const Step& step : steps[pack]) {
            if (best == nullptr || step.explained > best->explained ||
                (step.explained == best->explained && step.weight < best->weight)) {
                best = &step;
                bestPack = pack;
            }
        }
    }
    for (const Step* step = best; step != nullptr;) {
        dated[bestPack].second = step->second;
        if (!step->hasPrevious) {
            break;
        }
        bestPack = step->previousPack;
        step = &steps[bestPack][step->previousIndex];
    }
    // A few packs of a broken run, or one alone, can fit by chance: the chain stands only where
    // packs drawn at random would give one as long in the same reach less than once in a hundred.
    double chanceChains = static_cast<double>(last - first + 1);
    bool firstExplained = true;
    for (std::size_t pack = 0; pack < packs.size(); ++pack) {
        if (dated[pack].second) {
            chanceChains *=
                (firstExplained ? 1.0 : static_cast<double>(maxGap)) / outcomesOf(packs[pack]);
            firstExplained = false;
        }
    }
    if (firstExplained || chanceChains >= kChanceChainsAllowed) {
        for (DatedPack& pack : dated) {
            pack.second.reset();
        }
    }
    return dated;
}

// What the forward and the backward pass have told each other of each run. The backward pass
// waits for the forward pass's word on a run; the forward pass waits for the backward pass's word
// too, but only until the backward pass itself waits on a run not before it, which the forward
// pass would never reach. What a pass is told is thus the same on any number of threads, and the
// two never wait for each other at once.
class PassMeeting {
  public:
    // With `oneAtATime`, only one pass runs at a time, the other's turn coming when it waits.
    PassMeeting(std::size_t runs, bool oneAtATime)
        : forward_(runs, Word::Pending), backward_(runs, Word::Pending), oneAtATime_(oneAtATime) {}

    // A pass's turn, held while it runs.
    class Turn {
      public:
        explicit Turn(PassMeeting& meeting) : meeting_(meeting) { meeting_.takeTurn(); }
        ~Turn() { meeting_.giveTurn(); }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

      private:
        PassMeeting& meeting_;
    };

    void forwardDone(std::size_t run, bool foundNothing) { tell(forward_, run, foundNothing); }
    void backwardDone(std::size_t run, bool foundNothing) { tell(backward_, run, foundNothing); }

    // Whether the forward pass found nothing of `run`, waiting for its word.
    bool forwardFoundNothing(std::size_t run) {
        std::unique_lock lock(mutex_);
        backwardWaitsOn_ = run;
        changed_.notify_all();
        waitFor(lock, [&] { return forward_[run] != Word::Pending; });
        backwardWaitsOn_.reset();
        return forward_[run] == Word::FoundNothing;
    }

    // Whether the backward pass found nothing of `run`, waiting for its word unless it waits on
    // the forward pass first: then that is taken as no word.
    bool backwardFoundNothing(std::size_t run) {
        std::unique_lock lock(mutex_);
        waitFor(lock, [&] {
            return backward_[run] != Word::Pending ||
                   (backwardWaitsOn_ && *backwardWaitsOn_ >= run);
        });
        return backward_[run] == Word::FoundNothing;
    }

  private:
    enum class Word { Pending, Found, FoundNothing };

    void tell(std::vector<Word>& words, std::size_t run, bool foundNothing) {
        const std::lock_guard lock(mutex_);
        words[run] = foundNothing ? Word::FoundNothing : Word::Found;
        changed_.notify_all();
    }

    void waitFor(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready) {
        if (ready()) {
            return;
        }
        if (oneAtATime_) {
            turnTaken_ = false;
            changed_.notify_all();
        }
        changed_.wait(lock, ready);
        if (oneAtATime_) {
            changed_.wait(lock, [&] { return !turnTaken_; });
            turnTaken_ = true;
        }
    }

    void takeTurn() {
        std::unique_lock lock(mutex_);
        if (oneAtATime_) {
            changed_.wait(lock, [&] { return !turnTaken_; });
            turnTaken_ = true;
        }
    }

    void giveTurn() {
        const std::lock_guard lock(mutex_);
        turnTaken_ = false;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Word> forward_;
    std::vector<Word> backward_;
    std::optional<std::size_t> backwardWaitsOn_;
    const bool oneAtATime_;
    bool turnTaken_ = false;
};

// Runs `work` on `threads` threads at once, each told its number.
void onThreads(unsigned threads, const std::function<void(unsigned)>& work) {
    std::vector<std::thread> running;
    for (unsigned thread = 1; thread < threads; ++thread) {
        running.emplace_back(work, thread);
    }
    work(0);
    for (std::thread& thread : running) {
        thread.join();
    }
}

}  // namespace

RecordDating::RecordDating(const DatingRange& range) : range_(range) {}

void RecordDating::startRun(std::uint64_t number, std::uint64_t startLine) {
    runs_.push_back({number, startLine, {}});
}

void RecordDating::addPack(const PackToDate& pack) {
    if (runs_.empty()) {
        startRun(0, 0);
    }
    runs_.back().packs.push_back(pack);
}

std::vector<RunDating> RecordDating::date(unsigned threads,
                                          const std::function<void(double)>& progress) const {
    if (threads == 0) {
        threads = std::max(1U, std::thread::hardware_concurrency());
    }
    const std::size_t count = runs_.size();
    const Second lowest = range_.first;
    const Second highest = range_.last;
    const Second maxGap = std::max<std::uint32_t>(range_.maxGap, 1);
    std::atomic<std::size_t> done{0};
    const double totalWork = 3.0 * static_cast<double>(std::max<std::size_t>(count, 1));

    // Forward, the earliest each run can end given the runs before; backward, the latest each can
    // start given the runs after. Each tells the other what it found of each run, so that a run
    // found by neither near its neighbours is not looked for through the whole range (a run left
    // out by --since or --until, one after the record's last write).
    std::vector<std::optional<Found>> forward(count);
    std::vector<std::optional<Found>> backward(count);
    std::vector<Second> forwardFrom(count);
    std::vector<Second> backwardUntil(count);
    // The ceilings of the runs found out of place by the forward pass, whose search is left to the
    // last pass: where such a run fits bounds no other, so it can be looked for on any thread.
    std::vector<std::optional<Second>> outOfPlaceCeilings(count);
    PassMeeting meeting(count, threads < 2);
    std::vector<std::optional<Second>> outOfPlaceFloors(count);
    // The first run and the last are looked for through the whole range: no run before the one
    // or after the other can have put it out of place.
    std::size_t firstWithPacks = 0;
    while (firstWithPacks < count && runs_[firstWithPacks].packs.empty()) {
        ++firstWithPacks;
    }
    std::size_t lastWithPacks = count;
    while (lastWithPacks > 0 && runs_[lastWithPacks - 1].packs.empty()) {
        --lastWithPacks;
    }
    const auto narrowedFloorOf = [&](std::size_t run) {
        return [&, run](Second floor) {
            return meeting.forwardFoundNothing(run)
                       ? std::max(floor, forwardFrom[run] - 1 - kOutOfOrderReach)
                       : floor;
        };
    };
    const auto forwardPass = [&] {
        const PassMeeting::Turn turn(meeting);
        Second from = lowest;
        for (std::size_t run = 0; run < count; ++run, ++done) {
            forwardFrom[run] = from;
            if (!runs_[run].packs.empty()) {
                const auto outOfPlaceCeiling = [&]() -> std::optional<Second> {
                    if (run > firstWithPacks && meeting.backwardFoundNothing(run)) {
                        outOfPlaceCeilings[run] = backwardUntil[run] + 1 + kOutOfOrderReach;
                        // Below any window: the search stops here, to be taken up later.
                        return from - 1;
                    }
                    return std::nullopt;
                };
                forward[run] = earliestEnd(RunSearch(runs_[run].packs, maxGap, 1), from, highest,
                                           outOfPlaceCeiling);
                if (forward[run] && forward[run]->boundsBeyond()) {
                    from = forward[run]->bound + 1;
                }
            }
            meeting.forwardDone(run, !forward[run].has_value());
        }
    };
    const auto backwardPass = [&] {
        const PassMeeting::Turn turn(meeting);
        Second until = highest;
        for (std::size_t run = count; run-- > 0; ++done) {
            backwardUntil[run] = until;
            if (!runs_[run].packs.empty()) {
                const auto outOfPlaceFloor = [&]() -> std::optional<Second> {
                    if (run + 1 < lastWithPacks && meeting.forwardFoundNothing(run)) {
                        outOfPlaceFloors[run] = forwardFrom[run] - 1 - kOutOfOrderReach;
                        // Above any window: the search stops here, to be taken up later.
                        return until + 1;
                    }
                    return std::nullopt;
                };
                backward[run] = latestStart(RunSearch(runs_[run].packs, maxGap, 1), lowest, until,
                                            outOfPlaceFloor, narrowedFloorOf(run));
                if (backward[run] && backward[run]->boundsBeyond()) {
                    until = backward[run]->bound - 1;
                }
            }
            meeting.backwardDone(run, !backward[run].has_value());
        }
    };

    std::vector<RunDating> datings(count);
    const auto judge = [&](std::size_t run, Second after, Second before) {
        const std::vector<PackToDate>& packs = runs_[run].packs;
        RunDating& dating = datings[run];
        dating.run = runs_[run].number;
        dating.startLine = runs_[run].startLine;
        if (packs.empty()) {
            return;
        }
        const RunSearch search(packs, maxGap, 1);
        const Second first = after + 1;
        const Second last = before - 1;
        if (forward[run] && backward[run] && first <= last) {
            const Chains chains = chainsBetween(search, *forward[run], *backward[run], first, last);
            if (chains.tooMany) {
                dating.verdict = RunVerdict::Undetermined;
                dating.packs = undatedPacks(packs);
                dating.countIsLowerBound = packs.size() > 1;
                dating.candidateCount =
                    packs.size() > 1 ? kNodesPerPack
                                     : search.search(0).count(static_cast<std::uint32_t>(first),
                                                              static_cast<std::uint32_t>(last));
                return;
            }
            if (chains.complete()) {
                judgeChains(dating, chains, packs);
                return;
            }
        }
        const auto outOfOrder = [](const std::optional<Found>& found) {
            return found && found->standsOut;
        };
        if (outOfOrder(forward[run]) || outOfOrder(backward[run])) {
            // A chain fits that chance would hardly give, only not between its neighbours: show
            // where it fits.
            const Found& found = outOfOrder(forward[run]) ? *forward[run] : *backward[run];
            const Chains chains = search.chains(found.firstFrom, found.firstTo, highest);
            if (chains.complete()) {
                judgeChains(dating, chains, packs);
                // Shown at the lightest placement where it fits, even one that would not win.
                if (dating.verdict != RunVerdict::Dated) {
                    dating.packs = packsOfPlacement(chains, dating.candidates.front(), packs);
                }
                dating.verdict = RunVerdict::OutOfOrder;
                return;
            }
        }
        const Second from = first <= last ? first : lowest;
        const Second to = first <= last ? last : highest;
        const RunSearch together(packs, maxGap, 0);
        const Chains shared = together.chains(from, to, to);
        if (shared.complete()) {
            judgeChains(dating, shared, packs);
            dating.overlapped = true;
            return;
        }
        dating.verdict = RunVerdict::Broken;
        dating.packs = partialChain(search, packs, from, to, maxGap);
    };
    const auto judgePass = [&](unsigned threadCount) {
        // The neighbours' bounds, from the passes: the last run before that a pass found, and the
        // first after.
        std::vector<Second> after(count);
        std::vector<Second> before(count);
        Second bound = lowest - 1;
        for (std::size_t run = 0; run < count; ++run) {
            after[run] = bound;
            if (forward[run] && forward[run]->boundsBeyond()) {
                bound = forward[run]->bound;
            }
        }
        bound = highest + 1;
        for (std::size_t run = count; run-- > 0;) {
            before[run] = bound;
            if (backward[run] && backward[run]->boundsBeyond()) {
                bound = backward[run]->bound;
            }
        }
        std::atomic<std::size_t> next{0};
        onThreads(threadCount, [&](unsigned) {
            for (std::size_t run = next++; run < count; run = next++) {
                if (const std::optional<Second> ceiling = outOfPlaceCeilings[run]) {
                    forward[run] = earliestEnd(RunSearch(runs_[run].packs, maxGap, 1),
                                               forwardFrom[run], highest, [&] { return ceiling; });
                }
                if (const std::optional<Second> floor = outOfPlaceFloors[run]) {
                    backward[run] = latestStart(
                        RunSearch(runs_[run].packs, maxGap, 1), lowest, backwardUntil[run],
                        [&] { return floor; }, narrowedFloorOf(run));
                }
            }
        });
        next = 0;
        onThreads(threadCount, [&](unsigned) {
            for (std::size_t run = next++; run < count; run = next++) {
                judge(run, after[run], before[run]);
                ++done;
            }
        });
    };

    const auto work = [&] {
        // On one thread too, since each pass can wait for the other; then they take turns.
        std::thread backwardThread(backwardPass);
        forwardPass();
        backwardThread.join();
        judgePass(threads);
    };
    if (progress) {
        std::atomic<bool> finished{false};
        std::thread worker([&] {
            work();
            finished = true;
        });
        while (!finished) {
            progress(static_cast<double>(done.load()) / totalWork);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        worker.join();
        progress(1.0);
    } else {
        work();
    }

    // How strong each check is: each pack's reach runs from the pack before (or the run before) to
    // the pack after (or the run after), and no farther than the gap limit from a pack of its run.
    Second previousRunLast = lowest - 1;
    for (std::size_t run = 0; run < count; ++run) {
        RunDating& dating = datings[run];
        Second nextRunFirst = highest + 1;
        for (std::size_t later = run + 1; later < count; ++later) {
            if (!datings[later].packs.empty() && datings[later].packs.front().second) {
                nextRunFirst = *datings[later].packs.front().second;
                break;
            }
        }
        std::optional<Second> lastSeen;
        for (std::size_t pack = 0; pack < dating.packs.size(); ++pack) {
            if (!dating.packs[pack].second) {
                continue;
            }
            Second reachFirst = lastSeen ? *lastSeen + 1 : previousRunLast + 1;
            Second reachLast = nextRunFirst - 1;
            if (lastSeen) {
                reachLast = std::min(reachLast, *lastSeen + maxGap);
            }
            for (std::size_t after = pack + 1; after < dating.packs.size(); ++after) {
                if (dating.packs[after].second) {
                    reachLast = std::min<Second>(reachLast, *dating.packs[after].second - 1);
                    reachFirst = std::max(reachFirst, *dating.packs[after].second - maxGap);
                    break;
                }
            }
            const double reach =
                static_cast<double>(std::max<Second>(reachLast - reachFirst + 1, 1));
            dating.strength = std::max(dating.strength,
                                       std::min(1.0, reach / outcomesOf(runs_[run].packs[pack])));
            lastSeen = *dating.packs[pack].second;
        }
        if (lastSeen && dating.verdict != RunVerdict::OutOfOrder) {
            previousRunLast = *lastSeen;
        }
    }
    return datings;
}

}  // namespace karunemo::tally

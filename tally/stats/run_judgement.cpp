#include "tally/stats/run_judgement.h"

#include <algorithm>
#include <limits>

#include "tally/stats/record_dating.h"

namespace karunemo::tally {
namespace {

// The first window looked through for a chain; each next is twice as wide. Runs follow each other
// within hours or days, so most are found in the first few.
constexpr Second kFirstWindow = 4096;
// Past this width a window takes the rest at once: a search that wide goes by the drawn values,
// whose cost hardly depends on the width, so halves would each cost a whole one.
constexpr Second kWidestWindow = Second{1} << 22;
// A window that costs no more checks than this is searched whole at once.
constexpr double kWholeWindowWork = 67'108'864;
// The first window of a judgement searched only in part, back from the window's end.
constexpr Second kFirstJudgedWindow = Second{1} << 16;
// A judgement searched in part stops past this many checks once it has found a placement: what is
// left is counted as more placements perhaps, not searched. A search of the whole range for a run
// with a pack 3 or 4 costs a quarter of it.
constexpr double kJudgedInPartWork = 1'073'741'824;
// At most this many packs in a row are passed over where a run's chain is broken.
constexpr std::size_t kMostPacksPassed = 8;
// A pack that more seconds than this draw in a window is passed over where a chain is broken:
// it says nothing there.
constexpr std::size_t kMostSecondsOfAPassedPack = std::size_t{1} << 16;
// How far a gap limit is tried, for a run that a longer pause than the limit breaks: four days.
constexpr Second kLongestGapTried = 4 * 86'400;
// And at what cost at the most.
constexpr double kGapTrialWork = 268'435'456;

// The first window worth looking through for `chains` chains of a run that chance fits often,
// and no less than `least`: a run of one pack 3 fits a second in 59,049, and windows doubling from
// a few thousand seconds would each be looked through again for it.
Second firstWidth(const ChainSearch& search, Second least, double chains) {
    const double perSecond = search.chanceChains(1);
    if (perSecond <= 0) {
        return least;
    }
    return std::max(least, static_cast<Second>(std::min(chains / perSecond, 1e12)));
}

// The next window of a growing search: twice as wide, or the rest when that is wide already.
Second nextWidth(Second width) {
    return width >= kWidestWindow ? std::numeric_limits<Second>::max() / 4 : width * 2;
}

// Lightest first; of equals, the latest first, nearest the record's last write.
void sortLightestFirst(std::vector<ChainPlacement>& placements) {
    std::ranges::stable_sort(placements,
                             [](const ChainPlacement& left, const ChainPlacement& right) {
                                 return left.weight < right.weight ||
                                        (left.weight == right.weight && left.first > right.first);
                             });
}

bool secondWinsByMargin(const std::vector<ChainPlacement>& lightestFirst) {
    return lightestFirst.size() == 1 ||
           lightestFirst[1].weight - lightestFirst[0].weight >= kChosenChainMargin;
}

// The least weight of a chain of the run whose first second is before `first`: its gaps and the
// gap after its last pack to the record's last write add up to at least the distance from there,
// and the logarithms weigh least when all but one gap are a second. Without a last write a chain
// can weigh nothing.
double leastWeightBefore(const RunChains& run, Second first) {
    if (!run.written) {
        return -std::numeric_limits<double>::infinity();
    }
    const Second distance = *run.written - first + 1;
    const auto gaps = static_cast<Second>(run.packs.size()) - 1;
    return gapWeight(gaps == 0 ? distance : (distance - 1) / gaps);
}

WindowJudgement judged(const ChainSearch& search, std::vector<ChainPlacement> placements,
                       bool countIsLowerBound, bool tooMany, SecondSpan window) {
    WindowJudgement judgement;
    if (placements.empty()) {
        judgement.outcome = tooMany ? WindowOutcome::TooMany : WindowOutcome::NoChain;
        return judgement;
    }
    Second earliest = placements.front().first;
    Second latest = placements.front().last;
    judgement.reach = placements.front();
    for (const ChainPlacement& placement : placements) {
        earliest = std::min(earliest, placement.first);
        latest = std::max(latest, placement.last);
        judgement.reach.latestFirst = std::max(judgement.reach.latestFirst, placement.latestFirst);
        judgement.reach.earliestLast =
            std::min(judgement.reach.earliestLast, placement.earliestLast);
    }
    judgement.reach.first = earliest;
    judgement.reach.last = latest;
    sortLightestFirst(placements);
    judgement.count = placements.size();
    judgement.countIsLowerBound = countIsLowerBound || tooMany;
    if (!judgement.countIsLowerBound && secondWinsByMargin(placements)) {
        judgement.chain = search.lightest({placements.front().first, placements.front().last});
    }
    if (judgement.chain) {
        judgement.outcome = WindowOutcome::Dated;
        judgement.span = {judgement.chain->seconds.front(), judgement.chain->seconds.back()};
    } else {
        judgement.outcome = WindowOutcome::Explained;
        // Where the window was not searched whole, the run may lie anywhere before what was.
        judgement.span = {judgement.countIsLowerBound ? window.first : earliest, latest};
    }
    if (placements.size() > kCandidatesKept) {
        placements.resize(kCandidatesKept);
    }
    judgement.candidates = std::move(placements);
    return judgement;
}

double widthOfLink(const RunChains& run, std::size_t packsApart) {
    const auto apart = static_cast<Second>(packsApart);
    return static_cast<double>(apart * run.maxGap - apart * run.leastGap + 1);
}

// The longest chain passing over packs within `window`, by the seconds each pack has there.
std::vector<std::optional<Second>> longestChainIn(const RunChains& run, SecondSpan window,
                                                  double& chanceChains) {
    struct Step {
        Second second;
        std::uint32_t explained = 1;
        double weight = 0;
        std::size_t previousPack = 0;
        std::size_t previousIndex = 0;
        bool hasPrevious = false;
    };
    const std::size_t packCount = run.packs.size();
    std::vector<std::vector<Step>> steps(packCount);
    packs::SeedSearchOptions options;
    options.limit = kMostSecondsOfAPassedPack;
    for (std::size_t pack = 0; pack < packCount; ++pack) {
        const std::vector<std::uint32_t> seconds =
            run.packs[pack].search.seconds(static_cast<std::uint32_t>(window.first),
                                           static_cast<std::uint32_t>(window.last), options);
        if (seconds.size() >= kMostSecondsOfAPassedPack) {
            continue;
        }
        for (const std::uint32_t second : seconds) {
            Step step{second};
            const std::size_t earliest = pack > kMostPacksPassed ? pack - kMostPacksPassed - 1 : 0;
            for (std::size_t before = earliest; before < pack; ++before) {
                const auto apart = static_cast<Second>(pack - before);
                const auto bySecond = [](const Step& other, Second value) {
                    return other.second < value;
                };
                auto candidate = std::lower_bound(steps[before].begin(), steps[before].end(),
                                                  second - apart * run.maxGap, bySecond);
                for (; candidate != steps[before].end() &&
                       candidate->second <= second - apart * run.leastGap;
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
    std::vector<std::optional<Second>> seconds(packCount);
    const Step* best = nullptr;
    std::size_t bestPack = 0;
    for (std::size_t pack = 0; pack < packCount; ++pack) {
        for (const Step& step : steps[pack]) {
            // Of equals, the one that leaves out the later packs: a pack copied after itself is
            // the copy.
            if (best == nullptr || step.explained > best->explained ||
                (step.explained == best->explained && step.weight < best->weight)) {
                best = &step;
                bestPack = pack;
            }
        }
    }
    for (const Step* step = best; step != nullptr;) {
        seconds[bestPack] = step->second;
        if (!step->hasPrevious) {
            break;
        }
        bestPack = step->previousPack;
        step = &steps[bestPack][step->previousIndex];
    }
    // How often packs drawn at random would give a chain as long in the same reach.
    chanceChains = static_cast<double>(window.length());
    std::optional<std::size_t> previous;
    for (std::size_t pack = 0; pack < packCount; ++pack) {
        if (seconds[pack]) {
            chanceChains *=
                (previous ? widthOfLink(run, pack - *previous) : 1.0) * run.packs[pack].share;
            previous = pack;
        }
    }
    if (!previous) {
        chanceChains = std::numeric_limits<double>::infinity();
    }
    return seconds;
}

}  // namespace

ChainSearch RunChains::search() const {
    const std::vector<GapLimits> gaps(packs.empty() ? 0 : packs.size() - 1,
                                      GapLimits{leastGap, maxGap});
    return ChainSearch(packs, gaps, written);
}

// A run that would stand out in the first window is looked for from there; one that would not,
// from where chance gives it one.
Second firstWidthToFind(const ChainSearch& search) {
    return search.chanceChains(kFirstWindow) < kChanceChainsAllowed
               ? kFirstWindow
               : std::min(firstWidth(search, kFirstWindow, 1), kWidestWindow);
}

std::optional<FoundChain> latestChain(const RunChains& run, SecondSpan window) {
    const ChainSearch search = run.search();
    for (Second width = firstWidthToFind(search); window.length() > 0; width = nextWidth(width)) {
        const Second first = width >= window.length() ? window.first : window.last - width + 1;
        const WindowPlacements found = search.placements({first, window.last});
        if (!found.placements.empty()) {
            return FoundChain{
                *std::ranges::max_element(found.placements, {}, &ChainPlacement::latestFirst),
                search.chanceChains(window.last - first + 1) < kChanceChainsAllowed};
        }
        if (first == window.first) {
            break;
        }
    }
    return std::nullopt;
}

std::optional<FoundChain> earliestChain(const RunChains& run, SecondSpan window) {
    const ChainSearch search = run.search();
    for (Second width = firstWidthToFind(search); window.length() > 0; width = nextWidth(width)) {
        const Second last = width >= window.length() ? window.last : window.first + width - 1;
        const WindowPlacements found = search.placements({window.first, last});
        if (!found.placements.empty()) {
            return FoundChain{
                *std::ranges::min_element(found.placements, {}, &ChainPlacement::earliestLast),
                search.chanceChains(last - window.first + 1) < kChanceChainsAllowed};
        }
        if (last == window.last) {
            break;
        }
    }
    return std::nullopt;
}

bool searchedInPart(const RunChains& run, SecondSpan window) {
    return run.search().workOf(window) > kWholeWindowWork;
}

WindowJudgement judgementOf(const RunChains& run, std::vector<ChainPlacement> placements,
                            bool countIsLowerBound, SecondSpan window) {
    return judged(run.search(), std::move(placements), countIsLowerBound, false, window);
}

WindowJudgement judgeInWindow(const RunChains& run, SecondSpan window) {
    const ChainSearch search = run.search();
    if (window.length() == 0 || run.packs.empty()) {
        return {};
    }
    if (search.workOf(window) <= kWholeWindowWork) {
        WindowPlacements found = search.placements(window);
        return judged(search, std::move(found.placements), false, found.tooMany, window);
    }
    // Back from the window's end, until what is left could not change the verdict, or would cost
    // too much to search.
    double work = 0;
    WindowPlacements found;
    const auto enough = static_cast<double>(kCandidatesKept + 1);
    for (Second width = std::min(firstWidth(search, kFirstJudgedWindow, enough), kWidestWindow);;
         width = nextWidth(width)) {
        const Second first = width >= window.length() ? window.first : window.last - width + 1;
        const double more = search.workOf({first, window.last});
        if (!found.placements.empty() && work + more > kJudgedInPartWork) {
            return judged(search, std::move(found.placements), true, found.tooMany, window);
        }
        work += more;
        found = search.placements({first, window.last});
        if (first == window.first) {
            return judged(search, std::move(found.placements), false, found.tooMany, window);
        }
        if (found.placements.empty()) {
            continue;
        }
        std::vector<ChainPlacement> lightestFirst = found.placements;
        sortLightestFirst(lightestFirst);
        const bool wins = secondWinsByMargin(lightestFirst);
        // Every chain not weighed is heavier than the lightest by the margin: the run is dated.
        if (wins &&
            lightestFirst.front().weight + kChosenChainMargin <= leastWeightBefore(run, first)) {
            return judged(search, std::move(found.placements), false, found.tooMany,
                          {first, window.last});
        }
        // Enough placements that none wins: more would only be counted.
        if (!wins && found.placements.size() > kCandidatesKept) {
            return judged(search, std::move(found.placements), true, found.tooMany, window);
        }
    }
}

std::vector<std::optional<Second>> longestChainThatStandsOut(const RunChains& run,
                                                             SecondSpan window) {
    for (Second width = kFirstJudgedWindow; window.length() > 0; width = nextWidth(width)) {
        const Second first = width >= window.length() ? window.first : window.last - width + 1;
        double chanceChains = 0;
        std::vector<std::optional<Second>> seconds =
            longestChainIn(run, {first, window.last}, chanceChains);
        if (chanceChains < kChanceChainsAllowed) {
            return seconds;
        }
        if (first == window.first) {
            break;
        }
    }
    return std::vector<std::optional<Second>>(run.packs.size());
}

std::optional<Second> gapLimitThatFits(const RunChains& run,
                                       const std::vector<std::optional<Second>>& kept,
                                       SecondSpan window, SecondSpan range) {
    std::optional<SecondSpan> around;
    for (const std::optional<Second>& second : kept) {
        if (second) {
            around = around ? SecondSpan{around->first, *second} : SecondSpan{*second, *second};
        }
    }
    if (!around) {
        around = window;
    }
    const auto packCount = static_cast<Second>(run.packs.size());
    for (Second limit = run.maxGap * 2; limit <= kLongestGapTried; limit *= 2) {
        RunChains wider = run;
        wider.maxGap = limit;
        const ChainSearch search = wider.search();
        const SecondSpan near{
            std::max(range.first, around->first - limit * packCount),
            std::min({range.last, around->last + limit * packCount, Second{kLastSeed}})};
        if (search.workOf(near) > kGapTrialWork) {
            break;
        }
        const std::optional<LightestChain> chain = search.lightest(near);
        if (!chain) {
            continue;
        }
        // Packs drawn at random in place of those left out would fit so this often: each had the
        // run's own reach where both its gaps are within the run's limit, its longer gap's else.
        const std::vector<Second>& seconds = chain->seconds;
        Second longest = 0;
        double chance = 1;
        for (std::size_t pack = 0; pack < seconds.size(); ++pack) {
            const Second before = pack > 0 ? seconds[pack] - seconds[pack - 1] : 0;
            const Second after = pack + 1 < seconds.size() ? seconds[pack + 1] - seconds[pack] : 0;
            longest = std::max(longest, pack > 0 ? before : 0);
            if (!kept[pack]) {
                const Second reach = std::max({before, after, run.maxGap});
                chance *= static_cast<double>(reach) * run.packs[pack].share;
            }
        }
        if (chance < kChanceChainsAllowed) {
            return longest;
        }
    }
    return std::nullopt;
}

}  // namespace karunemo::tally

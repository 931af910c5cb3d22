#include "tally/stats/dating_passes.h"

#include <algorithm>

#include "platform/work_threads.h"

namespace karunemo::tally {
namespace {

// Of the runs with a place, the longest sequence whose places rise in the record's order: each
// can end before the next starts. Patience sorting: `tails[k]` is the run that ends the sequence
// of k + 1 runs with the earliest last second.
std::vector<bool> longestRisingSequence(const std::vector<std::optional<RunPlace>>& places) {
    std::vector<std::size_t> tails;
    std::vector<std::optional<std::size_t>> previous(places.size());
    for (std::size_t run = 0; run < places.size(); ++run) {
        if (!places[run]) {
            continue;
        }
        const std::uint32_t first = places[run]->latestFirst;
        const auto after = std::partition_point(tails.begin(), tails.end(), [&](std::size_t tail) {
            return places[tail]->earliestLast < first;
        });
        if (after != tails.begin()) {
            previous[run] = *(after - 1);
        }
        if (after == tails.end()) {
            tails.push_back(run);
        } else if (places[run]->earliestLast < places[*after]->earliestLast) {
            *after = run;
        }
    }
    std::vector<bool> kept(places.size());
    std::optional<std::size_t> run;
    if (!tails.empty()) {
        run = tails.back();
    }
    for (; run; run = previous[*run]) {
        kept[*run] = true;
    }
    return kept;
}

}  // namespace

RunPlaces placeRuns(std::size_t runs, const std::function<RunChains(std::size_t)>& chainsOf,
                    SecondSpan likely, SecondSpan range, unsigned threads,
                    std::atomic<std::size_t>& done) {
    RunPlaces places;
    places.anchors.resize(runs);
    places.elsewhere.resize(runs);
    places.fitsNowhere.resize(runs);

    // Back from the last write: each run before the runs after it that stand out.
    std::vector<std::optional<RunPlace>> standingOut(runs);
    std::vector<Second> untilOf(runs);
    Second until = likely.last;
    for (std::size_t run = runs; run-- > 0; ++done) {
        untilOf[run] = until;
        const std::optional<FoundChain> found = latestChain(chainsOf(run), {range.first, until});
        if (!found) {
            continue;
        }
        if (found->standsOut) {
            standingOut[run] = RunPlace::of(found->placement);
            until = found->placement.latestFirst - 1;
        } else {
            places.elsewhere[run] = RunPlace::of(found->placement);
        }
    }

    // A run found nowhere before the runs after it: after them, up to the last write, and past it
    // up to the present moment.
    std::vector<std::size_t> unplaced;
    for (std::size_t run = 0; run < runs; ++run) {
        if (!standingOut[run] && !places.elsewhere[run]) {
            unplaced.push_back(run);
        }
    }
    std::atomic<std::size_t> next{0};
    platform::onThreads(platform::workerThreads(threads), [&](unsigned) {
        for (std::size_t index = next++; index < unplaced.size(); index = next++) {
            const std::size_t run = unplaced[index];
            const RunChains chains = chainsOf(run);
            std::optional<FoundChain> found =
                earliestChain(chains, {untilOf[run] + 1, likely.last});
            // Past the record's last write, only a chain that chance would hardly give there.
            if (!found) {
                found = earliestChain(chains, {likely.last + 1, range.last});
                if (found && !found->standsOut) {
                    found.reset();
                }
            }
            if (!found) {
                places.fitsNowhere[run] = true;
            } else if (found->standsOut) {
                standingOut[run] = RunPlace::of(found->placement);
            } else {
                places.elsewhere[run] = RunPlace::of(found->placement);
            }
        }
    });

    const std::vector<bool> inOrder = longestRisingSequence(standingOut);
    for (std::size_t run = 0; run < runs; ++run) {
        if (inOrder[run]) {
            places.anchors[run] = standingOut[run];
        } else if (standingOut[run]) {
            places.elsewhere[run] = standingOut[run];
        }
    }
    return places;
}

}  // namespace karunemo::tally

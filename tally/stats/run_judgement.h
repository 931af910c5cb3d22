// How one run's chains are looked for and judged within the seconds its neighbours leave it:
// the chain found first looking back from the end of a window or on from its start, the run dated
// or explained by every placement there, and for a run that no chain explains, the longest chain
// of its packs that stands out from chance and the gap limit with which the rest would fit.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tally/stats/chain_search.h"

namespace karunemo::tally {

// A run's packs as their chains are looked for.
struct RunChains {
    std::vector<ChainPack> packs;
    // Packs of one window are at least a second apart; of two windows at once, maybe none.
    Second leastGap = 1;
    Second maxGap = 1;
    // The record's last write, for the run that holds the record's last pack.
    std::optional<Second> written;

    ChainSearch search() const;
};

// A run found by looking through growing windows: the placement of its chains found first, and
// whether packs drawn at random would hardly give one in the seconds looked through to find it.
struct FoundChain {
    ChainPlacement placement;
    bool standsOut = false;
};

// The placement with the latest first second in `window`, looked for back from its end.
std::optional<FoundChain> latestChain(const RunChains& run, SecondSpan window);
// The placement with the earliest last second in `window`, looked for on from its start.
std::optional<FoundChain> earliestChain(const RunChains& run, SecondSpan window);

enum class WindowOutcome { NoChain, Dated, Explained, TooMany };

struct WindowJudgement {
    WindowOutcome outcome = WindowOutcome::NoChain;
    // Lightest first, the latest first among equals; at most the few shown, and how many in all
    // (at least that many when the window was not searched whole).
    std::vector<ChainPlacement> candidates;
    std::uint64_t count = 0;
    bool countIsLowerBound = false;
    // For a dated run: its chain.
    std::optional<LightestChain> chain;
    // Where the run lies, as far as the window tells.
    SecondSpan span;
    // How far its placements reach, all of them: what it bounds the runs around it by, since a run
    // dated by its weight alone can still lie at any of the others.
    ChainPlacement reach;
};

// Every placement of the run in `window` weighed, or, where that would cost too much, enough of
// them from the window's end back to tell.
WindowJudgement judgeInWindow(const RunChains& run, SecondSpan window);

// Whether judgeInWindow would search `window` only in part, back from its end.
bool searchedInPart(const RunChains& run, SecondSpan window);

// The run as `placements` found in `window` say, all there are or only some.
WindowJudgement judgementOf(const RunChains& run, std::vector<ChainPlacement> placements,
                            bool countIsLowerBound, SecondSpan window);

// The packs of the longest chain in `window` that passes over some packs and that packs drawn at
// random would hardly give: each with its second, the packs passed over with none. All none when
// no such chain stands out.
std::vector<std::optional<Second>> longestChainThatStandsOut(const RunChains& run,
                                                             SecondSpan window);

// For a run whose longest chain that stands out is `kept` (the packs left out have no second):
// the least gap limit above the run's own, up to a few days, with which a chain of all its packs
// fits near the kept ones (in `window`, where none was kept), where the packs left out would
// hardly fit so by chance.
std::optional<Second> gapLimitThatFits(const RunChains& run,
                                       const std::vector<std::optional<Second>>& kept,
                                       SecondSpan window, SecondSpan range);

}  // namespace karunemo::tally

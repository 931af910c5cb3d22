// The chains of one run's packs inside a window of seconds: each pack at a second that draws it,
// and each two packs next to each other within the gaps their link allows. The search starts at
// the pack whose cards are rarest, grows the chains both ways from its seconds and keeps only the
// seconds that still reach a neighbour on each side; a wide window goes in slices of that pack's
// seconds, so that memory stays bounded whatever the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "packs/seed_search.h"

namespace karunemo::tally {

// Seconds as signed 64-bit numbers, so that a second plus a gap never wraps.
using Second = std::int64_t;

struct SecondSpan {
    Second first = 0;
    Second last = -1;

    Second length() const { return last >= first ? last - first + 1 : 0; }
};

// The gaps, in seconds, that a link between two packs of a chain allows, both included.
struct GapLimits {
    Second least = 1;
    Second most = 1;
};

// The weight of one gap: its natural logarithm, a gap of 0 s (two windows at once) weighing as
// one of a second.
double gapWeight(Second gap);

// A way of placing a run in time: the chains whose spans overlap count as one, since they agree on
// when the run was. `first` and `last` are the earliest first and the latest last second of those
// chains, `latestFirst` and `earliestLast` how far the run can reach in from there, which is what
// bounds the runs before and after it; `weight` is the lightest chain's.
struct ChainPlacement {
    Second first = 0;
    Second last = 0;
    Second latestFirst = 0;
    Second earliestLast = 0;
    double weight = 0;
    std::uint64_t chains = 0;
};

struct WindowPlacements {
    // In rising order of their first seconds.
    std::vector<ChainPlacement> placements;
    // One second of the rarest pack starts more chains than memory allows: the placements found
    // are not all there are.
    bool tooMany = false;
};

// The lightest chain of a window, and for each pack how many other seconds the window's other
// chains give it.
struct LightestChain {
    std::vector<Second> seconds;
    std::vector<std::uint64_t> otherSeconds;
    double weight = 0;
};

// One pack of a chain: the seconds that draw it, and the chance that a second at random does.
struct ChainPack {
    packs::SeedSearch search;
    double share = 1;
};

class ChainSearch {
  public:
    // `gaps[k]` is the link from pack k to pack k + 1. With `written`, the gap from the last pack
    // to that second (the record's last write) weighs as one more gap of the chain.
    ChainSearch(std::vector<ChainPack> packs, std::vector<GapLimits> gaps,
                std::optional<Second> written = std::nullopt);

    // Every placement of the chains whose seconds all lie in `window`.
    WindowPlacements placements(SecondSpan window) const;

    // The lightest chain whose seconds all lie in `window`, if any.
    std::optional<LightestChain> lightest(SecondSpan window) const;

    // How many chains packs drawn at random would give with their first pack in a reach of this
    // many seconds: the chain's chance of standing out.
    double chanceChains(Second reach) const;

    // About how many second-by-second checks searching `window` whole costs.
    double workOf(SecondSpan window) const;

    // The weight a chain gets from its last pack's second alone: the gap to the record's last
    // write, or nothing.
    double endWeight(Second last) const;

  private:
    struct Levels;
    struct PivotSummary;

    // The pivot's seconds in `window`, where a chain through them could still fit.
    std::vector<std::uint32_t> pivotSeconds(SecondSpan window) const;
    // Grows the chains from `pivots` in `window`; false when they take more nodes than allowed.
    bool grow(const std::vector<std::uint32_t>& pivots, SecondSpan window, Levels& levels) const;

    std::vector<ChainPack> packs_;
    std::vector<GapLimits> gaps_;
    std::optional<Second> written_;
    std::size_t pivot_ = 0;
};

}  // namespace karunemo::tally

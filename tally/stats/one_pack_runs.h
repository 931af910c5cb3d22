// The latest seconds of many runs of one pack each that share a window, found in one pass back
// from its end: each second's draw is worked out once and looked up among the runs' packs, where
// each run alone would step through the same seconds again. A player who opens one pack each time
// they start karunemo keeps a record of such runs, none of which the others can pin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tally/stats/chain_search.h"
#include "tally/stats/record_dating.h"

namespace karunemo::tally {

// Whether a pack can be looked up so: a card pack with all five lines, each of one name.
bool canShareAPass(const PackToDate& pack);

struct LatestSeconds {
    // Rising.
    std::vector<std::uint32_t> seconds;
    // Every second of the window was looked at: these are all that draw the pack.
    bool all = false;
};

// For each pack, up to `wanted` of the latest seconds in `window` that draw it. The pass stops when
// every pack has them, or after `mostSeconds` seconds; a pack short of them then has all that
// draw it only if the pass reached the window's start.
std::vector<LatestSeconds> latestSecondsOfEach(const std::vector<PackToDate>& packs,
                                               SecondSpan window, std::size_t wanted,
                                               Second mostSeconds);

}  // namespace karunemo::tally

// Where the runs that stand out lie, in the record's order. Each run is looked for back from the
// runs after it, from the record's last write down, as a player opens packs in the order the record
// keeps them; a run found nowhere there is looked for after them. Of every run found standing out,
// the longest sequence that keeps the record's order anchors the rest: the others found standing
// out lie out of order.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "tally/stats/run_judgement.h"

namespace karunemo::tally {

// Where a placement of a run lies, in the few bytes a record of many runs keeps of each: its
// earliest first and latest last second, and how far in from them its chains reach.
struct RunPlace {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::uint32_t latestFirst = 0;
    std::uint32_t earliestLast = 0;

    static RunPlace of(const ChainPlacement& placement) {
        return {static_cast<std::uint32_t>(placement.first),
                static_cast<std::uint32_t>(placement.last),
                static_cast<std::uint32_t>(placement.latestFirst),
                static_cast<std::uint32_t>(placement.earliestLast)};
    }
};

struct RunPlaces {
    // For each run with packs, in the record's order: where it anchors the runs around it.
    std::vector<std::optional<RunPlace>> anchors;
    // Where a chain of all its packs was found out of the order, standing out or not.
    std::vector<std::optional<RunPlace>> elsewhere;
    // No chain of all its packs fits anywhere in range.
    std::vector<bool> fitsNowhere;
};

// `chainsOf(run)` gives the packs of the run-th run with packs. The runs are looked for in
// `range`, and back from the end of `likely` first. `done` counts the runs placed.
RunPlaces placeRuns(std::size_t runs, const std::function<RunChains(std::size_t)>& chainsOf,
                    SecondSpan likely, SecondSpan range, unsigned threads,
                    std::atomic<std::size_t>& done);

}  // namespace karunemo::tally

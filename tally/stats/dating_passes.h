// Where the runs that stand out lie, in the record's order. Each run is looked for back from the
// runs after it, from the record's last write down, as a player opens packs in the order the record
// keeps them; a run found nowhere there is looked for after them. Of every run found standing out,
// the longest sequence that keeps the record's order anchors the rest: the others found standing
// out lie out of order.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "tally/stats/run_judgement.h"

namespace karunemo::tally {

struct RunPlaces {
    // For each run with packs, in the record's order: where it anchors the runs around it.
    std::vector<std::optional<ChainPlacement>> anchors;
    // Where a chain of all its packs was found out of the order, standing out or not.
    std::vector<std::optional<ChainPlacement>> elsewhere;
    // No chain of all its packs fits anywhere in range.
    std::vector<bool> fitsNowhere;
};

// `chainsOf(run)` gives the packs of the run-th run with packs. The runs are looked for in
// `range`, and back from the end of `likely` first. `done` counts the runs placed.
RunPlaces placeRuns(std::size_t runs, const std::function<RunChains(std::size_t)>& chainsOf,
                    SecondSpan likely, SecondSpan range, unsigned threads,
                    std::atomic<std::size_t>& done);

}  // namespace karunemo::tally

// The runs of a record: what one start of karunemo wrote, from a start marker up to the next, and
// which run `--run` names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tally/stats/run_figures.h"

namespace karunemo::tally {

// Which run `--run` names: a number from 1, or counted back from the latest (`last` is -1).
struct RunChoice {
    std::uint64_t number;
    bool fromLatest;
};

// The run number that `choice` names in a record of `runs` runs, or nothing when there is none.
std::optional<std::uint64_t> resolveRunChoice(RunChoice choice, std::uint64_t runs);

}  // namespace karunemo::tally

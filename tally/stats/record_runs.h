// The runs of a record: what one start of karunemo wrote, from a start marker up to the next, and
// which run `--run` names.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "tally/stats/run_figures.h"

namespace karunemo::tally {

// Which run `--run` names: a number from 1, or counted back from the latest (`last` is -1).
struct RunChoice {
    std::uint64_t number;
    bool fromLatest;
};

// Which runs a count takes: every run, the run of one number, or the runs chosen by time. A run
// counted back from the latest is every run until the record's end says which it is.
class RunFilter {
  public:
    RunFilter() = default;
    static RunFilter ofNumber(std::uint64_t run) {
        RunFilter filter;
        filter.number_ = run;
        return filter;
    }
    // `chosen` ascending.
    static RunFilter ofChosen(std::vector<std::uint64_t> chosen) {
        RunFilter filter;
        filter.chosen_ = std::move(chosen);
        return filter;
    }

    bool takes(std::uint64_t run) const {
        if (chosen_) {
            return std::ranges::binary_search(*chosen_, run);
        }
        return !number_ || *number_ == run;
    }
    bool takesEveryRun() const { return !number_ && !chosen_; }

  private:
    std::optional<std::uint64_t> number_;
    std::optional<std::vector<std::uint64_t>> chosen_;
};

// The run number that `choice` names in a record of `runs` runs, or nothing when there is none.
std::optional<std::uint64_t> resolveRunChoice(RunChoice choice, std::uint64_t runs);

}  // namespace karunemo::tally

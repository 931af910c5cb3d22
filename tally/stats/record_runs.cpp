/*
 * Resolves a run choice to a number from 1, or nothing when out of range.
 */
#include "tally/stats/record_runs.h"

namespace karunemo::tally {

std::optional<std::uint64_t> resolveRunChoice(RunChoice choice, std::uint64_t runs) {
    if (choice.number == 0 || choice.number > runs) {
        return std::nullopt;
    }
    // Of 5 runs, 2 from the latest is 5 + 1 - 2 = 4.
    return choice.fromLatest ? runs + 1 - choice.number : choice.number;
}

}  // namespace karunemo::tally

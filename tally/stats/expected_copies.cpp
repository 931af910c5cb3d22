#include "tally/stats/expected_copies.h"

#include "packs/draw_odds.h"

namespace karunemo::tally {

ExpectedCopies expectedCopies(std::uint64_t draws, int chances) {
    // In whole numbers the product is exact for any record below 2^49 lines.
    return {draws * static_cast<std::uint64_t>(chances),
            static_cast<std::uint64_t>(packs::kDrawValueCount),
            static_cast<double>(draws) * chances / packs::kDrawValueCount};
}

}  // namespace karunemo::tally

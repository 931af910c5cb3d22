// What the outputs show of one card's copies: the copies its chance predicts, and the range they
// fall in 99.9 % of the time.
#pragma once

#include <cstdint>

namespace karunemo::tally {

// The slot's draws times the card's chance of a draw. Kept as the exact fraction
// drawsTimesChances / outOf, so that a text can round it in whole numbers, and as a double to draw
// it by.
struct ExpectedCopies {
    std::uint64_t drawsTimesChances = 0;
    std::uint64_t outOf = 1;
    double copies = 0;
};

struct CountRange {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
};

}  // namespace karunemo::tally

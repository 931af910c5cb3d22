// The range a card's copies fall in 99.9 % of the time: binomial, with the slot's draws as the
// trials and the card's chance of a draw.
#pragma once

#include <cstdint>

#include "tally/stats/card_figures.h"

namespace karunemo::tally {

inline constexpr double kCountRangeShare = 0.999;

// The smallest `low` with a chance above 0.0005 of `draws` draws giving `low` copies or fewer, and
// the smallest `high` with a chance of at least 0.9995 of giving `high` or fewer: at most 0.05 %
// lies on either side. `chance` lies in (0, 1].
CountRange countRange(std::uint64_t draws, double chance);

}  // namespace karunemo::tally

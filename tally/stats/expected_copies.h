// The copies a card's chance predicts for its slot's draws: the one place they are worked out,
// for the outputs and for the fairness test alike.
#pragma once

#include <cstdint>

#include "tally/stats/card_figures.h"

namespace karunemo::tally {

// `draws` draws of a card that `chances` of the generator's packs::kDrawValueCount values draw.
ExpectedCopies expectedCopies(std::uint64_t draws, int chances);

}  // namespace karunemo::tally

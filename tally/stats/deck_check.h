// Checks a deck list against the pool of the selection: the copies of each card summed over the
// list's lines, against what the pool holds of it over every pack, as the report counts ownership.
#pragma once

#include <cstddef>

#include "tally/record/deck_list.h"
#include "tally/stats/deck_figures.h"
#include "tally/stats/record_tally.h"

namespace karunemo::tally {

// A name that no pack holds is shown with up to this many of the nearest names.
inline constexpr std::size_t kNearestNamesShown = 3;

// `list` must hold no fault; `names` and `tally` must share their vocabulary.
DeckFigures checkDeck(const DeckList& list, const DeckNames& names, const RecordTally& tally);

}  // namespace karunemo::tally

// The odds of completing a pack: how likely the next pack brings a kind not owned yet, how many
// more packs it takes on average until every kind is owned, and how many give even or better and
// nine-in-ten odds of owning them all.
//
// Exact for the draw rule: each slot draws one of its entries with its chance out of the
// generator's 32768 values, the slots of a pack independently, and each pack's seed taken as
// evenly spread. A kind that stands at several entries of a slot is one kind with their chances
// together, and every kind stands in one slot of the pack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tally/stats/completion_odds_figures.h"
#include "tally/stats/record_tally.h"

namespace karunemo::tally {

// `missingChances[slot]` holds, for each kind of that slot not owned yet, its chances out of
// packs::kDrawValueCount; at least one slot must hold one. A slot whose kinds are owned may be
// left empty. The figures come from the steps of PackChain (completion_chain.h), which the
// completion curve takes too, so the two cannot disagree.
CompletionOdds completionOdds(std::span<const std::vector<int>> missingChances);

// The odds for pack `pack` (its place in the catalogue) of the tally: a kind is missing when the
// selection does not own its name. The pack must not be complete.
CompletionOdds packCompletionOdds(const RecordTally& tally, std::size_t pack);

}  // namespace karunemo::tally

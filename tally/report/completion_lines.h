// The report's lines on the odds of completing a pack that the selection does not complete.
#pragma once

#include <cstddef>
#include <string>

#include "tally/stats/completion_odds.h"
#include "tally/stats/record_tally.h"

namespace karunemo::tally {

// The odds for pack `pack` (its place in the catalogue) of the tally: a kind is owned when the
// selection holds its name from any pack. The pack must not be complete.
CompletionOdds packCompletionOdds(const RecordTally& tally, std::size_t pack);

// The odds' three lines, in code page 932.
void appendCompletionOdds(std::string& out, const CompletionOdds& odds);

}  // namespace karunemo::tally

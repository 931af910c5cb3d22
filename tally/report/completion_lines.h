// The report's lines on the odds of completing a pack that the selection does not complete.
#pragma once

#include <string>

#include "tally/stats/completion_odds_figures.h"

namespace karunemo::tally {

// The odds' three lines, in code page 932.
void appendCompletionOdds(std::string& out, const CompletionOdds& odds);

}  // namespace karunemo::tally

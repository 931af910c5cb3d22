// --deck's output: a deck list checked against the pool, as text under the cover or as CSV.
#pragma once

#include <string>

#include "tally/stats/deck_figures.h"

namespace karunemo::tally {

// In code page 932, to follow the cover: the cards short of the pool, the names that no pack holds
// with their nearest names, the cards that fit, then whether the whole deck fits; a list with no
// card says so in a line of its own. Each part lists its cards in the order of the list.
std::string deckText(const DeckFigures& figures);

// One row for each card (line, name, in the deck, in the pool, verdict), in UTF-8 with its
// byte-order mark and CR LF, as the other CSVs; the pool is left empty for a name no pack holds.
std::string deckCsv(const DeckFigures& figures);

}  // namespace karunemo::tally

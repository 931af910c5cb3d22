// The pool: the cards of the selection as plain "count name" lines, one per kind owned, under each
// pack's title, in slot and entry order; the list that deck tools import.
#pragma once

#include <string>

#include "tally/stats/collection_figures.h"

namespace karunemo::tally {

// In code page 932. A card counts under the pack it came from, as in the counts; a pack of which
// the selection has no card is left out, and the packs are separated by an empty line. A selection
// with no card at all says so in a line of its own.
std::string poolText(const CollectionFigures& figures);

}  // namespace karunemo::tally

// The pictures of --chart and --svg for a tally: for each pack opened at least once, its
// completion curve beside the player's own, and (in the SVG) its cards' copies and fairness.
#pragma once

#include <string>

#include "tally/stats/collection_figures.h"

namespace karunemo::tally {

// The charts of the packs with curves, in code page 932, each line at most `width` columns; one
// line when no pack was opened.
std::string chartText(const CollectionFigures& figures, int width);

// The SVG document, in UTF-8, of the packs with curves; their slots' figures need fairness and
// count ranges. `cover` is what the picture covers, in code page 932, for its title.
std::string svgText(const CollectionFigures& figures, std::string_view cover);

}  // namespace karunemo::tally

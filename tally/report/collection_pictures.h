// The pictures of --chart and --svg for a tally: for each pack opened at least once, its
// completion curve beside the player's own, and (in the SVG) its cards' copies and fairness.
#pragma once

#include <string>

#include "tally/stats/player_curve.h"
#include "tally/stats/record_tally.h"

namespace karunemo::tally {

// The charts in code page 932, each line at most `width` columns; one line when no pack was
// opened.
std::string chartText(const RecordTally& tally, const PlayerCurves& curves, int width);

// The SVG document, in UTF-8.
// `cover` is what the picture covers, in code page 932, for its title.
std::string svgText(const RecordTally& tally, const PlayerCurves& curves, std::string_view cover);

}  // namespace karunemo::tally

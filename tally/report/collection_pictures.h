// The pictures of --chart and --svg for a tally: a header of what they cover, then for each pack
// with curves its completion curve beside the player's own and (in the SVG) its cards' copies and
// fairness, then a line for each pack without.
#pragma once

#include <string>
#include <string_view>

#include "tally/stats/collection_figures.h"
#include "tally/stats/cover_figures.h"

namespace karunemo::tally {

// What the pictures open with: the cover line as every output writes it, in code page 932 and
// without its line end, and the figures it was written from.
struct PictureCover {
    std::string_view line;
    const CoverFigures& figures;
};

// The chart, in code page 932, each line at most `width` columns; the header and one line when no
// pack was opened.
std::string chartText(const CollectionFigures& figures, const PictureCover& cover, int width);

// The SVG document, in UTF-8; the slots' figures of the packs with curves need fairness and count
// ranges.
std::string svgText(const CollectionFigures& figures, const PictureCover& cover);

}  // namespace karunemo::tally

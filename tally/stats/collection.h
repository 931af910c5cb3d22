// The collection's figures worked out from a tally: what the report, the CSV, the pool and the
// pictures show, each figure in one place, so that the outputs only write them out.
#pragma once

#include "tally/stats/collection_figures.h"
#include "tally/stats/player_curve.h"
#include "tally/stats/record_tally.h"

namespace karunemo::tally {

// The figures that take work beyond the counts, each worked out only for the outputs that show
// it.
struct CollectionNeeds {
    bool completionOdds = false;  // the report
    bool fairness = false;        // --counts and the SVG
    bool countRanges = false;     // the SVG
    // The pictures under --all-packs: a pack not opened has its curves too, from nothing.
    bool curvesOfEveryPack = false;
};

// The figures of the tally's selection. With `curves`, the player's curves of what the tally
// counts, every pack opened at least once (or every pack, as the needs say) has its curves too.
CollectionFigures collectionFigures(const RecordTally& tally, const CollectionNeeds& needs = {},
                                    const PlayerCurves* curves = nullptr);

}  // namespace karunemo::tally

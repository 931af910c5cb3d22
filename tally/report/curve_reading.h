// The curves' figures read at a count of packs, as the chart and the SVG draw them.
#pragma once

#include <algorithm>
#include <cstdint>

#include "tally/stats/curve_figures.h"

namespace karunemo::tally {

// The point after `packs` packs; past the last point, the last, which stands for every later count.
inline const CurvePoint& pointAfter(const CompletionCurve& curve, std::uint64_t packs) {
    return curve.points[packs < curve.points.size() ? packs : curve.points.size() - 1];
}

// The kinds the player owned after `packs` packs.
inline int kindsAfter(const PlayerCurve& player, std::uint64_t packs) {
    return static_cast<int>(std::ranges::upper_bound(player.newKindAt, packs) -
                            player.newKindAt.begin());
}

}  // namespace karunemo::tally

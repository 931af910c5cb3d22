// The completion curve of one pack: how many of its kinds a player owns after n packs of it from
// nothing, as the draw rule predicts, with the band that holds the middle 80 % of players; and
// where one player's own count stands in it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tally/record/record_vocabulary.h"
#include "tally/stats/curve_figures.h"
#include "tally/stats/player_curve.h"

namespace karunemo::tally {

// A player's count: so many kinds owned after so many packs.
struct PlayerPoint {
    std::uint64_t packs = 0;
    int kinds = 0;
};

// `chances[slot]` holds the chances of every kind of that slot, out of packs::kDrawValueCount;
// one slot at least holds one. With `player`, the curve reaches the player's packs and says
// where the player's kinds stand.
CompletionCurve completionCurve(std::span<const std::vector<int>> chances,
                                std::optional<PlayerPoint> player = std::nullopt);

// The curve of pack `pack` (its place in the catalogue) from nothing, to the player's packs of it
// and with the player's standing there.
CompletionCurve packCompletionCurve(const RecordVocabulary& vocabulary, std::size_t pack,
                                    const PlayerCurve& player);

// The player's steps against `completion`, which must reach the player's packs and hold the
// player's standing: where the player's kinds fall against the band there, and the percentile.
PackCurves playerAgainstCurve(CompletionCurve completion, PlayerCurve player);

}  // namespace karunemo::tally

// The completion curve of one pack: how many of its kinds a player owns after n packs of it from
// nothing, as the draw rule predicts, with the band that holds the middle 80 % of players; and
// where one player's own count stands in it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tally/record/record_vocabulary.h"
#include "tally/stats/player_curve.h"

namespace karunemo::tally {

struct CurvePoint {
    double expectedKinds = 0;
    // The 10 % and 90 % points: the smallest k with a chance of at least 0.1 (0.9) that the packs
    // own k kinds or fewer.
    int lowKinds = 0;
    int highKinds = 0;
};

// A player's count: so many kinds owned after so many packs.
struct PlayerPoint {
    std::uint64_t packs = 0;
    int kinds = 0;
};

// Where a player's count stands among all players who opened as many packs.
struct Standing {
    double fewerKinds = 0;  // the chance of owning fewer kinds than the player
    double sameKinds = 0;   // the chance of owning as many
};

struct CompletionCurve {
    int kinds = 0;
    // The fewest packs that own every kind with a chance of at least 0.99.
    std::uint64_t packsForNinetyNine = 0;
    // The curve runs from 0 packs to this: packsForNinetyNine, or the player's packs if more.
    std::uint64_t lastPacks = 0;
    // By packs opened, from 0. Once every kind is owned but for a chance that no figure shows,
    // the points stop: the last stands for every later count too.
    std::vector<CurvePoint> points;
    std::optional<Standing> standing;

    const CurvePoint& at(std::uint64_t packs) const {
        return points[packs < points.size() ? packs : points.size() - 1];
    }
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

}  // namespace karunemo::tally

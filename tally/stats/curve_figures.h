// The curves of the pictures as plain data: a pack's completion curve from nothing, the player's
// own steps, and where the player stands against the curve.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace karunemo::tally {

struct CurvePoint {
    double expectedKinds = 0;
    // The 10 % and 90 % points: the smallest k with a chance of at least 0.1 (0.9) that the packs
    // own k kinds or fewer.
    int lowKinds = 0;
    int highKinds = 0;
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
    // The pictures draw the curve from 0 packs to this: twice the player's packs or 10, whichever
    // is more, up to packsForNinetyNine; and never short of the player's packs.
    std::uint64_t lastPacks = 0;
    // By packs opened, from 0, up to lastPacks and packsForNinetyNine at least. Once every kind is
    // owned but for a chance that no figure shows, the points stop: the last stands for every later
    // count too.
    std::vector<CurvePoint> points;
    std::optional<Standing> standing;
};

// A player's own collecting of one pack.
struct PlayerCurve {
    std::uint64_t packs = 0;
    // Ascending: entry i is the pack (counted from 1) that brought the pack's (i + 1)th kind.
    std::vector<std::uint64_t> newKindAt;
};

// The player's percentile against the 10-90 % band: inside from 10 to 90, as shown in whole
// percent.
enum class BandPlace { Below, Inside, Above };

// One pack's curves as --chart and --svg draw them.
struct PackCurves {
    CompletionCurve completion;
    PlayerCurve player;
    BandPlace place = BandPlace::Inside;
    // The share of players who own fewer kinds, counting half of those who own as many, in whole
    // percent from 0 to 100.
    long percentile = 0;
};

}  // namespace karunemo::tally

// A player's own collecting of each pack: the kinds owned after each pack of it, counting only
// what packs of that pack brought, as the pool counts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace karunemo::tally {

struct PlayerCurve {
    std::uint64_t packs = 0;
    // Ascending: entry i is the pack (counted from 1) that brought the pack's (i + 1)th kind.
    std::vector<std::uint64_t> newKindAt;

    int kindsAfter(std::uint64_t packsOpened) const;
    int kinds() const { return static_cast<int>(newKindAt.size()); }
};

// Takes the packs in the order they were opened; its memory grows with the kinds, never with the
// packs.
class PlayerCurves {
  public:
    PlayerCurves(std::size_t packCount, std::size_t nameCount);

    // One pack of `pack`, whose lines name `nameIds`: all five, or those an unfinished pack has.
    void addPack(std::size_t pack, std::span<const std::size_t> nameIds);

    const PlayerCurve& of(std::size_t pack) const { return curves_[pack]; }

  private:
    std::vector<PlayerCurve> curves_;
    // By pack, then by name: whether packs of that pack brought it.
    std::vector<std::vector<bool>> owned_;
};

}  // namespace karunemo::tally

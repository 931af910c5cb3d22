// A player's own curve: kinds owned after each pack, counted apart for each pack.
#include "tally/stats/player_curve.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace karunemo::tally {
namespace {

TEST(PlayerCurves, CountsEachPacksOwnDrawsInOrder) {
    PlayerCurves curves(2, 10);
    // Name 7 stands in both packs: owned from pack 0, it is still new to pack 1.
    curves.addPack(0, std::array<std::size_t, 5>{1, 2, 7, 1, 3});
    curves.addPack(1, std::array<std::size_t, 5>{7, 8, 8, 8, 8});
    curves.addPack(0, std::array<std::size_t, 5>{1, 2, 7, 1, 3});
    // An unfinished pack counts as a pack, with the lines it has.
    curves.addPack(0, std::array<std::size_t, 2>{4, 1});
    const PlayerCurve& first = curves.of(0);
    EXPECT_EQ(first.packs, 3u);
    EXPECT_EQ(first.newKindAt, (std::vector<std::uint64_t>{1, 1, 1, 1, 3}));
    EXPECT_EQ(first.kindsAfter(0), 0);
    EXPECT_EQ(first.kindsAfter(2), 4);
    EXPECT_EQ(first.kindsAfter(3), 5);
    EXPECT_EQ(curves.of(1).kinds(), 2);
    EXPECT_EQ(curves.of(1).packs, 1u);
}

}  // namespace
}  // namespace karunemo::tally

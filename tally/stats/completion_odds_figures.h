// The odds of completing a pack, as the report shows them under a pack it does not complete.
#pragma once

#include <cstdint>

namespace karunemo::tally {

struct CompletionOdds {
    // The chance, from 0 to 1, that one more pack brings at least one kind not owned yet.
    double newKindInNextPack = 0;
    // The expected number of further packs until every kind is owned.
    double expectedPacks = 0;
    // The fewest further packs that own every kind with a chance of at least one half, and of at
    // least nine in ten.
    std::uint64_t packsForEvenOdds = 0;
    std::uint64_t packsForNineInTen = 0;
};

}  // namespace karunemo::tally

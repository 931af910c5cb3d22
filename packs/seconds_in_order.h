// The search second by second: every second of some intervals in rising order, each known slot's
// state stepped on from one second to the next.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "packs/seed_search.h"
#include "packs/slot_check.h"

namespace karunemo::packs {

// How many seconds `interval` holds.
std::uint64_t lengthOf(const SecondInterval& interval);

// Every second of the intervals in order, about `work` of them before the limit ends the search:
// on more threads, in rounds of one block per thread, joined in order. `checks` holds the known
// slots, at least one, the one whose line the fewest values draw first; so it does for the count.
std::vector<std::uint32_t> secondsInOrder(std::span<const SlotCheck> checks,
                                          std::span<const SecondInterval> intervals,
                                          const SeedSearchOptions& options, std::uint64_t work);

// How many of the `length` seconds from `first` on draw the lines, on the threads that the work
// is worth, at most `asked` (0 for one per core).
std::uint64_t countInOrder(std::span<const SlotCheck> checks, std::uint32_t first,
                           std::uint64_t length, unsigned asked);

}  // namespace karunemo::packs

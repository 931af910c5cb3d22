// The draw generator run backwards: which clock seconds draw a given pack's lines.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "packs/pack_spec.h"
#include "packs/slot_check.h"

namespace karunemo::packs {

// The entries, numbered from 1 as drawIndex gives them, that one slot's line can be. A line names
// two entries where a slot lists the same name twice.
class EntrySet {
  public:
    static constexpr int kLargestEntry = 128;

    // Throws std::invalid_argument for an entry outside 1 to kLargestEntry.
    void add(int entry);
    bool contains(int entry) const;

    bool operator==(const EntrySet&) const = default;

  private:
    std::array<std::uint64_t, kLargestEntry / 64> bits_{};
};

// What is known of one pack in a record: for each slot the entries its line can be, and how many
// of its lines there are (fewer than five when the run was ended in the middle of the pack; the
// slots past them can have drawn anything).
struct PackLines {
    std::array<EntrySet, kSlotsPerPack> entries;
    int knownLines = static_cast<int>(kSlotsPerPack);
};

// How a search goes through the range. All give the same seconds; the choice is only speed.
enum class SeedSearchMethod {
    // Whichever of the two below costs less for this range and pack: second by second over a
    // narrow range, from the drawn values over a wide one.
    Fastest,
    // Every second of the range in turn, about a nanosecond each on one core.
    SecondBySecond,
    // From the values that the lines allow back to the seeds that draw them, over all 2^32
    // seconds at once and then kept to the range: a cost that does not depend on the range, a
    // fifth of a second for a whole pack on one core, more for a pack cut short.
    FromDrawnValues,
};

struct SeedSearchOptions {
    // At most this many seconds are returned, the lowest of the range: one known line matches one
    // second in about nine, so a wide search for a short pack needs a limit to stay in memory.
    // A search in order stops at the limit; one from the values goes through all seconds and
    // keeps no more than twice the limit on each thread.
    std::size_t limit = std::numeric_limits<std::size_t>::max();
    // Threads to search with; 0 takes one per core the process may run on. Small searches stay on
    // the calling thread.
    unsigned threads = 0;
    SeedSearchMethod method = SeedSearchMethod::Fastest;
};

// Seconds from `first` to `last`, both included.
struct SecondInterval {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
};

// One pack's lines, ready to be matched against clock seconds. Seeds are the clock's seconds
// modulo 2^32, so a second here is a 32-bit value.
class SeedSearch {
  public:
    // Throws std::invalid_argument when knownLines is outside 0 to 5, or when a known slot has
    // more than EntrySet::kLargestEntry entries.
    SeedSearch(const PackSpec& pack, const PackLines& lines);

    // Whether the pack opened at `second` shows these lines: at most six generator steps, for
    // checking a few seconds without building a search.
    bool draws(std::uint32_t second) const;

    // The seconds from `first` to `last`, both included, that draw these lines, in rising order;
    // none when first > last.
    std::vector<std::uint32_t> seconds(std::uint32_t first, std::uint32_t last,
                                       const SeedSearchOptions& options = {}) const;

    // The seconds of all `intervals` that draw these lines, in rising order: what seconds gives
    // for each interval in turn, joined and kept to the limit, in one search. Each interval must
    // hold a second (first <= last) and start after the one before it ends; throws
    // std::invalid_argument otherwise. Small work, up to a million seconds in all or before the
    // limit, is gone through second by second on the calling thread, with nothing to build and no
    // thread to start.
    std::vector<std::uint32_t> secondsIn(std::span<const SecondInterval> intervals,
                                         const SeedSearchOptions& options = {}) const;

    // How many seconds from `first` to `last` draw these lines, without keeping them; the
    // options' limit does not apply.
    std::uint64_t count(std::uint32_t first, std::uint32_t last,
                        const SeedSearchOptions& options = {}) const;

    // The chance that a second taken at random draws these lines: for each known slot the share
    // of the 32768 values that draw one of the entries its line can be, multiplied; counted
    // exactly when the search is made, so asking costs a few multiplications.
    double matchingShare() const;

  private:
    std::span<const SlotCheck> checks() const;

    std::array<int, kSlotsPerPack> slotSizes_{};
    PackLines lines_;
    // The known slots, the one whose line the fewest values draw first.
    std::array<SlotCheck, kSlotsPerPack> checks_{};
};

}  // namespace karunemo::packs

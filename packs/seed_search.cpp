/*
 * Answers which seconds, or how many, draw a pack's known lines, choosing between two searches by
 * estimated cost. The constructor turns each known line into a SlotCheck and sorts the checks so
 * that the rarest comes first, an order the search in order depends on. secondsIn validates the
 * intervals, answers the trivial cases itself, estimates the work and hands over to one search;
 * seconds is a wrapper around it, and count takes the same decision without a limit. draws stands
 * apart: it runs the generator forward for a single second.
 */
#include "packs/seed_search.h"

#include <algorithm>
#include <stdexcept>

#include "packs/draw_generator.h"
#include "packs/generator_steps.h"
#include "packs/pack_catalogue.h"
#include "packs/seconds_from_values.h"
#include "packs/seconds_in_order.h"

namespace karunemo::packs {

namespace {

// Work of fewer seconds than this is searched second by second on the calling thread: the value
// tables would take longer to build, and threads longer to start.
constexpr std::uint64_t kSmallWork = std::uint64_t{1} << 20;

// The known slot `slot` of `size` entries, whose line can be `entries`.
SlotCheck checkOf(std::size_t slot, int size, const EntrySet& entries) {
    // A state some steps on is a factor times the seed plus an offset, so the check can reach its
    // slot's state from any second directly.
    const Steps steps = Steps::forward(stepsBeforeValue(slot));
    SlotCheck check(slot, static_cast<std::uint32_t>(size), steps.factor, steps.offset);
    for (int entry = 1; entry <= size; ++entry) {
        if (entries.contains(entry)) {
            // Entries count from 1 in an EntrySet but from 0 in a check. Entries above `size` are
            // passed over, and an empty set leaves a check that allows nothing.
            check.allow(static_cast<std::uint32_t>(entry - 1));
        }
    }
    return check;
}

// Which search a query takes: the cheaper of the two methods by their counts of steps.
SeedSearchMethod methodFor(const SeedSearchOptions& options, const SearchFromValues& fromValues,
                           std::uint64_t inOrderWork) {
    if (options.method != SeedSearchMethod::Fastest) {
        return options.method;
    }
    // If the pivot allows 328 values and its neighbour 3641, the value search costs 328 * 3641 * 8
    // = 9553984, so ten million seconds go to it and nine million are searched in order. A tie
    // goes to the search in order.
    return inOrderWork <= fromValues.work() ? SeedSearchMethod::SecondBySecond
                                            : SeedSearchMethod::FromDrawnValues;
}

}  // namespace

// Every entry of every pack the menu opens fits in an EntrySet, and every slot in a check.
static_assert(std::ranges::all_of(PackCatalogue::kPacks, [](const PackSpec* pack) {
    return std::ranges::all_of(
        pack->slots, [](const SlotSpec& slot) { return slot.size() <= EntrySet::kLargestEntry; });
}));
// The constructor tests a slot's size against EntrySet's bound alone; this equality makes that
// test cover SlotCheck too.
static_assert(EntrySet::kLargestEntry == SlotCheck::kLargestSize);

void EntrySet::add(int entry) {
    if (entry < 1 || entry > kLargestEntry) {
        throw std::invalid_argument("entry outside the slots' range");
    }
    const auto bit = static_cast<unsigned>(entry - 1);
    // Entry 65 becomes bit 64, which is bit 0 of the second word. Adding an entry again changes
    // nothing.
    bits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

bool EntrySet::contains(int entry) const {
    // Unlike add, a number out of range is simply not in the set; the test also keeps the index
    // below inside bits_.
    if (entry < 1 || entry > kLargestEntry) {
        return false;
    }
    const auto bit = static_cast<unsigned>(entry - 1);
    return (bits_[bit / 64] >> (bit % 64) & 1) != 0;
}

SeedSearch::SeedSearch(const PackSpec& pack, const PackLines& lines)
    : slotSizes_(packs::slotSizes(pack)), lines_(lines) {
    if (lines.knownLines < 0 || lines.knownLines > static_cast<int>(kSlotsPerPack)) {
        throw std::invalid_argument("a pack has 0 to 5 known lines");
    }
    // Only known slots are checked for size, so a pack with a larger slot past its known lines is
    // still accepted.
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(lines.knownLines); ++slot) {
        if (slotSizes_[slot] > EntrySet::kLargestEntry) {
            throw std::invalid_argument("a known slot has more entries than a search takes");
        }
        checks_[slot] = checkOf(slot, slotSizes_[slot], lines.entries[slot]);
    }
    // After this a check's index is no longer its slot number; ValueTables goes by check.slot
    // instead. Only the known part is sorted, and equal counts keep slot order.
    std::stable_sort(checks_.begin(), checks_.begin() + lines.knownLines,
                     [](const SlotCheck& left, const SlotCheck& right) {
                         return left.allowedValues < right.allowedValues;
                     });
}

std::span<const SlotCheck> SeedSearch::checks() const {
    return {checks_.data(), static_cast<std::size_t>(lines_.knownLines)};
}

bool SeedSearch::draws(std::uint32_t second) const {
    DrawGenerator generator;
    generator.reseed(second);
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(lines_.knownLines); ++slot) {
        // Each drawIndex moves the generator on, so slots must be asked in pack order, which is
        // why this reads lines_ and not the sorted checks. With no known lines every second
        // passes.
        if (!lines_.entries[slot].contains(generator.drawIndex(slotSizes_[slot]))) {
            return false;
        }
    }
    return true;
}

double SeedSearch::matchingShare() const {
    double share = 1;
    for (const SlotCheck& check : checks()) {
        // Slots allowing 3641 and 328 values give about 0.111 * 0.010, or one second in 899. No
        // known lines give 1; a line with no possible entry gives 0.
        share *= static_cast<double>(check.allowedValues) / kValueCount;
    }
    return share;
}

std::vector<std::uint32_t> SeedSearch::seconds(std::uint32_t first, std::uint32_t last,
                                               const SeedSearchOptions& options) const {
    // Must return here, since secondsIn throws for an interval that ends before it starts.
    if (first > last) {
        return {};
    }
    const std::array interval{SecondInterval{first, last}};
    return secondsIn(interval, options);
}

std::vector<std::uint32_t> SeedSearch::secondsIn(std::span<const SecondInterval> intervals,
                                                 const SeedSearchOptions& options) const {
    std::uint64_t length = 0;
    for (std::size_t index = 0; index < intervals.size(); ++index) {
        // 1 to 5 followed by 6 to 9 passes, but 5 to 9 after 1 to 5 throws. This runs before the
        // early returns, so bad intervals throw even when the limit is 0.
        if (intervals[index].first > intervals[index].last ||
            (index > 0 && intervals[index].first <= intervals[index - 1].last)) {
            throw std::invalid_argument("intervals must hold a second each and rise apart");
        }
        length += lengthOf(intervals[index]);
    }
    std::vector<std::uint32_t> found;
    if (intervals.empty() || options.limit == 0) {
        return found;
    }
    if (checks().empty()) {
        found.resize(static_cast<std::size_t>(std::min<std::uint64_t>(length, options.limit)));
        std::size_t index = 0;
        for (const SecondInterval& interval : intervals) {
            // A 64-bit counter, because a 32-bit one would wrap to 0 after a `last` of 2^32 - 1
            // and never exceed it.
            for (std::uint64_t second = interval.first;
                 second <= interval.last && index < found.size(); ++second) {
                found[index++] = static_cast<std::uint32_t>(second);
            }
        }
        return found;
    }
    // A search in order stops at the limit, after about limit / share seconds.
    const double share = matchingShare();
    // At one match in 899, a limit of 1000 is reached after about 899000 seconds, below
    // kSmallWork, so no tables are built. A share of 0 never reaches the limit, so the whole
    // length counts.
    const double secondsToLimit =
        share > 0 ? static_cast<double>(options.limit) / share : static_cast<double>(length);
    // The minimum is taken as doubles, since the default limit over a small share can exceed 64
    // bits, and converting that would be undefined.
    const auto inOrderWork =
        static_cast<std::uint64_t>(std::min(static_cast<double>(length), secondsToLimit));
    if (options.method == SeedSearchMethod::FromDrawnValues ||
        (options.method == SeedSearchMethod::Fastest && inOrderWork > kSmallWork)) {
        // The tables have to exist before the value search can state its cost. They are declared
        // first because fromValues refers to them until it is destroyed.
        const ValueTables tables(checks());
        SearchFromValues fromValues(tables);
        if (methodFor(options, fromValues, inOrderWork) == SeedSearchMethod::FromDrawnValues) {
            return secondsFromValues(fromValues, intervals, options.limit, options.threads);
        }
    }
    return secondsInOrder(checks(), intervals, options, inOrderWork);
}

std::uint64_t SeedSearch::count(std::uint32_t first, std::uint32_t last,
                                const SeedSearchOptions& options) const {
    if (first > last) {
        return 0;
    }
    // Widened before the arithmetic, as the full range holds 2^32 seconds, one more than 32 bits
    // can express.
    const std::uint64_t length = std::uint64_t{last} - first + 1;
    if (checks().empty()) {
        return length;
    }
    const std::array interval{SecondInterval{first, last}};
    // Counting cannot stop early, so the full length is the cost in order, with no estimate from
    // the limit.
    if (options.method == SeedSearchMethod::FromDrawnValues ||
        (options.method == SeedSearchMethod::Fastest && length > kSmallWork)) {
        const ValueTables tables(checks());
        SearchFromValues fromValues(tables);
        if (methodFor(options, fromValues, length) == SeedSearchMethod::FromDrawnValues) {
            return countFromValues(fromValues, interval, options.threads);
        }
    }
    return countInOrder(checks(), first, length, options.threads);
}

}  // namespace karunemo::packs

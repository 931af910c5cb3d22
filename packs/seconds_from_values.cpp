/*
 * Finds the seconds that draw a pack's lines by working back from allowed values instead of trying
 * seconds in turn. The constructor chooses which slots to start from and filter by; run rebuilds
 * generator states from one slot's values, filters their low bits, inverts the survivors to seeds
 * and confirms each with draws. The two free functions call prepare once, before any thread
 * starts, since the threads share one object. They then split run over the threads and pass each
 * seed and its twin through the intervals, one keeping the lowest seconds, the other only
 * counting.
 */
#include "packs/seconds_from_values.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include "packs/search_threads.h"
#include "platform/work_threads.h"

namespace karunemo::packs {

namespace {

// Whether one of the intervals, rising and apart, holds `second`.
bool holds(std::span<const SecondInterval> intervals, std::uint64_t second) {
    // Only the interval before the first one starting after `second` can hold it. With 10 to 20
    // and 30 to 40, second 25 finds the latter, steps back to the former and fails, as 25 > 20.
    const auto after = std::ranges::upper_bound(
        intervals, second, {},
        [](const SecondInterval& interval) { return std::uint64_t{interval.first}; });
    // A second below the first interval gives begin, which has no predecessor, so that test must
    // come first.
    return after != intervals.begin() && second <= std::prev(after)->last;
}

// The seconds of the intervals that a seed below 2^31 stands for: itself and its twin.
template <typename Found>
void foundWithTwin(std::span<const SecondInterval> intervals, std::uint32_t seed,
                   const Found& found) {
    if (holds(intervals, seed)) {
        found(seed);
    }
    // Bit 31 of a state reaches neither a drawn value nor a lower bit, so both seeds draw the same
    // lines, yet the intervals may hold just one of them.
    if (holds(intervals, std::uint64_t{seed} + kTwinDistance)) {
        found(seed + kTwinDistance);
    }
}

// Keeps the `count` lowest of `seconds`, in no order.
void keepLowest(std::vector<std::uint32_t>& seconds, std::size_t count) {
    // `count` must not exceed the size. Partitioning takes linear time on average, cheaper than a
    // sort each time a thread's list fills up.
    std::ranges::nth_element(seconds, seconds.begin() + static_cast<std::ptrdiff_t>(count));
    seconds.resize(count);
}

}  // namespace

// Needs at least one known line, and `tables` must outlive this object, which keeps a reference to
// it.
SearchFromValues::SearchFromValues(const ValueTables& tables) : tables_(tables) {
    const auto known = static_cast<std::size_t>(tables.knownLines);
    // The pair of neighbouring slots that lets the fewest states through.
    std::uint64_t fewest = UINT64_MAX;
    for (std::size_t slot = 0; slot + 1 < known; ++slot) {
        // Counts of 100, 3000, 50 and 4000 give 300000, 150000 and 200000: slots 1 and 2 win, and
        // slot 2 with its 50 becomes the pivot. On a tie the earlier pair stays.
        const std::uint64_t passing =
            std::uint64_t{tables.allowedCount[slot]} * tables.allowedCount[slot + 1];
        if (passing < fewest) {
            fewest = passing;
            const bool firstFewer = tables.allowedCount[slot] <= tables.allowedCount[slot + 1];
            pivot_ = firstFewer ? slot : slot + 1;
            neighbour_ = firstFewer ? slot + 1 : slot;
        }
    }
    hasNeighbour_ = known > 1;
    toPivot_ = Steps::forward(stepsBeforeValue(pivot_));
    if (!hasNeighbour_) {
        return;
    }
    neighbourAfter_ = neighbour_ > pivot_;
    // Adding 1 to the pivot's state adds this much to the neighbour's, modulo 2^32, whichever side
    // the neighbour is on.
    neighbourStep_ = neighbourAfter_ ? kMultiplier : kInverseMultiplier;
    for (std::uint32_t value = 0; value < kValueCount; ++value) {
        if (tables.allowed[neighbour_][value] != 0) {
            neighbourValues_.push_back(value);
        }
    }
    for (std::size_t slot = 0; slot < known; ++slot) {
        // Testing hasThird_ first lets the first free slot in without a comparison against the
        // default third_, which is slot 0 and may be the pivot.
        if (slot != pivot_ && slot != neighbour_ &&
            (!hasThird_ || tables.allowedCount[slot] < tables.allowedCount[third_])) {
            hasThird_ = true;
            third_ = slot;
        }
    }
    if (hasThird_) {
        const int apart = static_cast<int>(third_) - static_cast<int>(pivot_);
        // With the pivot at slot 3 and the third at slot 1, apart is -2: two steps forward,
        // inverted, lead back to the third's state.
        const Steps steps = Steps::forward(apart > 0 ? apart : -apart);
        toThird_ = apart > 0 ? steps : steps.inverse();
    }
}

template <typename Found>
void SearchFromValues::run(unsigned share, unsigned shareCount, const Found& found) const {
    const std::uint8_t* pivotAllowed = tables_.allowed[pivot_].data();
    const std::uint8_t* neighbourAllowed = tables_.allowed[neighbour_].data();
    const std::uint8_t* thirdAllowed = tables_.allowed[third_].data();
    std::vector<std::uint16_t> candidates(kLowStateBits);
    // The shares interleave: share 1 of 4 takes values 1, 5, 9 and so on, so the threads cover
    // every value once without talking to each other.
    for (std::uint32_t value = share; value < kValueCount; value += shareCount) {
        if (pivotAllowed[value] == 0) {
            continue;
        }
        const std::uint32_t high = value << DrawGenerator::kValueShift;
        std::uint32_t count = 0;
        if (!hasNeighbour_) {
            for (std::uint32_t low = 0; low < kLowStateBits; ++low) {
                candidates[low] = static_cast<std::uint16_t>(low);
            }
            count = kLowStateBits;
        } else {
            // The neighbour's state when the pivot's low bits are 0; each low then adds low *
            // neighbourStep_. Unsigned wrapping is the generator's own arithmetic modulo 2^32.
            const std::uint32_t base = neighbourAfter_ ? high * kMultiplier + kIncrement
                                                       : (high - kIncrement) * kInverseMultiplier;
            if (lowBits_) {
                for (const std::uint32_t neighbourValue : neighbourValues_) {
                    // The end goes in and comes back, so each value's lows follow those already
                    // found. A low gives just one neighbour value, so no low appears twice.
                    count = lowBits_->lowsGiving(base, neighbourValue, candidates.data(), count);
                }
            } else {
                // No branch in the loop: every low is written, only a match moves the end on.
                std::uint32_t state = base;
                for (std::uint32_t low = 0; low < kLowStateBits; ++low) {
                    candidates[count] = static_cast<std::uint16_t>(low);
                    // Relies on the table bytes being 0 or 1. The end never passes `low`, so the
                    // write above stays inside the buffer.
                    count += neighbourAllowed[valueOf(state)];
                    state += neighbourStep_;
                }
            }
        }
        if (hasThird_) {
            std::uint32_t kept = 0;
            for (std::uint32_t index = 0; index < count; ++index) {
                const std::uint16_t low = candidates[index];
                // Filters in place: `kept` never passes `index`, so no candidate is overwritten
                // before it is read.
                candidates[kept] = low;
                kept += thirdAllowed[valueOf(toThird_.apply(high | low))];
            }
            count = kept;
        }
        for (std::uint32_t index = 0; index < count; ++index) {
            // The pivot's state was built with bit 31 clear, so the inverted seed is only known
            // modulo 2^31; the remainder picks the lower twin.
            const std::uint32_t seed = toPivot_.invert(high | candidates[index]) % kTwinDistance;
            // Slots beyond the pivot, neighbour and third have not been checked until here.
            if (tables_.draws(seed)) {
                found(seed);
            }
        }
    }
}

std::vector<std::uint32_t> secondsFromValues(SearchFromValues& fromValues,
                                             std::span<const SecondInterval> intervals,
                                             std::size_t limit, unsigned asked) {
    fromValues.prepare();
    const unsigned threadCount = threadsFor(asked, fromValues.work());
    std::vector<std::vector<std::uint32_t>> shares(threadCount);
    platform::onThreads(threadCount, [&](unsigned share) {
        std::vector<std::uint32_t>& part = shares[share];
        fromValues.run(share, threadCount, [&](std::uint32_t seed) {
            foundWithTwin(intervals, seed, [&](std::uint32_t second) {
                part.push_back(second);
                // The seconds come in no order: keep the lowest, at most twice the limit.
                if (part.size() / 2 >= limit) {
                    // Comparing half the size avoids doubling the limit, which would overflow at
                    // its default, the largest size_t. Each cut follows at least `limit` new
                    // seconds, so its cost spreads thinly over them.
                    keepLowest(part, limit);
                }
            });
        });
        if (part.size() > limit) {
            keepLowest(part, limit);
        }
        std::ranges::sort(part);
    });
    // Each thread has sorted its own; merging them in pairs is the rest.
    for (std::size_t step = 1; step < shares.size(); step *= 2) {
        // Five shares merge as 0+1 and 2+3, then 0+2, then 0+4, an unpaired one waiting its turn.
        // Rounds must not overlap, since each reads what the last one merged.
        platform::onThreads(
            static_cast<unsigned>((shares.size() + 2 * step - 1) / (2 * step)), [&](unsigned pair) {
                const std::size_t left = 2 * step * pair;
                if (left + step < shares.size()) {
                    std::vector<std::uint32_t> merged(shares[left].size() +
                                                      shares[left + step].size());
                    std::ranges::merge(shares[left], shares[left + step], merged.begin());
                    // Each share holds its own lowest `limit`, so cutting after every merge still
                    // leaves the lowest `limit` overall.
                    merged.resize(std::min(merged.size(), limit));
                    shares[left] = std::move(merged);
                    shares[left + step] = {};
                }
            });
    }
    return std::move(shares.front());
}

std::uint64_t countFromValues(SearchFromValues& fromValues,
                              std::span<const SecondInterval> intervals, unsigned asked) {
    fromValues.prepare();
    const unsigned threadCount = threadsFor(asked, fromValues.work());
    // Each thread adds only to its own element, so no lock is needed; the sum is taken once they
    // are done.
    std::vector<std::uint64_t> matches(threadCount);
    platform::onThreads(threadCount, [&](unsigned share) {
        fromValues.run(share, threadCount, [&](std::uint32_t seed) {
            foundWithTwin(intervals, seed, [&](std::uint32_t) { ++matches[share]; });
        });
    });
    return std::accumulate(matches.begin(), matches.end(), std::uint64_t{0});
}

}  // namespace karunemo::packs

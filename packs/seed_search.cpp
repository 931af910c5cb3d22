#include "packs/seed_search.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <optional>
#include <stdexcept>

#include "packs/draw_generator.h"
#include "packs/pack_catalogue.h"
#include "platform/work_threads.h"

namespace karunemo::packs {

namespace {

constexpr std::uint32_t kMultiplier = DrawGenerator::kMultiplier;
constexpr std::uint32_t kIncrement = DrawGenerator::kIncrement;
constexpr std::uint32_t kValueCount = DrawGenerator::kValueMask + 1;
// Bits 16 to 30 of the state, which make a value, depend only on the state's low 31 bits, and
// those only on the seed's low 31 bits: seeds 2^31 apart draw the same packs.
constexpr std::uint32_t kTwinDistance = std::uint32_t{1} << 31;
constexpr std::uint32_t kLowStateBits = std::uint32_t{1} << DrawGenerator::kValueShift;

constexpr std::uint32_t valueOf(std::uint32_t state) {
    return (state >> DrawGenerator::kValueShift) & DrawGenerator::kValueMask;
}

// The inverse of an odd number modulo 2^32, by Newton's iteration: each round doubles the bits
// that are right, and x = odd is right in its low three.
constexpr std::uint32_t inverseOf(std::uint32_t odd) {
    std::uint32_t inverse = odd;
    for (int round = 0; round < 4; ++round) {
        inverse *= 2 - odd * inverse;
    }
    return inverse;
}

constexpr std::uint32_t kInverseMultiplier = inverseOf(kMultiplier);
static_assert(kMultiplier * kInverseMultiplier == 1);

// The state after some steps, as an affine map of the state before them: x -> factor * x + offset.
struct Steps {
    std::uint32_t factor = 1;
    std::uint32_t offset = 0;

    static constexpr Steps forward(int count) {
        Steps steps;
        for (int step = 0; step < count; ++step) {
            steps = {steps.factor * kMultiplier, steps.offset * kMultiplier + kIncrement};
        }
        return steps;
    }
    constexpr std::uint32_t apply(std::uint32_t state) const { return factor * state + offset; }
    constexpr Steps inverse() const {
        return {inverseOf(factor), static_cast<std::uint32_t>(0 - inverseOf(factor) * offset)};
    }
    constexpr std::uint32_t invert(std::uint32_t state) const {
        return inverseOf(factor) * (state - offset);
    }
};

// Slot k (from 0) takes its value from the state k + 2 steps after the seed: the reseed's step,
// whose value is thrown away, and one per slot before it.
constexpr int stepsBeforeValue(std::size_t slot) {
    return static_cast<int>(slot) + 2;
}

// Which of the 32768 values draw an entry that the check allows, a byte each: one load in place of
// the multiply and shift, for searches that test a value more often than 32768 times.
std::vector<std::uint8_t> valueTable(const SlotCheck& check) {
    std::vector<std::uint8_t> table(kValueCount);
    // The entries come round every size values.
    for (std::uint32_t value = 0; value < kValueCount; ++value) {
        table[value] =
            value < check.size ? (check.allowsValue(value) ? 1 : 0) : table[value - check.size];
    }
    return table;
}

// For each known slot, which of the 32768 values draw an entry its line can be, as bytes: for the
// search from the drawn values, which looks values up by the million in no order.
struct ValueTables {
    int knownLines = 0;
    std::array<std::vector<std::uint8_t>, kSlotsPerPack> allowed;
    std::array<std::uint32_t, kSlotsPerPack> allowedCount{};

    explicit ValueTables(std::span<const SlotCheck> checks)
        : knownLines(static_cast<int>(checks.size())) {
        for (const SlotCheck& check : checks) {
            allowed[check.slot] = valueTable(check);
            allowedCount[check.slot] = check.allowedValues;
        }
    }

    bool draws(std::uint32_t seed) const {
        std::uint32_t state = seed * kMultiplier + kIncrement;
        for (std::size_t slot = 0; slot < static_cast<std::size_t>(knownLines); ++slot) {
            state = state * kMultiplier + kIncrement;
            if (allowed[slot][valueOf(state)] == 0) {
                return false;
            }
        }
        return true;
    }
};

// Work of fewer seconds than this is searched second by second on the calling thread: the value
// tables would take longer to build, and threads longer to start.
constexpr std::uint64_t kSmallWork = std::uint64_t{1} << 20;
// Work of fewer steps than this stays on the calling thread: starting threads would cost more.
constexpr std::uint64_t kWorkPerThread = std::uint64_t{1} << 20;
// Seconds a thread of the plain search takes at a time, in rising order.
constexpr std::uint64_t kBlockLength = std::uint64_t{1} << 22;

unsigned threadsFor(unsigned asked, std::uint64_t work) {
    const std::uint64_t worthwhile = work / kWorkPerThread;
    // Small work does not even ask how many cores there are, which is a system call.
    if (worthwhile <= 1) {
        return 1;
    }
    return static_cast<unsigned>(
        std::min<std::uint64_t>(platform::workerThreads(asked), worthwhile));
}

// Every second from `first` on, `length` of them, in chunks: the rarest slot's state rises by its
// step from one second to the next and keeps the seconds it allows (through `rarestTable`, its
// valueTable, when there is one), then each other slot in turn keeps those it allows of them. No
// branch in these filters: every second is written, and only one that passes moves the end on.
// `found` receives the matches in rising order, and ends the search by returning false; so does
// this function then.
template <typename Found>
bool searchSecondsInOrder(std::span<const SlotCheck> checks, const std::uint8_t* rarestTable,
                          std::uint32_t first, std::uint64_t length, const Found& found) {
    constexpr std::uint32_t kChunk = 4096;
    std::array<std::uint16_t, kChunk> candidates;
    const SlotCheck& rarest = checks.front();
    for (std::uint64_t done = 0; done < length; done += kChunk) {
        const auto chunk =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(kChunk, length - done));
        const std::uint32_t chunkFirst = first + static_cast<std::uint32_t>(done);
        std::uint32_t count = 0;
        const auto keepRarest = [&](const auto& allows) {
            std::uint32_t state = rarest.stateAt(chunkFirst);
            for (std::uint32_t offset = 0; offset < chunk; ++offset) {
                candidates[count] = static_cast<std::uint16_t>(offset);
                count += allows(state) ? 1 : 0;
                state += rarest.step;
            }
        };
        if (rarestTable != nullptr) {
            keepRarest(
                [rarestTable](std::uint32_t state) { return rarestTable[valueOf(state)] != 0; });
        } else {
            keepRarest([&rarest](std::uint32_t state) { return rarest.allowsState(state); });
        }
        for (const SlotCheck& check : checks.subspan(1)) {
            const std::uint32_t base = check.stateAt(chunkFirst);
            std::uint32_t kept = 0;
            for (std::uint32_t index = 0; index < count; ++index) {
                const std::uint16_t offset = candidates[index];
                candidates[kept] = offset;
                kept += check.allowsState(base + check.step * offset) ? 1 : 0;
            }
            count = kept;
        }
        for (std::uint32_t index = 0; index < count; ++index) {
            if (!found(chunkFirst + candidates[index])) {
                return false;
            }
        }
    }
    return true;
}

// The rarest slot's valueTable for a search in order of `length` seconds, when building it costs
// less than it saves.
std::vector<std::uint8_t> rarestTableFor(std::span<const SlotCheck> checks, std::uint64_t length) {
    constexpr std::uint64_t kSecondsForATable = std::uint64_t{1} << 17;
    return length >= kSecondsForATable ? valueTable(checks.front()) : std::vector<std::uint8_t>{};
}

// The 2^16 low bits of a state sorted by what they add to the next state (or the one before):
// step * low modulo 2^31, in buckets by bits 16 to 30 of that sum. The states next to a pivot
// state whose value is v, and whose own value is w, then lie in two buckets found from v and w.
// Every bucket holds one to three sums, or none, so each has three places, filled up with a sum
// that can never give the value looked for: the scan of two buckets is six places, no branch,
// in 384 KiB, which stays in a core's own cache.
class LowBitsByStep {
  public:
    explicit LowBitsByStep(std::uint32_t step)
        : stepInverse_(inverseOf(step)), places_((kValueCount + 1) * kPlacesPerBucket) {
        std::vector<std::uint32_t> filled(kValueCount);
        for (std::uint32_t bucket = 0; bucket < kValueCount; ++bucket) {
            // Its bits 16 to 30 put it eight buckets on, so the value it gives is off by 7 to 10.
            const std::uint32_t farAway = ((bucket + 8) & DrawGenerator::kValueMask) << 16;
            for (std::uint32_t place = 0; place < kPlacesPerBucket; ++place) {
                places_[bucket * kPlacesPerBucket + place] = farAway;
            }
        }
        for (std::uint32_t low = 0; low < kLowStateBits; ++low) {
            const std::uint32_t sum = step * low % kTwinDistance;
            const std::uint32_t bucket = valueOf(sum);
            if (filled[bucket] == kPlacesPerBucket) {
                throw std::logic_error("a bucket of the low bits overflows");
            }
            places_[bucket * kPlacesPerBucket + filled[bucket]++] = sum;
        }
        // Bucket 0 again after the last, for the scan that starts there.
        std::copy_n(places_.begin(), kPlacesPerBucket, places_.end() - kPlacesPerBucket);
    }

    // Writes to `lows` from `count` on every low whose state base + step * low has the value
    // `value`, and returns the count after them. The sum's bits 16 to 30 are those of base plus
    // the bucket's, plus one when the low halves carry; every place of the two buckets is
    // written, and only those that give the value move the count on.
    std::uint32_t lowsGiving(std::uint32_t base, std::uint32_t value, std::uint16_t* lows,
                             std::uint32_t count) const {
        const std::uint32_t bucket = (value - valueOf(base) - 1) & DrawGenerator::kValueMask;
        const std::uint32_t* places = places_.data() + bucket * kPlacesPerBucket;
        for (std::uint32_t place = 0; place < 2 * kPlacesPerBucket; ++place) {
            // The low back from its sum: below 2^16, it is the product's low 16 bits.
            lows[count] = static_cast<std::uint16_t>(stepInverse_ * places[place]);
            count += valueOf(base + places[place]) == value ? 1 : 0;
        }
        return count;
    }

  private:
    static constexpr std::uint32_t kPlacesPerBucket = 3;
    std::uint32_t stepInverse_;
    std::vector<std::uint32_t> places_;
};

// The search from the drawn values, over every low-31-bit seed: each value that the pivot slot
// allows fixes bits 16 to 30 of the pivot's state, and leaves its 2^16 low bits to find. The
// slot next to it (after or before) is stepped to from there: when it allows few values, each of
// them names the few low bits that give it; otherwise every low bit is tried in turn. A third
// slot is checked from the pivot's state in one step, the rest from the seed.
class SearchFromValues {
  public:
    explicit SearchFromValues(const ValueTables& tables) : tables_(tables) {
        const auto known = static_cast<std::size_t>(tables.knownLines);
        // The pair of neighbouring slots that lets the fewest states through.
        std::uint64_t fewest = UINT64_MAX;
        for (std::size_t slot = 0; slot + 1 < known; ++slot) {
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
        neighbourStep_ = neighbourAfter_ ? kMultiplier : kInverseMultiplier;
        for (std::uint32_t value = 0; value < kValueCount; ++value) {
            if (tables.allowed[neighbour_][value] != 0) {
                neighbourValues_.push_back(value);
            }
        }
        for (std::size_t slot = 0; slot < known; ++slot) {
            if (slot != pivot_ && slot != neighbour_ &&
                (!hasThird_ || tables.allowedCount[slot] < tables.allowedCount[third_])) {
                hasThird_ = true;
                third_ = slot;
            }
        }
        if (hasThird_) {
            const int apart = static_cast<int>(third_) - static_cast<int>(pivot_);
            const Steps steps = Steps::forward(apart > 0 ? apart : -apart);
            toThird_ = apart > 0 ? steps : steps.inverse();
        }
    }

    // What the search costs, in seconds searched in order.
    std::uint64_t work() const {
        const std::uint64_t perValue =
            byBuckets() ? neighbourValues_.size() * kCostOfNeighbourValue : kLowStateBits;
        return std::uint64_t{tables_.allowedCount[pivot_]} * perValue;
    }

    // Sorts the low bits into buckets, when they pay: before run, which the threads share.
    void prepare() {
        if (byBuckets()) {
            lowBits_.emplace(neighbourStep_);
        }
    }

    // Calls found(seed) for each seed below 2^31 that draws the lines, in no particular order,
    // going through share `share` of `shareCount` of the pivot's values.
    template <typename Found>
    void run(unsigned share, unsigned shareCount, const Found& found) const {
        const std::uint8_t* pivotAllowed = tables_.allowed[pivot_].data();
        const std::uint8_t* neighbourAllowed = tables_.allowed[neighbour_].data();
        const std::uint8_t* thirdAllowed = tables_.allowed[third_].data();
        std::vector<std::uint16_t> candidates(kLowStateBits);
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
                const std::uint32_t base = neighbourAfter_
                                               ? high * kMultiplier + kIncrement
                                               : (high - kIncrement) * kInverseMultiplier;
                if (lowBits_) {
                    for (const std::uint32_t neighbourValue : neighbourValues_) {
                        count =
                            lowBits_->lowsGiving(base, neighbourValue, candidates.data(), count);
                    }
                } else {
                    // No branch in the loop: every low is written, only a match moves the end on.
                    std::uint32_t state = base;
                    for (std::uint32_t low = 0; low < kLowStateBits; ++low) {
                        candidates[count] = static_cast<std::uint16_t>(low);
                        count += neighbourAllowed[valueOf(state)];
                        state += neighbourStep_;
                    }
                }
            }
            if (hasThird_) {
                std::uint32_t kept = 0;
                for (std::uint32_t index = 0; index < count; ++index) {
                    const std::uint16_t low = candidates[index];
                    candidates[kept] = low;
                    kept += thirdAllowed[valueOf(toThird_.apply(high | low))];
                }
                count = kept;
            }
            for (std::uint32_t index = 0; index < count; ++index) {
                const std::uint32_t seed =
                    toPivot_.invert(high | candidates[index]) % kTwinDistance;
                if (tables_.draws(seed)) {
                    found(seed);
                }
            }
        }
    }

  private:
    // A value of the neighbour costs about as much as eight low bits tried in turn, or eight
    // seconds searched in order, as measured.
    static constexpr std::uint64_t kCostOfNeighbourValue = 8;
    bool byBuckets() const {
        return hasNeighbour_ && neighbourValues_.size() * kCostOfNeighbourValue < kLowStateBits;
    }

    const ValueTables& tables_;
    std::size_t pivot_ = 0;
    std::size_t neighbour_ = 0;
    std::size_t third_ = 0;
    bool hasNeighbour_ = false;
    bool neighbourAfter_ = false;
    bool hasThird_ = false;
    std::uint32_t neighbourStep_ = 0;
    Steps toPivot_;
    Steps toThird_;
    std::vector<std::uint32_t> neighbourValues_;
    std::optional<LowBitsByStep> lowBits_;
};

// Whether one of the intervals, rising and apart, holds `second`.
bool holds(std::span<const SecondInterval> intervals, std::uint64_t second) {
    const auto after = std::ranges::upper_bound(
        intervals, second, {},
        [](const SecondInterval& interval) { return std::uint64_t{interval.first}; });
    return after != intervals.begin() && second <= std::prev(after)->last;
}

std::uint64_t lengthOf(const SecondInterval& interval) {
    return std::uint64_t{interval.last} - interval.first + 1;
}

// The seconds of the intervals laid end to end, for threads that each take a block of them: a
// second's place is how many seconds of the intervals come before it.
class PlacesInIntervals {
  public:
    explicit PlacesInIntervals(std::span<const SecondInterval> intervals) : intervals_(intervals) {
        starts_.reserve(intervals.size() + 1);
        std::uint64_t place = 0;
        for (const SecondInterval& interval : intervals) {
            starts_.push_back(place);
            place += lengthOf(interval);
        }
        starts_.push_back(place);
    }

    std::uint64_t length() const { return starts_.back(); }

    // Calls piece(first, length) for the seconds at places `start` to start + length - 1 (or to
    // the last), the part in each interval at a time, in rising order; stops when piece returns
    // false.
    template <typename Piece>
    void forEachPiece(std::uint64_t start, std::uint64_t length, const Piece& piece) const {
        const std::uint64_t end = std::min(start + length, this->length());
        auto interval = static_cast<std::size_t>(std::ranges::upper_bound(starts_, start) -
                                                 starts_.begin() - 1);
        for (std::uint64_t place = start; place < end; ++interval) {
            const std::uint64_t pieceLength = std::min(starts_[interval + 1], end) - place;
            const auto into = static_cast<std::uint32_t>(place - starts_[interval]);
            if (!piece(intervals_[interval].first + into, pieceLength)) {
                return;
            }
            place += pieceLength;
        }
    }

  private:
    std::span<const SecondInterval> intervals_;
    std::vector<std::uint64_t> starts_;
};

// The seconds of the intervals that a seed below 2^31 stands for: itself and its twin.
template <typename Found>
void foundWithTwin(std::span<const SecondInterval> intervals, std::uint32_t seed,
                   const Found& found) {
    if (holds(intervals, seed)) {
        found(seed);
    }
    if (holds(intervals, std::uint64_t{seed} + kTwinDistance)) {
        found(seed + kTwinDistance);
    }
}

// Keeps the `count` lowest of `seconds`, in no order.
void keepLowest(std::vector<std::uint32_t>& seconds, std::size_t count) {
    std::ranges::nth_element(seconds, seconds.begin() + static_cast<std::ptrdiff_t>(count));
    seconds.resize(count);
}

// The known slot `slot` of `size` entries, whose line can be `entries`.
SlotCheck checkOf(std::size_t slot, int size, const EntrySet& entries) {
    const Steps steps = Steps::forward(stepsBeforeValue(slot));
    SlotCheck check(slot, static_cast<std::uint32_t>(size), steps.factor, steps.offset);
    for (int entry = 1; entry <= size; ++entry) {
        if (entries.contains(entry)) {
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
    return inOrderWork <= fromValues.work() ? SeedSearchMethod::SecondBySecond
                                            : SeedSearchMethod::FromDrawnValues;
}

// Every second of the intervals in order, about `work` of them before the limit ends the search:
// on more threads, in rounds of one block per thread, joined in order.
std::vector<std::uint32_t> secondsInOrder(std::span<const SlotCheck> checks,
                                          std::span<const SecondInterval> intervals,
                                          const SeedSearchOptions& options, std::uint64_t work) {
    const std::size_t limit = options.limit;
    const unsigned threadCount = threadsFor(options.threads, work);
    const std::vector<std::uint8_t> rarestTable = rarestTableFor(checks, work);
    const std::uint8_t* table = rarestTable.empty() ? nullptr : rarestTable.data();
    std::vector<std::uint32_t> found;
    if (threadCount == 1) {
        for (const SecondInterval& interval : intervals) {
            const bool more = searchSecondsInOrder(checks, table, interval.first,
                                                   lengthOf(interval), [&](std::uint32_t second) {
                                                       found.push_back(second);
                                                       return found.size() < limit;
                                                   });
            if (!more) {
                break;
            }
        }
        return found;
    }
    const PlacesInIntervals places(intervals);
    std::vector<std::vector<std::uint32_t>> blocks(threadCount);
    for (std::uint64_t done = 0; done < places.length() && found.size() < limit;
         done += kBlockLength * threadCount) {
        const std::size_t wanted = limit - found.size();
        platform::onThreads(threadCount, [&](unsigned block) {
            std::vector<std::uint32_t>& part = blocks[block];
            part.clear();
            places.forEachPiece(done + kBlockLength * block, kBlockLength,
                                [&](std::uint32_t first, std::uint64_t length) {
                                    return searchSecondsInOrder(checks, table, first, length,
                                                                [&](std::uint32_t second) {
                                                                    part.push_back(second);
                                                                    return part.size() < wanted;
                                                                });
                                });
        });
        for (const std::vector<std::uint32_t>& block : blocks) {
            const std::size_t taken = std::min(block.size(), limit - found.size());
            found.insert(found.end(), block.begin(),
                         block.begin() + static_cast<std::ptrdiff_t>(taken));
        }
    }
    return found;
}

// Every seed below 2^31 that draws the lines, kept to the intervals and to the lowest `limit`.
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
        platform::onThreads(
            static_cast<unsigned>((shares.size() + 2 * step - 1) / (2 * step)), [&](unsigned pair) {
                const std::size_t left = 2 * step * pair;
                if (left + step < shares.size()) {
                    std::vector<std::uint32_t> merged(shares[left].size() +
                                                      shares[left + step].size());
                    std::ranges::merge(shares[left], shares[left + step], merged.begin());
                    merged.resize(std::min(merged.size(), limit));
                    shares[left] = std::move(merged);
                    shares[left + step] = {};
                }
            });
    }
    return std::move(shares.front());
}

}  // namespace

// Every entry of every pack the menu opens fits in an EntrySet, and every slot in a check.
static_assert(std::ranges::all_of(PackCatalogue::kPacks, [](const PackSpec* pack) {
    return std::ranges::all_of(
        pack->slots, [](const SlotSpec& slot) { return slot.size() <= EntrySet::kLargestEntry; });
}));
static_assert(EntrySet::kLargestEntry == SlotCheck::kLargestSize);

void EntrySet::add(int entry) {
    if (entry < 1 || entry > kLargestEntry) {
        throw std::invalid_argument("entry outside the slots' range");
    }
    const auto bit = static_cast<unsigned>(entry - 1);
    bits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

bool EntrySet::contains(int entry) const {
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
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(lines.knownLines); ++slot) {
        if (slotSizes_[slot] > EntrySet::kLargestEntry) {
            throw std::invalid_argument("a known slot has more entries than a search takes");
        }
        checks_[slot] = checkOf(slot, slotSizes_[slot], lines.entries[slot]);
    }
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
        if (!lines_.entries[slot].contains(generator.drawIndex(slotSizes_[slot]))) {
            return false;
        }
    }
    return true;
}

double SeedSearch::matchingShare() const {
    double share = 1;
    for (const SlotCheck& check : checks()) {
        share *= static_cast<double>(check.allowedValues) / kValueCount;
    }
    return share;
}

std::vector<std::uint32_t> SeedSearch::seconds(std::uint32_t first, std::uint32_t last,
                                               const SeedSearchOptions& options) const {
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
            for (std::uint64_t second = interval.first;
                 second <= interval.last && index < found.size(); ++second) {
                found[index++] = static_cast<std::uint32_t>(second);
            }
        }
        return found;
    }
    // A search in order stops at the limit, after about limit / share seconds.
    const double share = matchingShare();
    const double secondsToLimit =
        share > 0 ? static_cast<double>(options.limit) / share : static_cast<double>(length);
    const auto inOrderWork =
        static_cast<std::uint64_t>(std::min(static_cast<double>(length), secondsToLimit));
    if (options.method == SeedSearchMethod::FromDrawnValues ||
        (options.method == SeedSearchMethod::Fastest && inOrderWork > kSmallWork)) {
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
    const std::uint64_t length = std::uint64_t{last} - first + 1;
    if (checks().empty()) {
        return length;
    }
    const std::array interval{SecondInterval{first, last}};
    if (options.method == SeedSearchMethod::FromDrawnValues ||
        (options.method == SeedSearchMethod::Fastest && length > kSmallWork)) {
        const ValueTables tables(checks());
        SearchFromValues fromValues(tables);
        if (methodFor(options, fromValues, length) == SeedSearchMethod::FromDrawnValues) {
            fromValues.prepare();
            const unsigned threadCount = threadsFor(options.threads, fromValues.work());
            std::vector<std::uint64_t> matches(threadCount);
            platform::onThreads(threadCount, [&](unsigned share) {
                fromValues.run(share, threadCount, [&](std::uint32_t seed) {
                    foundWithTwin(interval, seed, [&](std::uint32_t) { ++matches[share]; });
                });
            });
            return std::accumulate(matches.begin(), matches.end(), std::uint64_t{0});
        }
    }
    const unsigned threadCount = threadsFor(options.threads, length);
    const std::vector<std::uint8_t> rarestTable = rarestTableFor(checks(), length);
    const std::uint8_t* table = rarestTable.empty() ? nullptr : rarestTable.data();
    std::vector<std::uint64_t> matches(threadCount);
    platform::onThreads(threadCount, [&](unsigned share) {
        const std::uint64_t part = length / threadCount;
        const std::uint64_t start = part * share;
        const std::uint64_t end = share + 1 == threadCount ? length : start + part;
        searchSecondsInOrder(checks(), table, first + static_cast<std::uint32_t>(start),
                             end - start, [&](std::uint32_t) {
                                 ++matches[share];
                                 return true;
                             });
    });
    return std::accumulate(matches.begin(), matches.end(), std::uint64_t{0});
}

}  // namespace karunemo::packs

#include "packs/seed_search.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "packs/draw_generator.h"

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
    constexpr std::uint32_t invert(std::uint32_t state) const {
        return inverseOf(factor) * (state - offset);
    }
};

// Slot k (from 0) takes its value from the state k + 2 steps after the seed: the reseed's step,
// whose value is thrown away, and one per slot before it.
constexpr int stepsBeforeValue(std::size_t slot) {
    return static_cast<int>(slot) + 2;
}

// For each known slot, which of the 32768 values draw an entry its line can be: a lookup in
// place of a division, for searches that test millions of states.
struct ValueTables {
    int knownLines = 0;
    std::array<std::vector<std::uint8_t>, kSlotsPerPack> allowed;
    std::array<std::uint32_t, kSlotsPerPack> allowedCount{};
    // The known slot with the fewest allowed values, which the searches step through.
    std::size_t pivot = 0;

    ValueTables(const std::array<int, kSlotsPerPack>& sizes, const PackLines& lines)
        : knownLines(lines.knownLines) {
        for (std::size_t slot = 0; slot < static_cast<std::size_t>(knownLines); ++slot) {
            std::vector<std::uint8_t>& table = allowed[slot];
            table.resize(kValueCount);
            int entry = 1;
            for (std::uint32_t value = 0; value < kValueCount; ++value) {
                table[value] = lines.entries[slot].contains(entry) ? 1 : 0;
                allowedCount[slot] += table[value];
                entry = entry == sizes[slot] ? 1 : entry + 1;
            }
            if (allowedCount[slot] < allowedCount[pivot]) {
                pivot = slot;
            }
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

    // The chance that a second drawn at random matches.
    double matchingShare() const {
        double share = 1;
        for (std::size_t slot = 0; slot < static_cast<std::size_t>(knownLines); ++slot) {
            share *= static_cast<double>(allowedCount[slot]) / kValueCount;
        }
        return share;
    }
};

// Below this many seconds a plain loop is done before the tables would be built.
constexpr std::uint64_t kNarrowRange = std::uint64_t{1} << 14;
// Work of fewer steps than this stays on the calling thread: starting threads would cost more.
constexpr std::uint64_t kWorkPerThread = std::uint64_t{1} << 22;
// Seconds a thread of the plain search takes at a time, in rising order.
constexpr std::uint64_t kBlockLength = std::uint64_t{1} << 22;

unsigned threadsFor(unsigned asked, std::uint64_t work) {
    unsigned threads = asked != 0 ? asked : std::max(1U, std::thread::hardware_concurrency());
    const std::uint64_t worthwhile = std::max<std::uint64_t>(1, work / kWorkPerThread);
    return static_cast<unsigned>(std::min<std::uint64_t>(threads, worthwhile));
}

// Runs `work(share)` for shares 0 to count - 1, on count - 1 new threads and this one.
template <typename Work>
void runShares(unsigned count, const Work& work) {
    std::vector<std::thread> threads;
    threads.reserve(count - 1);
    for (unsigned share = 1; share < count; ++share) {
        threads.emplace_back([&work, share] { work(share); });
    }
    work(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// Every second from `first` on, `length` of them, through the pivot slot's state, which rises by
// a fixed step from one second to the next; `found` receives the matches in rising order.
template <typename Found>
void searchSecondsInOrder(const ValueTables& tables, std::uint32_t first, std::uint64_t length,
                          const Found& found) {
    const Steps toPivot = Steps::forward(stepsBeforeValue(tables.pivot));
    const std::uint8_t* pivotAllowed = tables.allowed[tables.pivot].data();
    std::vector<std::uint32_t> candidates(kLowStateBits);
    for (std::uint64_t done = 0; done < length; done += kLowStateBits) {
        const auto chunk =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(kLowStateBits, length - done));
        const std::uint32_t chunkFirst = first + static_cast<std::uint32_t>(done);
        std::uint32_t state = toPivot.apply(chunkFirst);
        std::uint32_t count = 0;
        // No branch in the loop: every offset is written, and only a match moves the end on.
        for (std::uint32_t offset = 0; offset < chunk; ++offset) {
            candidates[count] = offset;
            count += pivotAllowed[valueOf(state)];
            state += toPivot.factor;
        }
        for (std::uint32_t index = 0; index < count; ++index) {
            const std::uint32_t second = chunkFirst + candidates[index];
            if (tables.draws(second) && !found(second)) {
                return;
            }
        }
    }
}

// Every low-31-bit seed whose pivot slot draws an allowed value, found from the values: each
// allowed value fixes bits 16 to 30 of the pivot's state, its 2^16 low bits are tried, and the
// state next to it (after or before) is checked by a fixed step per low bit. `found` receives
// the seeds below 2^31 in no particular order. The values are split into `shareCount` shares.
template <typename Found>
void searchSeedsByValue(const ValueTables& tables, unsigned share, unsigned shareCount,
                        const Found& found) {
    const std::size_t pivot = tables.pivot;
    const Steps toPivot = Steps::forward(stepsBeforeValue(pivot));
    const bool hasNeighbour = tables.knownLines > 1;
    // The slot after the pivot when it is known, else the one before it.
    const bool neighbourAfter = pivot + 1 < static_cast<std::size_t>(tables.knownLines);
    const std::size_t neighbour = neighbourAfter ? pivot + 1 : pivot - (hasNeighbour ? 1 : 0);
    const std::uint32_t neighbourStep = neighbourAfter ? kMultiplier : kInverseMultiplier;
    const std::uint8_t* neighbourAllowed = tables.allowed[neighbour].data();
    const std::uint8_t* pivotAllowed = tables.allowed[pivot].data();

    std::vector<std::uint32_t> candidates(kLowStateBits);
    for (std::uint32_t value = share; value < kValueCount; value += shareCount) {
        if (pivotAllowed[value] == 0) {
            continue;
        }
        const std::uint32_t high = value << DrawGenerator::kValueShift;
        std::uint32_t count = kLowStateBits;
        if (hasNeighbour) {
            std::uint32_t state = neighbourAfter ? high * kMultiplier + kIncrement
                                                 : (high - kIncrement) * kInverseMultiplier;
            count = 0;
            for (std::uint32_t low = 0; low < kLowStateBits; ++low) {
                candidates[count] = low;
                count += neighbourAllowed[valueOf(state)];
                state += neighbourStep;
            }
        }
        for (std::uint32_t index = 0; index < count; ++index) {
            const std::uint32_t low = hasNeighbour ? candidates[index] : index;
            const std::uint32_t seed = toPivot.invert(high | low) % kTwinDistance;
            if (tables.draws(seed)) {
                found(seed);
            }
        }
    }
}

struct Range {
    std::uint32_t first;
    std::uint32_t last;
    std::uint64_t length() const { return std::uint64_t{last} - first + 1; }
    bool holds(std::uint64_t second) const { return second >= first && second <= last; }
};

// The seconds of the range that a seed below 2^31 stands for: itself and its twin.
template <typename Found>
void foundWithTwin(const Range& range, std::uint32_t seed, const Found& found) {
    if (range.holds(seed)) {
        found(seed);
    }
    if (range.holds(std::uint64_t{seed} + kTwinDistance)) {
        found(seed + kTwinDistance);
    }
}

// Keeps the `count` lowest of `seconds`, in no order.
void keepLowest(std::vector<std::uint32_t>& seconds, std::size_t count) {
    std::ranges::nth_element(seconds, seconds.begin() + static_cast<std::ptrdiff_t>(count));
    seconds.resize(count);
}

// The steps a search from the values takes: one per low bit of each allowed pivot value.
std::uint64_t workByValue(const ValueTables& tables) {
    return std::uint64_t{tables.allowedCount[tables.pivot]} * kLowStateBits;
}

}  // namespace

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

namespace {

// Which search a query takes: below kNarrowRange a plain loop is done before the tables would be
// built; above it the cheaper of the two methods by their counts of steps.
SeedSearchMethod methodFor(const SeedSearchOptions& options, const ValueTables& tables,
                           std::uint64_t inOrderWork) {
    if (options.method != SeedSearchMethod::Fastest) {
        return options.method;
    }
    return inOrderWork <= workByValue(tables) ? SeedSearchMethod::SecondBySecond
                                              : SeedSearchMethod::FromDrawnValues;
}

}  // namespace

std::vector<std::uint32_t> SeedSearch::seconds(std::uint32_t first, std::uint32_t last,
                                               const SeedSearchOptions& options) const {
    std::vector<std::uint32_t> found;
    if (first > last || options.limit == 0) {
        return found;
    }
    const Range range{first, last};
    if (lines_.knownLines == 0) {
        const auto length =
            static_cast<std::size_t>(std::min<std::uint64_t>(range.length(), options.limit));
        found.resize(length);
        for (std::size_t index = 0; index < length; ++index) {
            found[index] = first + static_cast<std::uint32_t>(index);
        }
        return found;
    }
    if (range.length() <= kNarrowRange && options.method != SeedSearchMethod::FromDrawnValues) {
        for (std::uint32_t second = first; found.size() < options.limit; ++second) {
            if (draws(second)) {
                found.push_back(second);
            }
            if (second == last) {
                break;
            }
        }
        return found;
    }

    const ValueTables tables(slotSizes_, lines_);
    // A search in order stops at the limit, after about limit / share seconds.
    const double share = tables.matchingShare();
    const double secondsToLimit = share > 0 ? static_cast<double>(options.limit) / share
                                            : static_cast<double>(range.length());
    const auto inOrderWork =
        static_cast<std::uint64_t>(std::min(static_cast<double>(range.length()), secondsToLimit));
    if (methodFor(options, tables, inOrderWork) == SeedSearchMethod::SecondBySecond) {
        // In rounds of one block per thread, joined in order, so that the limit ends the search.
        const unsigned threadCount = threadsFor(options.threads, inOrderWork);
        std::vector<std::vector<std::uint32_t>> blocks(threadCount);
        for (std::uint64_t done = 0; done < range.length() && found.size() < options.limit;
             done += kBlockLength * threadCount) {
            const std::size_t wanted = options.limit - found.size();
            runShares(threadCount, [&](unsigned block) {
                blocks[block].clear();
                const std::uint64_t start = done + kBlockLength * block;
                if (start < range.length()) {
                    searchSecondsInOrder(tables, first + static_cast<std::uint32_t>(start),
                                         std::min(kBlockLength, range.length() - start),
                                         [&](std::uint32_t second) {
                                             blocks[block].push_back(second);
                                             return blocks[block].size() < wanted;
                                         });
                }
            });
            for (const std::vector<std::uint32_t>& block : blocks) {
                const std::size_t taken = std::min(block.size(), options.limit - found.size());
                found.insert(found.end(), block.begin(),
                             block.begin() + static_cast<std::ptrdiff_t>(taken));
            }
        }
        return found;
    }

    const unsigned threadCount = threadsFor(options.threads, workByValue(tables));
    std::vector<std::vector<std::uint32_t>> shares(threadCount);
    runShares(threadCount, [&](unsigned share) {
        std::vector<std::uint32_t>& part = shares[share];
        searchSeedsByValue(tables, share, threadCount, [&](std::uint32_t seed) {
            foundWithTwin(range, seed, [&](std::uint32_t second) {
                part.push_back(second);
                // The seconds come in no order: keep the lowest, at most twice the limit.
                if (part.size() / 2 >= options.limit) {
                    keepLowest(part, options.limit);
                }
            });
        });
    });
    for (const std::vector<std::uint32_t>& part : shares) {
        found.insert(found.end(), part.begin(), part.end());
    }
    std::sort(found.begin(), found.end());
    if (found.size() > options.limit) {
        found.resize(options.limit);
    }
    return found;
}

std::uint64_t SeedSearch::count(std::uint32_t first, std::uint32_t last,
                                const SeedSearchOptions& options) const {
    if (first > last) {
        return 0;
    }
    const Range range{first, last};
    if (lines_.knownLines == 0) {
        return range.length();
    }
    if (range.length() <= kNarrowRange && options.method != SeedSearchMethod::FromDrawnValues) {
        std::uint64_t matches = 0;
        for (std::uint32_t second = first;; ++second) {
            matches += draws(second) ? 1 : 0;
            if (second == last) {
                return matches;
            }
        }
    }

    const ValueTables tables(slotSizes_, lines_);
    const bool inOrder =
        methodFor(options, tables, range.length()) == SeedSearchMethod::SecondBySecond;
    const unsigned threadCount =
        threadsFor(options.threads, inOrder ? range.length() : workByValue(tables));
    std::vector<std::uint64_t> matches(threadCount);
    runShares(threadCount, [&](unsigned share) {
        if (inOrder) {
            const std::uint64_t length = range.length() / threadCount;
            const std::uint64_t start = length * share;
            const std::uint64_t end = share + 1 == threadCount ? range.length() : start + length;
            searchSecondsInOrder(tables, first + static_cast<std::uint32_t>(start), end - start,
                                 [&](std::uint32_t) {
                                     ++matches[share];
                                     return true;
                                 });
        } else {
            searchSeedsByValue(tables, share, threadCount, [&](std::uint32_t seed) {
                foundWithTwin(range, seed, [&](std::uint32_t) { ++matches[share]; });
            });
        }
    });
    std::uint64_t total = 0;
    for (std::uint64_t part : matches) {
        total += part;
    }
    return total;
}

}  // namespace karunemo::packs

#include "packs/seconds_in_order.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "packs/generator_steps.h"
#include "packs/search_threads.h"
#include "packs/value_table.h"
#include "platform/work_threads.h"

namespace karunemo::packs {

namespace {

// Seconds a thread of the plain search takes at a time, in rising order.
constexpr std::uint64_t kBlockLength = std::uint64_t{1} << 22;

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

}  // namespace

std::uint64_t lengthOf(const SecondInterval& interval) {
    return std::uint64_t{interval.last} - interval.first + 1;
}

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

std::uint64_t countInOrder(std::span<const SlotCheck> checks, std::uint32_t first,
                           std::uint64_t length, unsigned asked) {
    const unsigned threadCount = threadsFor(asked, length);
    const std::vector<std::uint8_t> rarestTable = rarestTableFor(checks, length);
    const std::uint8_t* table = rarestTable.empty() ? nullptr : rarestTable.data();
    std::vector<std::uint64_t> matches(threadCount);
    platform::onThreads(threadCount, [&](unsigned share) {
        const std::uint64_t part = length / threadCount;
        const std::uint64_t start = part * share;
        const std::uint64_t end = share + 1 == threadCount ? length : start + part;
        searchSecondsInOrder(checks, table, first + static_cast<std::uint32_t>(start), end - start,
                             [&](std::uint32_t) {
                                 ++matches[share];
                                 return true;
                             });
    });
    return std::accumulate(matches.begin(), matches.end(), std::uint64_t{0});
}

}  // namespace karunemo::packs

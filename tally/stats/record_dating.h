// When each pack of a record was opened. Every pack is drawn from the generator reseeded with the
// clock's second, so its cards tell the seconds that could have drawn it; a run's packs, each at
// least a second after the one before and at most a gap limit after it, and the runs in the
// record's order, pin those seconds down to a chain. Where no chain fits, the packs that break it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "packs/pack_spec.h"
#include "packs/seed_search.h"
#include "tally/stats/dating_figures.h"

namespace karunemo::tally {

// The first day a pack is looked for at: no record is older.
inline constexpr std::u8string_view kEarliestDay = u8"2000-01-01";
// The file system rounds a file's time and clocks step, so the record's last write is given this
// many seconds.
inline constexpr std::uint32_t kModificationMargin = 60;

// Where the runs are looked for first: up to the last write and its margin.
std::uint32_t likelyLast(const DatingRange& range);

// The rule that chooses among the chains that fit a run: a chain's weight is the sum, over its
// gaps, of the natural logarithm of the gap in seconds (for the run that holds the record's last
// pack, the gap from it to the record's last write too), and the lightest chain is chosen when it
// is lighter than every other by at least this much (ln 1000: a thousand times likelier, when a
// player's gaps are as often seconds as hours). A sum of gaps would only be the run's span.
inline constexpr double kChosenChainMargin = 6.907755278982137;
// How many of the chains that fit are kept to be shown.
inline constexpr std::size_t kCandidatesKept = 5;
// The expected number of chains as long as a chain found that packs drawn at random would give
// in the same reach, below which the chain is taken as the packs' own.
inline constexpr double kChanceChainsAllowed = 0.01;

struct PackToDate {
    std::uint64_t firstLine = 0;
    const packs::PackSpec* pack = nullptr;
    packs::PackLines lines;
};

class RecordDating {
  public:
    explicit RecordDating(const DatingRange& range);
    ~RecordDating();
    RecordDating(RecordDating&&) noexcept;
    RecordDating& operator=(RecordDating&&) noexcept;

    // Runs in the record's order, each followed by its packs in order; `startLine` is the line of
    // its start marker.
    void startRun(std::uint64_t number, std::uint64_t startLine);
    void addPack(const PackToDate& pack);
    // The current run was written while the run before it was still open: two windows of karunemo
    // at once, whose packs can share a second.
    void markOpenAlongside();
    // A line karunemo never writes where it stands.
    void addStrayLine(std::uint64_t line);

    std::size_t runs() const;
    const DatingRange& range() const { return range_; }
    const StrayLines& strayLines() const { return stray_; }

    // Dates every run, on up to `threads` threads (0: the cores the process may use), then hands
    // each run's dating to `each`, in the record's order. `progress` is told now and then the
    // share of the work done, from 0 to 1.
    void date(const std::function<void(const RunDating&)>& each, unsigned threads = 0,
              const std::function<void(double)>& progress = {}) const;

    // As date(), after handing every run's dating to `look` first: for what an output must know
    // of all the runs before it writes the first.
    void dateLookingFirst(const std::function<void(const RunDating&)>& look,
                          const std::function<void(const RunDating&)>& each, unsigned threads = 0,
                          const std::function<void(double)>& progress = {}) const;

    // Every run's dating at once, for a record small enough to hold them.
    std::vector<RunDating> date(unsigned threads = 0,
                                const std::function<void(double)>& progress = {}) const;

  private:
    struct Store;

    DatingRange range_;
    StrayLines stray_;
    std::unique_ptr<Store> store_;
};

}  // namespace karunemo::tally

// When each pack of a record was opened. Every pack is drawn from the generator reseeded with the
// clock's second, so its cards tell the seconds that could have drawn it; a run's packs, each at
// least a second after the one before and at most a gap limit after it, and the runs in the
// record's order, pin those seconds down to a chain. Where no chain fits, the packs that break it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "packs/pack_spec.h"
#include "packs/seed_search.h"

namespace karunemo::tally {

// The last second a seed can be: the clock's reading is taken modulo 2^32.
inline constexpr std::uint32_t kLastSeed = 0xFFFF'FFFF;
inline constexpr std::uint32_t kDefaultMaxGap = 3600;
// The first day a pack is looked for at: no record is older.
inline constexpr std::u8string_view kEarliestDay = u8"2000-01-01";
// The file system rounds a file's time and clocks step, so the record's last write is given this
// many seconds.
inline constexpr std::uint32_t kModificationMargin = 60;

struct DatingRange {
    constexpr DatingRange() = default;
    constexpr DatingRange(std::uint32_t first, std::uint32_t last, std::uint32_t maxGap,
                          std::optional<std::uint32_t> written = std::nullopt)
        : first(first), last(last), maxGap(maxGap), written(written) {}

    // The seconds that can have seeded a pack, both included: from 2000 on, up to the present
    // moment.
    std::uint32_t first = 0;
    std::uint32_t last = kLastSeed;
    // The longest gap, in seconds, between two packs of one run.
    std::uint32_t maxGap = kDefaultMaxGap;
    // The record's last write, when it was read from a file: the runs are looked for up to it
    // (and its margin) first, and the gap from the record's last pack to it weighs in the rule.
    std::optional<std::uint32_t> written;

    // Where the runs are looked for first: up to the last write and its margin.
    std::uint32_t likelyLast() const;
};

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

enum class RunVerdict {
    // No pack: nothing to date.
    NoPacks,
    // One placement fits, or one is lighter than every other by the margin.
    Dated,
    // Several placements fit and none wins by the margin: too few packs to tell.
    Explained,
    // A chain of all its packs fits, but not after the runs before it and before the runs after.
    OutOfOrder,
    // No chain of all its packs fits anywhere in range: some packs were not drawn by karunemo, or
    // not in this order. The packs of the longest chain that stands out have their seconds.
    NotExplained,
    // More chains than can be followed: the run was not checked.
    NotChecked,
};

// A way of placing a run in time: the chains that differ only inside the run's own span count as
// one, since they agree on when the run was.
struct ChainCandidate {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    double weight = 0;
    std::uint64_t chains = 0;
};

struct DatedPack {
    std::uint64_t firstLine = 0;
    const packs::PackSpec* pack = nullptr;
    // Nothing when no second in reach draws this pack where it stands.
    std::optional<std::uint32_t> second;
    // Other seconds that a chain of the same placement gives this pack: 0 when it is sure.
    std::uint64_t otherSeconds = 0;
    // Drawn in the same second as the pack before it, so from the same seed: only two windows of
    // karunemo open at once write that.
    bool sameSecondAsBefore = false;
    // For a pack left out of a run's chain: the gap limit with which the whole run would fit.
    std::optional<std::uint32_t> fitsWithMaxGap;
};

struct RunDating {
    std::uint64_t run = 0;
    std::uint64_t startLine = 0;
    RunVerdict verdict = RunVerdict::NoPacks;
    // Every pack; for Dated, OutOfOrder and NotExplained each with the second the chain gives it.
    std::vector<DatedPack> packs;
    // The placements that fit, lightest first (the latest first among equals), at most
    // kCandidatesKept; and how many fit in all (at least that many when countIsLowerBound: the
    // run's seconds were not all searched).
    std::vector<ChainCandidate> candidates;
    std::uint64_t candidateCount = 0;
    bool countIsLowerBound = false;
    // Two windows of karunemo wrote this run together: some packs share a second.
    bool overlapped = false;
    // Dated only after the record's last write: the file's time is earlier than its packs.
    bool afterFileTime = false;
    // The seconds the run lies in, for choosing runs by time: for a dated run its first and last
    // pack's, for an explained one from the earliest to the latest its placements allow; none for
    // the other verdicts.
    std::optional<std::uint32_t> spanFirst;
    std::optional<std::uint32_t> spanLast;
    // How strong the check is: over the run's packs, the largest chance that a pack drawn at random
    // and put in that place would still be explained by some second in its reach.
    double strength = 0;
};

// What the record holds beside its runs that karunemo never writes.
struct StrayLines {
    std::uint64_t count = 0;
    // The first of them, to name.
    std::vector<std::uint64_t> first;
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

// When each pack of a record was opened. Every pack is drawn from the generator reseeded with the
// clock's second, so its cards tell the seconds that could have drawn it; a run's packs, each at
// least a second after the one before and at most a gap limit after it, and the runs in the
// record's order, pin those seconds down to a chain. Where no chain fits, the packs that break it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "packs/pack_spec.h"
#include "packs/seed_search.h"

namespace karunemo::tally {

// The last second a seed can be: the clock's reading is taken modulo 2^32.
inline constexpr std::uint32_t kLastSeed = 0xFFFF'FFFF;
inline constexpr std::uint32_t kDefaultMaxGap = 3600;

struct DatingRange {
    // The seconds that can have seeded a pack, both included.
    std::uint32_t first = 0;
    std::uint32_t last = kLastSeed;
    // The longest gap, in seconds, between two packs of one run.
    std::uint32_t maxGap = kDefaultMaxGap;
};

// The rule that chooses among the chains that fit a run: a chain's weight is the sum, over its
// gaps, of the natural logarithm of the gap in seconds, and the lightest chain is chosen when it is
// lighter than every other by at least this much (ln 1000: a thousand times likelier, when a
// player's gaps are as often seconds as hours). A sum of gaps would only be the run's span.
inline constexpr double kChosenChainMargin = 6.907755278982137;
// How many of the chains that fit are kept to be shown.
inline constexpr std::size_t kCandidatesKept = 5;

struct PackToDate {
    std::uint64_t firstLine = 0;
    const packs::PackSpec* pack = nullptr;
    packs::PackLines lines;
};

enum class RunVerdict {
    // No pack: nothing to date.
    NoPacks,
    // One chain fits, or one is lighter than every other by the margin.
    Dated,
    // Several chains fit and none wins by the margin: too few packs to tell.
    Undetermined,
    // A chain of all its packs fits, but not after the runs before it and before the runs after.
    OutOfOrder,
    // No chain of all its packs fits anywhere in range: some packs were not drawn by karunemo, or
    // not in this order.
    Broken,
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
};

struct RunDating {
    std::uint64_t run = 0;
    std::uint64_t startLine = 0;
    RunVerdict verdict = RunVerdict::NoPacks;
    // For Dated, OutOfOrder and Broken: every pack with the second the chosen chain gives it.
    std::vector<DatedPack> packs;
    // The placements that fit, lightest first (the latest first among equals), at most
    // kCandidatesKept; and how many fit in all
    // (at least that many when countIsLowerBound: too many to follow).
    std::vector<ChainCandidate> candidates;
    std::uint64_t candidateCount = 0;
    bool countIsLowerBound = false;
    // Two windows of karunemo wrote this run together: some packs share a second.
    bool overlapped = false;
    // How strong the check is: over the run's packs, the largest chance that a pack drawn at random
    // and put in that place would still be explained by some second in its reach.
    double strength = 0;
};

class RecordDating {
  public:
    explicit RecordDating(const DatingRange& range);

    // Runs in the record's order, each followed by its packs in order; `startLine` is the line of
    // its start marker.
    void startRun(std::uint64_t number, std::uint64_t startLine);
    void addPack(const PackToDate& pack);

    std::size_t runs() const { return runs_.size(); }
    const DatingRange& range() const { return range_; }

    // Dates every run, on up to `threads` threads (0: one per core). `progress` is told now and
    // then the share of the work done, from 0 to 1.
    std::vector<RunDating> date(unsigned threads = 0,
                                const std::function<void(double)>& progress = {}) const;

  private:
    struct Run {
        std::uint64_t number = 0;
        std::uint64_t startLine = 0;
        std::vector<PackToDate> packs;
    };

    DatingRange range_;
    std::vector<Run> runs_;
};

}  // namespace karunemo::tally

// What the dating finds, as the outputs are handed it: the range searched, and for each run its
// verdict, its packs' seconds and the placements that fit; beside the runs, the lines karunemo
// never writes. Figures only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "packs/pack_spec.h"

namespace karunemo::tally {

// The last second a seed can be: the clock's reading is taken modulo 2^32.
inline constexpr std::uint32_t kLastSeed = 0xFFFF'FFFF;
inline constexpr std::uint32_t kDefaultMaxGap = 3600;

struct DatingRange {
    // The seconds that can have seeded a pack, both included: from 2000 on, up to the present
    // moment.
    std::uint32_t first = 0;
    std::uint32_t last = kLastSeed;
    // The longest gap, in seconds, between two packs of one run.
    std::uint32_t maxGap = kDefaultMaxGap;
    // The record's last write, when it was read from a file: the runs are looked for up to it
    // (and its margin) first, and the gap from the record's last pack to it weighs in the rule.
    std::optional<std::uint32_t> written;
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

}  // namespace karunemo::tally

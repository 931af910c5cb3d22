// What a run of the record is, once the runs that stand out are placed: judged in the seconds
// its anchors leave it, or past the record's last write, or where it fits alone, or, where no
// chain of all its packs fits, by the longest chain of its packs that stands out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "tally/stats/dating_passes.h"
#include "tally/stats/record_dating.h"
#include "tally/stats/run_judgement.h"

namespace karunemo::tally {

// The seconds a run is judged in: after the anchors before it can end, before the anchors after
// it can start.
struct RunWindow {
    SecondSpan seconds;
    // No anchor after it: it may lie after the record's last write too.
    bool lastOfTheRecord = false;
};

std::vector<RunWindow> windowsBetweenAnchors(const RunPlaces& places, SecondSpan likely,
                                             SecondSpan range);

struct RunOutcome;

// The windows again once runs are judged: between the runs dated before and after each, which is
// what its candidates and counts answer to.
std::vector<RunWindow> windowsBetweenDated(const std::vector<RunOutcome>& outcomes,
                                           SecondSpan likely, SecondSpan range);

struct RunOutcome {
    RunVerdict verdict = RunVerdict::NoPacks;
    bool countIsLowerBound = false;
    bool afterFileTime = false;
    std::uint64_t candidateCount = 0;
    std::vector<ChainCandidate> candidates;
    std::optional<SecondSpan> span;
    // For a dated run: how far all its placements reach, which bounds the runs around it.
    std::optional<RunPlace> reach;
    // Each pack's second, where the verdict gives one, and the other seconds its placement allows.
    std::vector<std::optional<Second>> seconds;
    std::vector<std::uint64_t> otherSeconds;
    // For a run not explained: the gap limit with which its packs left out would fit.
    std::optional<Second> fitsWithMaxGap;
    double strength = 0;
};

// The outcome of a run whose window `judgement` judged, when it found a chain there.
std::optional<RunOutcome> outcomeOf(const WindowJudgement& judgement);

// The outcome of the run-th run with packs, `chains` its packs.
RunOutcome judgeRun(const RunChains& chains, const RunWindow& window, const RunPlaces& places,
                    std::size_t run, SecondSpan likely, SecondSpan range);

}  // namespace karunemo::tally

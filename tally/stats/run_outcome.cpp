#include "tally/stats/run_outcome.h"

#include <algorithm>

namespace karunemo::tally {
namespace {

std::vector<ChainCandidate> candidatesOf(const std::vector<ChainPlacement>& placements) {
    std::vector<ChainCandidate> candidates;
    for (const ChainPlacement& placement : placements) {
        candidates.push_back({static_cast<std::uint32_t>(placement.first),
                              static_cast<std::uint32_t>(placement.last), placement.weight,
                              placement.chains});
    }
    return candidates;
}

void takeChain(RunOutcome& judged, const LightestChain& chain) {
    judged.seconds.assign(chain.seconds.begin(), chain.seconds.end());
    judged.otherSeconds = chain.otherSeconds;
}

// The run as its window says, when the window holds a chain of it.
bool takeWindow(RunOutcome& judged, const WindowJudgement& window) {
    switch (window.outcome) {
        case WindowOutcome::NoChain:
            return false;
        case WindowOutcome::TooMany:
            judged.verdict = RunVerdict::NotChecked;
            return true;
        case WindowOutcome::Dated:
            judged.verdict = RunVerdict::Dated;
            takeChain(judged, *window.chain);
            break;
        case WindowOutcome::Explained:
            judged.verdict = RunVerdict::Explained;
            break;
    }
    judged.candidateCount = window.count;
    judged.countIsLowerBound = window.countIsLowerBound;
    judged.candidates = candidatesOf(window.candidates);
    judged.span = window.span;
    if (window.outcome == WindowOutcome::Dated) {
        judged.reach = RunPlace::of(window.reach);
    }
    return true;
}

// Each run between the runs that bound it: after the latest last second that the ones before it
// can reach, before the earliest first second of the ones after it; a bounding run's own window
// holds it whole.
std::vector<RunWindow> windowsBetween(const std::vector<std::optional<RunPlace>>& bounds,
                                      SecondSpan likely, SecondSpan range) {
    const std::size_t count = bounds.size();
    std::vector<RunWindow> windows(count);
    Second bound = range.first - 1;
    for (std::size_t run = 0; run < count; ++run) {
        windows[run].seconds.first = bound + 1;
        if (const std::optional<RunPlace>& place = bounds[run]) {
            windows[run].seconds.first = std::min<Second>(windows[run].seconds.first, place->first);
            bound = place->earliestLast;
        }
    }
    // Past the record's last write only when a run lies there.
    bound = bound > likely.last ? range.last + 1 : likely.last + 1;
    for (std::size_t run = count; run-- > 0;) {
        windows[run].seconds.last = bound - 1;
        windows[run].lastOfTheRecord = bound == likely.last + 1;
        if (const std::optional<RunPlace>& place = bounds[run]) {
            windows[run].seconds.last = std::max<Second>(windows[run].seconds.last, place->last);
            bound = place->latestFirst;
        }
    }
    return windows;
}

}  // namespace

std::vector<RunWindow> windowsBetweenAnchors(const RunPlaces& places, SecondSpan likely,
                                             SecondSpan range) {
    return windowsBetween(places.anchors, likely, range);
}

std::vector<RunWindow> windowsBetweenDated(const std::vector<RunOutcome>& outcomes,
                                           SecondSpan likely, SecondSpan range) {
    std::vector<std::optional<RunPlace>> dated(outcomes.size());
    for (std::size_t run = 0; run < outcomes.size(); ++run) {
        if (outcomes[run].verdict == RunVerdict::Dated) {
            dated[run] = outcomes[run].reach;
        }
    }
    return windowsBetween(dated, likely, range);
}

std::optional<RunOutcome> outcomeOf(const WindowJudgement& judgement) {
    RunOutcome outcome;
    if (!takeWindow(outcome, judgement)) {
        return std::nullopt;
    }
    return outcome;
}

RunOutcome judgeRun(const RunChains& chains, const RunWindow& window, const RunPlaces& places,
                    std::size_t run, SecondSpan likely, SecondSpan range) {
    RunOutcome outcome;
    if (!places.fitsNowhere[run]) {
        if (takeWindow(outcome, judgeInWindow(chains, window.seconds))) {
            outcome.afterFileTime = outcome.span && outcome.span->first > likely.last;
            return outcome;
        }
        // After the runs dated before it, the run may lie past the record's last write, where
        // it is taken only as a chain that chance would hardly give there.
        const SecondSpan pastTheWrite{likely.last + 1, range.last};
        if (window.lastOfTheRecord &&
            chains.search().chanceChains(pastTheWrite.length()) < kChanceChainsAllowed &&
            takeWindow(outcome, judgeInWindow(chains, pastTheWrite))) {
            outcome.afterFileTime = true;
            return outcome;
        }
    }
    if (const std::optional<RunPlace>& elsewhere = places.elsewhere[run]) {
        // Where the run fits alone, shown at its lightest chain there.
        const SecondSpan alone{elsewhere->first, elsewhere->last};
        const WindowJudgement there = judgeInWindow(chains, alone);
        outcome.verdict = RunVerdict::OutOfOrder;
        if (const std::optional<LightestChain> chain = chains.search().lightest(alone)) {
            takeChain(outcome, *chain);
        }
        outcome.candidates = candidatesOf(there.candidates);
        outcome.candidateCount = there.count;
        return outcome;
    }
    outcome.verdict = RunVerdict::NotExplained;
    outcome.seconds =
        longestChainThatStandsOut(chains, window.seconds.length() > 0 ? window.seconds : likely);
    outcome.fitsWithMaxGap = gapLimitThatFits(
        chains, outcome.seconds, window.seconds.length() > 0 ? window.seconds : likely, range);
    outcome.otherSeconds.assign(chains.packs.size(), 0);
    return outcome;
}

}  // namespace karunemo::tally

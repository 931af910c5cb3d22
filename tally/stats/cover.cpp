#include "tally/stats/cover.h"

#include <algorithm>
#include <optional>

namespace karunemo::tally {
namespace {

// Seconds that move the generator's draws by only a step or two: packs opened this close are not
// independent draws.
constexpr std::uint32_t kBackToBackSeconds = 2;

bool hasPacksBackToBack(const RunDating& dating) {
    std::optional<std::uint32_t> before;
    for (const DatedPack& pack : dating.packs) {
        if (before && pack.second && *pack.second > *before &&
            *pack.second - *before <= kBackToBackSeconds) {
            return true;
        }
        before = pack.second;
    }
    return false;
}

}  // namespace

void CoverCount::addDating(const RunDating& dating, TimeChoice choice) {
    figures_.dated = true;
    ++figures_.runsInRecord;
    if (choice != TimeChoice::LeftOut) {
        audit_.addRun(dating, choice == TimeChoice::Chosen);
    }
    const bool hasPacks = dating.verdict != RunVerdict::NoPacks;
    if (choice == TimeChoice::Undecided) {
        figures_.withoutTime += hasPacks ? 1 : 0;
        return;
    }
    if (choice == TimeChoice::LeftOut) {
        return;
    }
    ++figures_.runsChosen;
    figures_.packsOpened += dating.packs.size();
    figures_.backToBack = figures_.backToBack || hasPacksBackToBack(dating);
    // A run explained at several seconds has a span to be chosen by, but no time of its own.
    if (dating.verdict != RunVerdict::Dated || !dating.spanFirst || !dating.spanLast) {
        figures_.withoutTime += hasPacks ? 1 : 0;
        return;
    }
    figures_.first = std::min(figures_.first.value_or(*dating.spanFirst), *dating.spanFirst);
    figures_.last = std::max(figures_.last.value_or(*dating.spanLast), *dating.spanLast);
}

void CoverCount::finishDating(const StrayLines& stray) {
    figures_.passes = audit_.figures(stray).passes;
}

void CoverCount::setUndated(std::uint64_t runsInRecord, std::uint64_t runsChosen,
                            std::uint64_t packsOpened) {
    figures_.runsInRecord = runsInRecord;
    figures_.runsChosen = runsChosen;
    figures_.packsOpened = packsOpened;
}

}  // namespace karunemo::tally

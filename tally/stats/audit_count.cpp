/*
 * Tallies the dated runs one at a time into running figures, then derives the pass or fail from
 * the counts that fail an audit. Runs are added first, and the stray lines join only when the
 * figures are asked for.
 */
#include "tally/stats/audit_count.h"

#include <algorithm>

#include "tally/stats/record_dating.h"

namespace karunemo::tally {

void AuditCount::addRun(const RunDating& dating, bool chosen) {
    if (!chosen) {
        ++figures_.undecided;
        return;
    }
    figures_.withPacks += dating.verdict != RunVerdict::NoPacks ? 1 : 0;
    if (dating.verdict == RunVerdict::Dated) {
        ++figures_.dated;
        figures_.packsDated += dating.packs.size();
    }
    figures_.outOfOrder += dating.verdict == RunVerdict::OutOfOrder ? 1 : 0;
    figures_.notChecked += dating.verdict == RunVerdict::NotChecked ? 1 : 0;
    if (dating.verdict == RunVerdict::NotExplained) {
        // A pack without a second is one left unexplained; packs of runs with other verdicts are
        // not counted here.
        figures_.packsUnexplained += static_cast<std::uint64_t>(
            std::count_if(dating.packs.begin(), dating.packs.end(),
                          [](const DatedPack& pack) { return !pack.second; }));
    }
}

AuditFigures AuditCount::figures(const StrayLines& stray) const {
    // Works on a copy, so asking for the figures leaves the tally unchanged.
    AuditFigures figures = figures_;
    figures.stray = stray;
    // Undecided runs do not enter the verdict.
    figures.passes = stray.count == 0 && figures.packsUnexplained == 0 && figures.outOfOrder == 0 &&
                     figures.notChecked == 0;
    return figures;
}

AuditRange auditRange(const DatingRange& range) {
    return {range.first, likelyLast(range), range.maxGap};
}

}  // namespace karunemo::tally

// The cover of an output, counted from the runs it chooses: as they are read, or as the dating
// hands them on.
#pragma once

#include <cstdint>

#include "tally/stats/audit_count.h"
#include "tally/stats/cover_figures.h"
#include "tally/stats/record_dating.h"
#include "tally/stats/time_selection.h"

namespace karunemo::tally {

class CoverCount {
  public:
    // `run` is the run's number, for one run.
    explicit CoverCount(CoveredRuns runs, std::uint64_t run = 0) {
        figures_.runs = runs;
        figures_.run = run;
    }

    // Each run of the record as the dating hands it on, and whether the selection chooses it;
    // then, after the last, the lines karunemo never writes, for the audit's verdict.
    void addDating(const RunDating& dating, TimeChoice choice);
    void finishDating(const StrayLines& stray);
    // For an output that does not date the record: the record's runs, and the packs counted.
    void setUndated(std::uint64_t runsInRecord, std::uint64_t runsChosen,
                    std::uint64_t packsOpened);

    const CoverFigures& figures() const { return figures_; }

  private:
    CoverFigures figures_;
    AuditCount audit_;
};

}  // namespace karunemo::tally

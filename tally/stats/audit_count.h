// The audit's verdict, counted run by run as the dating hands the runs on: every chosen run has no
// packs, is dated or is explained, and no stray line stands.
#pragma once

#include "tally/stats/audit_figures.h"
#include "tally/stats/dating_figures.h"

namespace karunemo::tally {

class AuditCount {
  public:
    // A run the audit lists. One the selection can neither choose nor leave out (not `chosen`) is
    // counted apart and not judged.
    void addRun(const RunDating& dating, bool chosen);
    // The verdict over the runs added; the lines karunemo never writes fail it too.
    AuditFigures figures(const StrayLines& stray) const;

  private:
    AuditFigures figures_;
};

// What the audit's heading names of the range: from its first second up to where the runs are
// looked for first, the record's last write and its margin, since a run found only after it says
// so where it stands.
AuditRange auditRange(const DatingRange& range);

}  // namespace karunemo::tally

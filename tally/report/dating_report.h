// The dating as the player reads it: the times under each run of --runs, the audit of --audit
// with its verdict, and the audit's CSV. Each is written run by run, as the runs are dated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tally/report/time_text.h"
#include "tally/stats/audit_figures.h"
#include "tally/stats/dating_figures.h"

namespace karunemo::tally {

// The line under a run of --runs: its first and last pack's times, or why it has none; nothing
// for a run without packs.
void appendRunTimes(std::string& out, const RunDating& dating, const UtcOffsetAt& offsetAt);

// The audit of a record, in code page 932: a heading, each run's part, and the verdict over the
// runs chosen.
class AuditText {
  public:
    explicit AuditText(UtcOffsetAt offsetAt) : offsetAt_(std::move(offsetAt)) {}

    // The record's name and the range searched.
    // `cover` is the output's opening lines.
    std::string heading(std::string_view cover, const AuditRange& range) const;
    // A run's part. A run that the selection can neither choose nor leave out is listed and
    // marked. The first run with candidate times says what their weight is.
    std::string run(const RunDating& dating, bool chosen);
    // The verdict, and what fails it.
    std::string verdict(const AuditFigures& figures) const;

  private:
    UtcOffsetAt offsetAt_;
    bool weightExplained_ = false;
};

// One record's line in the table that closes the audits of several records: its name as shown,
// and for a record audited the runs chosen, the packs they hold, the packs of the runs dated and
// the verdict.
struct RecordAudit {
    std::string shownName;
    bool audited = false;
    std::uint64_t runsChosen = 0;
    std::uint64_t packs = 0;
    std::uint64_t packsDated = 0;
    bool passes = false;
};

// The table, in code page 932; a record not audited is said to be so, its reason being on
// standard error.
std::string recordsTableText(const std::vector<RecordAudit>& records);

// The audit's CSV: one row per pack: run, line, pack, second in ISO 8601 with its offset,
// verdict; UTF-8 with a byte-order mark and CR LF line ends. With several records, the heading
// `namesRecord` and each row opens with `rowStart` (csvRowStart's).
std::string auditCsvHeading(bool namesRecord = false);
std::string auditCsvRows(const RunDating& dating, const UtcOffsetAt& offsetAt,
                         std::string_view rowStart = {});

}  // namespace karunemo::tally

// The dating as the player reads it: the times under each run of --runs, the audit of --audit
// with its verdict, and the audit's CSV. Each is written run by run, as the runs are dated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tally/report/time_text.h"
#include "tally/stats/record_dating.h"

namespace karunemo::tally {

// The line under a run of --runs: its first and last pack's times, or why it has none; nothing
// for a run without packs.
void appendRunTimes(std::string& out, const RunDating& dating, const UtcOffsetAt& offsetAt);

// The audit of a record, in code page 932: a heading, each run's part, and the verdict over the
// runs chosen, which it counts as they go.
class AuditText {
  public:
    explicit AuditText(UtcOffsetAt offsetAt) : offsetAt_(std::move(offsetAt)) {}

    // The record's name and the range searched.
    // `cover` is the output's opening lines.
    std::string heading(std::string_view cover, const DatingRange& range) const;
    // A run's part. A run that the selection can neither choose nor leave out is listed, marked,
    // and not counted in the verdict.
    std::string run(const RunDating& dating, bool chosen);
    // The verdict; the lines karunemo never writes fail it too.
    std::string verdict(const StrayLines& stray) const;
    // Whether every chosen run has no packs, is dated or is explained, and no stray line stands:
    // what --audit's exit status says.
    bool passes(const StrayLines& stray) const;

  private:
    UtcOffsetAt offsetAt_;
    std::uint64_t withPacks_ = 0;
    std::uint64_t dated_ = 0;
    std::uint64_t packsUnexplained_ = 0;
    std::uint64_t outOfOrder_ = 0;
    std::uint64_t notChecked_ = 0;
    std::uint64_t undecided_ = 0;
};

// The audit's CSV: one row per pack: run, line, pack, second in ISO 8601 with its offset,
// verdict; UTF-8 with a byte-order mark and CR LF line ends.
std::string auditCsvHeading();
std::string auditCsvRows(const RunDating& dating, const UtcOffsetAt& offsetAt);

}  // namespace karunemo::tally

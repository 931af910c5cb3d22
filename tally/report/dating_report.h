// The dating as the player reads it: the times under each run of --runs, the audit of --audit
// with its verdict, and the audit's CSV.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tally/report/time_text.h"
#include "tally/stats/record_dating.h"

namespace karunemo::tally {

// Whether every pack of every run is explained in the record's order: what --audit's exit status
// says. A run too short to date is explained, only not pinned down.
bool auditPasses(const std::vector<RunDating>& datings);

// The line under a run of --runs: its first and last pack's times, or why it has none; nothing
// for a run without packs.
void appendRunTimes(std::string& out, const RunDating& dating, const UtcOffsetAt& offsetAt);

// The audit of `datings` (every run, or the one selected) of the record named `shownName`, ending
// in its verdict, in code page 932.
std::string auditText(const std::vector<RunDating>& datings, std::string_view shownName,
                      const DatingRange& range, const UtcOffsetAt& offsetAt);

// One row per pack: run, line, pack, second in ISO 8601 with its offset, verdict; UTF-8 with a
// byte-order mark and CR LF line ends.
std::string auditCsv(const std::vector<RunDating>& datings, const UtcOffsetAt& offsetAt);

}  // namespace karunemo::tally

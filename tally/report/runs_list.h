// The list that `karunemo-tally --runs` shows: a heading, then one line per run.
#pragma once

#include <string>

#include "tally/record/record_vocabulary.h"
#include "tally/stats/run_figures.h"

namespace karunemo::tally {

// The heading of --runs, and one run's line under it, in code page 932.
void appendRunsHeading(std::string& out);
void appendRunLine(std::string& out, const RunSummary& run, const RecordVocabulary& vocabulary);

}  // namespace karunemo::tally

// How an output of karunemo-tally tells what went wrong and ends: a line of standard error after
// the program's name, the usage line after a mistake, and the exit status each trouble has.
#pragma once

#include <string_view>

#include "tally/stats/record_tally.h"
#include "tally/tally_outputs.h"
#include "tally/tally_program.h"

namespace karunemo::tally {

// One line of standard error, after the program's name.
void writeError(const TallyStreams& streams, std::string_view message);

// The message, then the usage line; returns kUsageError.
int usageError(const TallyStreams& streams, std::string_view message);

// `shownName` could not be read, for `failure`; returns kFailure.
int cannotRead(const TallyStreams& streams, std::string_view shownName, std::string_view failure);

// The run --run names is not in the record the tally read; returns kUsageError.
int noSuchRun(const Pipe& pipe, const RecordTally& tally);

// Everything written has gone out, or the reason it could not goes to standard error: kSuccess or
// kFailure.
int finishOutput(const TallyStreams& streams);

}  // namespace karunemo::tally

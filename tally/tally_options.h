// karunemo-tally's command line: [--runs] [--run N] [--pool] [--counts] [--csv] [--version]
// [-h | --help] [--] [record file].
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tally/stats/record_runs.h"

namespace karunemo::tally {

struct TallyOptions {
    bool showHelp = false;
    bool showVersion = false;
    bool withCounts = false;
    bool asCsv = false;
    bool listRuns = false;
    bool showPool = false;
    // The run that --run names, and the value as it was given; nothing for the whole record.
    std::optional<RunChoice> run;
    std::u8string runValue;
    // Empty for the record in the working directory.
    std::u8string recordName;
};

struct ParsedOptions {
    TallyOptions options;
    // Empty when the command line is good; otherwise what is wrong with it, in code page 932.
    std::string usageError;
};

// Help wins over everything else on the line, even over a mistake; "--" ends the options, so
// that a record whose name starts with "-" can be named.
ParsedOptions parseTallyOptions(const std::vector<std::u8string>& arguments);

}  // namespace karunemo::tally

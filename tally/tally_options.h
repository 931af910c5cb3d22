// karunemo-tally's command line, as one table: each option's names, its value if it takes one,
// its lines in --help and the output it chooses. The parser, the usage line and --help are all
// drawn from the table, so adding an option is adding a row (and its case in runTally's switch
// when it chooses a new output).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "tally/stats/record_dating.h"
#include "tally/stats/record_runs.h"
#include "tally/time/utc_offset.h"

namespace karunemo::tally {

// What the program writes, from the strongest: an option of a stronger output wins over the
// others on the line. PoolCsv, the pool's cards as CSV, is what --pool and --csv choose together.
enum class Output {
    Help,
    Version,
    Audit,
    Runs,
    Csv,
    PoolCsv,
    Pool,
    Svg,
    Chart,
    ReportWithCounts,
    Report,
};

// What an option does besides choosing an output.
enum class OptionRole {
    ChoosesOutput,
    // Chooses its output too, and takes the name of the file that output goes to.
    WritesFile,
    SelectsRun,
    // The range of seconds and the gap limit of the dating, and the zone its times are shown in.
    SetsSince,
    SetsUntil,
    SetsMaxGap,
    ShowsUtc,
    EndsOptions,
};

struct OptionRow {
    // Its names; the second is empty for an option of one name.
    std::u8string_view name;
    std::u8string_view otherName;
    // The value's name in the usage line and the help, for an option that takes one.
    std::string_view valueName;
    // Its lines in --help, in code page 932, each ending in a line feed.
    std::string_view help;
    OptionRole role;
    Output output;  // for OptionRole::ChoosesOutput and WritesFile
};

// In the order of the usage line and --help.
extern const std::array<OptionRow, 15> kOptionRows;

struct TallyOptions {
    Output output = Output::Report;
    // The run that --run names, and the value as it was given; nothing for the whole record.
    std::optional<RunChoice> run;
    std::u8string runValue;
    // Where --svg writes its picture; "-" for standard output.
    std::u8string pictureFile;
    // --audit with --csv: the audit's CSV rather than the cards'.
    bool auditAsCsv = false;
    // The dating's range as --since and --until set it, in seconds since 1970-01-01 UTC; nothing
    // for the default ends.
    std::optional<std::int64_t> since;
    std::optional<std::int64_t> until;
    std::uint32_t maxGap = kDefaultMaxGap;
    bool utc = false;
    // Empty for the record in the working directory.
    std::u8string recordName;
};

struct ParsedOptions {
    TallyOptions options;
    // Empty when the command line is good; otherwise what is wrong with it, in code page 932.
    std::string usageError;
};

// Help, and after it the version, win over everything else on the line, even over a mistake; "--"
// ends the options, so that a record whose name starts with "-" can be named. Times in local time
// are read in the zone that `localOffsetAt` gives.
ParsedOptions parseTallyOptions(const std::vector<std::u8string>& arguments,
                                const UtcOffsetAt& localOffsetAt = platform::localUtcOffsetAt);

// The usage line that follows a usage error, and the text of --help, in code page 932.
std::string usageText();
std::string helpText();

}  // namespace karunemo::tally

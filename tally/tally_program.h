// The whole of karunemo-tally, from its arguments to its exit status, over streams and a record
// reader handed in: the program's main and its fuzz target both run it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tally/time/utc_offset.h"
#include "text/console.h"

namespace karunemo::tally {

inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;  // the record could not be read, or the output written
inline constexpr int kUsageError = 2;

// Reads the record named `name` from start to end, handing its bytes to `consume` piece by piece;
// returns an empty string on success, otherwise why it failed, code page 932.
using RecordReader = std::function<std::string(
    std::u8string_view name, const std::function<void(std::string_view)>& consume)>;

// Writes `bytes` as the whole of the file named `name`, never leaving half of them under it, and
// never taking the place of the file named `keptName` (the record) by whatever name it is
// reached, nor of a file that is not one of the program's own; returns an empty string on
// success, otherwise why it failed, in code page 932.
using FileReplacer = std::function<std::string(std::u8string_view name, std::string_view bytes,
                                               std::u8string_view keptName)>;

// Whether two names lead to one and the same file.
using SameFile = std::function<bool(std::u8string_view first, std::u8string_view second)>;

struct TallyStreams {
    // The report, the runs, the pool and the charts: code page 932 texts, shown in the user's
    // character set.
    text::Console& output;
    // The CSV and the SVG, whose bytes go out as they are.
    text::Console& exactOutput;
    text::Console& errors;
    // Empty while everything written to the output has gone out; otherwise why it could not.
    std::function<std::string()> outputFailure;
    // The columns that a chart may take.
    int chartWidth;
    // Where --svg FILE goes.
    FileReplacer replaceFile;
    SameFile sameFile;
};

// What the dating needs from the world: the present moment, when a record was last written (nothing
// for a pipe), the local time zone, and whether standard error is a terminal that can show the
// progress of a long search.
struct TallyClock {
    std::function<std::int64_t()> now;
    std::function<std::optional<std::int64_t>(std::u8string_view name)> modificationTime;
    UtcOffsetAt localOffsetAt;
    bool errorsAreATerminal = false;
};

// The system's clock, the file system's times and zone, and standard error as it is.
TallyClock systemClock();

// `version` is what --version shows after the program's name.
int runTally(const std::vector<std::u8string>& arguments, const RecordReader& readRecord,
             const TallyStreams& streams, std::string_view version,
             const TallyClock& clock = systemClock());

}  // namespace karunemo::tally

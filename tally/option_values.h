// The values of karunemo-tally's options, each read by the parser its row names: the run of
// --run, the file of --svg, the list of --deck, the times of --since and --until, the gap of
// --max-gap.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tally/stats/record_runs.h"
#include "tally/tally_options.h"
#include "tally/time/time_argument.h"

namespace karunemo::tally {

// A usage mistake: `what`, then the argument it is about as it is shown.
std::string mistake(std::string_view what, std::u8string_view argument);

// `--run`'s value: N (from 1), `last`, or -1, -2, ...; nothing for anything else. 0 and -0 are
// kept, to be told that no such run exists.
std::optional<RunChoice> parseRunChoice(std::u8string_view text);

// Each reads its option's value into `options`, as a ValueParser: an empty string, or what is
// wrong with the value, in code page 932.
std::string parseRun(std::u8string_view value, TallyOptions& options, const TimeReading& reading);
std::string parsePictureFile(std::u8string_view value, TallyOptions& options,
                             const TimeReading& reading);
std::string parseDeckFile(std::u8string_view value, TallyOptions& options,
                          const TimeReading& reading);
std::string parseSince(std::u8string_view value, TallyOptions& options, const TimeReading& reading);
std::string parseUntil(std::u8string_view value, TallyOptions& options, const TimeReading& reading);
std::string parseMaxGap(std::u8string_view value, TallyOptions& options,
                        const TimeReading& reading);

}  // namespace karunemo::tally

#include "tally/tally_options.h"

#include <algorithm>
#include <string_view>

#include "tally/report/shown_text.h"
#include "tally/report/tally_texts.h"

namespace karunemo::tally {
namespace {

bool isHelp(std::u8string_view argument) {
    return argument == u8"-h" || argument == u8"--help";
}

std::string mistake(std::string_view what, std::u8string_view argument) {
    std::string message(what);
    appendShownArgument(message, argument);
    return message;
}

}  // namespace

ParsedOptions parseTallyOptions(const std::vector<std::u8string>& arguments) {
    ParsedOptions parsed;
    TallyOptions& options = parsed.options;
    const auto optionsEnd = std::find(arguments.begin(), arguments.end(), u8"--");
    options.showHelp = std::any_of(arguments.begin(), optionsEnd, isHelp);
    if (options.showHelp) {
        return parsed;
    }
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        const bool isOption = argument < optionsEnd && argument->starts_with(u8"-");
        if (argument == optionsEnd) {
            continue;
        } else if (isOption && *argument == u8"--counts") {
            options.withCounts = true;
        } else if (isOption && *argument == u8"--csv") {
            options.asCsv = true;
        } else if (isOption && *argument == u8"--version") {
            options.showVersion = true;
        } else if (isOption && *argument == u8"--runs") {
            options.listRuns = true;
        } else if (isOption && *argument == u8"--pool") {
            options.showPool = true;
        } else if (isOption && (*argument == u8"--run" || argument->starts_with(u8"--run="))) {
            std::u8string_view value;
            if (*argument != u8"--run") {
                value = std::u8string_view(*argument).substr(6);
            } else if (argument + 1 != arguments.end() && argument + 1 != optionsEnd) {
                // The value may start with "-": --run -1.
                value = *++argument;
            } else {
                parsed.usageError = std::string(kRunNeedsValue);
                return parsed;
            }
            options.run = parseRunChoice(value);
            options.runValue = value;
            if (!options.run) {
                parsed.usageError = mistake(kBadRun, value);
                return parsed;
            }
        } else if (isOption) {
            parsed.usageError = mistake(kUnknownOption, *argument);
            return parsed;
        } else if (!options.recordName.empty()) {
            // A name once kept is never empty: an empty one is refused below.
            parsed.usageError = mistake(kTooManyFiles, *argument);
            return parsed;
        } else if (argument->empty()) {
            parsed.usageError = std::string(kEmptyFileName);
            return parsed;
        } else {
            options.recordName = *argument;
        }
    }
    if (options.listRuns && (options.showPool || options.asCsv)) {
        parsed.usageError = std::string(kRunsWithOtherList);
    }
    return parsed;
}

}  // namespace karunemo::tally

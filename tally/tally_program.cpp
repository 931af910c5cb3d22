#include "tally/tally_program.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "results_log/record_failure_reasons.h"
#include "results_log/results_log.h"
#include "tally/pipe_status.h"
#include "tally/report/dating_report.h"
#include "tally/report/shown_text.h"
#include "tally/report/tally_texts.h"
#include "tally/tally_options.h"
#include "tally/tally_outputs.h"

namespace karunemo::tally {
namespace {

// The record named, or, under its usual name, the one in the folder named or in the working folder
// (`given` empty).
std::u8string recordNameOf(const std::u8string& given) {
    if (given.empty()) {
        return std::u8string(results_log::kResultsFileNameOnDisk);
    }
    return platform::isFolder(given)
               ? platform::nameInFolder(given, results_log::kResultsFileNameOnDisk)
               : given;
}

// A record looked for under its usual name and not there, as before karunemo's first pack: the
// reason says in which folder (`folder`, empty for the working folder) and what to do.
RecordReader toldWhereItWasLookedFor(const RecordReader& readRecord, std::u8string folder) {
    return [readRecord, folder = std::move(folder)](
               std::u8string_view name, const std::function<void(std::string_view)>& consume) {
        std::string failure = readRecord(name, consume);
        if (failure == results_log::reasonOf({platform::FileFailure::NotFound, {}},
                                             results_log::RecordOperation::Read)) {
            failure.append(kFolderSearched);
            appendShownArgument(failure, platform::absoluteName(folder));
            failure.append(kWhenThereIsNoRecord);
        }
        return failure;
    };
}

}  // namespace

TallyClock systemClock() {
    return {[] {
                return std::chrono::floor<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                    .count();
            },
            platform::modificationTime, platform::localUtcOffsetAt,
            platform::isTerminal(platform::StandardStream::Error)};
}

int showHelp(const Pipe& pipe) {
    pipe.streams.output.write(helpText());
    return finishOutput(pipe.streams);
}

int showVersion(const Pipe& pipe) {
    pipe.streams.output.write(std::string(kProgramName) + " " + std::string(pipe.version) + "\n");
    return finishOutput(pipe.streams);
}

int runTally(const std::vector<std::u8string>& arguments, const RecordReader& readRecord,
             const TallyStreams& streams, std::string_view version, const TallyClock& clock) {
    const ParsedOptions parsed = parseTallyOptions(arguments, {clock.localOffsetAt, clock.now});
    const TallyOptions& options = parsed.options;
    if (!parsed.usageError.empty()) {
        return usageError(streams, parsed.usageError);
    }
    // Each record through a pipe of its own, in the order named, the worst status for all; none
    // named is the working folder's.
    const std::vector<std::u8string> given =
        options.recordNames.empty() ? std::vector<std::u8string>{u8""} : options.recordNames;
    SeveralRecords several;
    int status = kSuccess;
    for (const std::u8string& named : given) {
        std::u8string recordName = recordNameOf(named);
        const RecordReader reader =
            recordName == named ? readRecord : toldWhereItWasLookedFor(readRecord, named);
        Pipe pipe{options, reader,
                  streams, clock,
                  version, std::move(recordName),
                  {},      given.size() > 1 ? &several : nullptr};
        appendShownArgument(pipe.shownName, pipe.recordName);
        status = std::max(status, options.runner(pipe));
        // Said once: the records left would fail to be written the same way.
        if (!streams.outputFailure().empty()) {
            return status;
        }
    }
    // The audit's own status for an output that cannot be written.
    if (!several.audits.empty() && options.output == Output::Audit) {
        streams.output.write(recordsTableText(several.audits));
        if (finishOutput(streams) != kSuccess) {
            status = kUsageError;
        }
    }
    return status;
}

}  // namespace karunemo::tally

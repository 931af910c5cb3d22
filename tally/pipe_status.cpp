/*
 * Writes what went wrong to standard error and returns the exit status that goes with it, so that
 * a caller can return the result directly. Each message passes through writeError, which puts the
 * program's name before it and does not flush; the functions built on it flush the error stream
 * once their whole text is written. finishOutput belongs after the last write of a report.
 */
#include "tally/pipe_status.h"

#include <string>

#include "tally/report/shown_text.h"
#include "tally/report/tally_texts.h"
#include "text/number_text.h"

namespace karunemo::tally {

void writeError(const TallyStreams& streams, std::string_view message) {
    streams.errors.write(std::string(kProgramName) + ": " + std::string(message) + "\n");
}

int usageError(const TallyStreams& streams, std::string_view message) {
    writeError(streams, message);
    streams.errors.write(usageText());
    streams.errors.flush();
    return kUsageError;
}

int cannotRead(const TallyStreams& streams, std::string_view shownName, std::string_view failure) {
    writeError(streams, std::string(shownName) + std::string(kCannotRead) + std::string(failure));
    streams.errors.flush();
    return kFailure;
}

// A run counted back from the latest is counted among the runs with result lines. One of several
// records names itself, and the command line is not shown again for each record.
int noSuchRun(const Pipe& pipe, const RecordTally& tally) {
    const TallyOptions& options = pipe.options;
    std::string message(kNoSuchRun);
    appendShownArgument(message, options.runValue);
    if (options.run && options.run->fromLatest) {
        text::appendFilled(message, kRunsWithPacksInRecord, tally.runsWithLines());
    } else {
        text::appendFilled(message, kRunsInRecord, tally.runsInRecord());
    }
    if (pipe.several == nullptr) {
        return usageError(pipe.streams, message);
    }
    writeError(pipe.streams, pipe.shownName + std::string(kAfterRecordName) + message);
    pipe.streams.errors.flush();
    return kUsageError;
}

int finishOutput(const TallyStreams& streams) {
    // Both streams are flushed before outputFailure is asked, so that trouble met while the last
    // bytes go out is reported too and does not end as kSuccess.
    streams.output.flush();
    streams.exactOutput.flush();
    const std::string failure = streams.outputFailure();
    if (failure.empty()) {
        return kSuccess;
    }
    writeError(streams, std::string(kCannotWrite) + failure);
    streams.errors.flush();
    return kFailure;
}

}  // namespace karunemo::tally

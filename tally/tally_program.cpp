#include "tally/tally_program.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "results_log/results_log.h"
#include "tally/record/record_vocabulary.h"
#include "tally/report/record_pool.h"
#include "tally/report/runs_list.h"
#include "tally/report/shown_text.h"
#include "tally/report/tally_csv.h"
#include "tally/report/tally_report.h"
#include "tally/report/tally_texts.h"
#include "tally/stats/record_runs.h"
#include "tally/stats/record_tally.h"
#include "tally/tally_options.h"
#include "text/number_text.h"

namespace karunemo::tally {
namespace {

// No run has this number: a tally that selects it only tells the runs apart.
constexpr std::uint64_t kNoRun = std::numeric_limits<std::uint64_t>::max();

std::string tallyRecord(const RecordReader& readRecord, std::u8string_view name,
                        RecordTally& tally) {
    return tallyRecord(
        [&](const std::function<void(std::string_view)>& consume) {
            return readRecord(name, consume);
        },
        tally);
}

// One line of standard error, after the program's name.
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

int noSuchRun(const TallyStreams& streams, std::u8string_view argument, std::uint64_t runs) {
    std::string message(kNoSuchRun);
    appendShownArgument(message, argument);
    text::appendFilled(message, kRunsInRecord, runs);
    return usageError(streams, message);
}

// Everything written has gone out, or the reason it could not goes to standard error.
int finishOutput(const TallyStreams& streams) {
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

// Reads the record that the options name, counting the run they select, and hands the tally to
// `write`; `prepare` sees the tally before the reading starts. Returns the exit status.
int tallyThen(const TallyOptions& options, const RecordReader& readRecord,
              const TallyStreams& streams,
              const std::function<void(RecordTally&, std::optional<std::uint64_t>)>& prepare,
              const std::function<void(const RecordTally&, std::string_view)>& write) {
    const std::u8string recordName = options.recordName.empty()
                                         ? std::u8string(results_log::kResultsFileNameOnDisk)
                                         : options.recordName;
    std::string shownName;
    appendShownArgument(shownName, recordName);
    const RecordVocabulary& vocabulary = RecordVocabulary::ofCatalogue();

    // A run counted back from the latest needs the number of runs first: one more reading.
    std::optional<std::uint64_t> selectedRun;
    if (options.run && options.run->fromLatest) {
        RecordTally runs(vocabulary, kNoRun);
        if (const std::string failure = tallyRecord(readRecord, recordName, runs);
            !failure.empty()) {
            return cannotRead(streams, shownName, failure);
        }
        selectedRun = resolveRunChoice(*options.run, runs.runsInRecord());
        if (!selectedRun) {
            return noSuchRun(streams, options.runValue, runs.runsInRecord());
        }
    } else if (options.run) {
        selectedRun = options.run->number;
    }

    RecordTally tally(vocabulary, selectedRun);
    prepare(tally, selectedRun);
    if (const std::string failure = tallyRecord(readRecord, recordName, tally); !failure.empty()) {
        return cannotRead(streams, shownName, failure);
    }
    if (selectedRun && (*selectedRun == 0 || *selectedRun > tally.runsInRecord())) {
        return noSuchRun(streams, options.runValue, tally.runsInRecord());
    }
    write(tally, shownName);
    return finishOutput(streams);
}

void prepareNothing(RecordTally&, std::optional<std::uint64_t>) {}

// --runs: each run's line goes out as soon as the run has ended, so memory stays the same however
// many runs the record holds. The heading comes before the first, or alone.
int listRuns(const TallyOptions& options, const RecordReader& readRecord,
             const TallyStreams& streams) {
    bool headingShown = false;
    const RecordTally* reading = nullptr;
    std::optional<std::uint64_t> selected;
    const auto showHeading = [&] {
        if (headingShown) {
            return;
        }
        headingShown = true;
        std::string heading;
        if (!selected && reading->linesBeforeFirstRun() != 0) {
            text::appendFilled(heading, kLinesBeforeFirstRun, reading->linesBeforeFirstRun());
        }
        appendRunsHeading(heading);
        streams.output.write(heading);
    };
    std::string runLine;
    const auto prepare = [&](RecordTally& tally, std::optional<std::uint64_t> selectedRun) {
        reading = &tally;
        selected = selectedRun;
        tally.setRunListener([&](const RunSummary& run) {
            if (selected && run.number != *selected) {
                return;
            }
            showHeading();
            runLine.clear();
            appendRunLine(runLine, run, reading->vocabulary());
            streams.output.write(runLine);
        });
    };
    return tallyThen(options, readRecord, streams, prepare,
                     [&](const RecordTally&, std::string_view) { showHeading(); });
}

}  // namespace

int runTally(const std::vector<std::u8string>& arguments, const RecordReader& readRecord,
             const TallyStreams& streams, std::string_view version) {
    const ParsedOptions parsed = parseTallyOptions(arguments);
    const TallyOptions& options = parsed.options;
    if (!parsed.usageError.empty()) {
        return usageError(streams, parsed.usageError);
    }
    switch (options.output) {
        case Output::Help:
            streams.output.write(helpText());
            return finishOutput(streams);
        case Output::Version:
            streams.output.write(std::string(kProgramName) + " " + std::string(version) + "\n");
            return finishOutput(streams);
        case Output::Runs:
            return listRuns(options, readRecord, streams);
        case Output::Csv:
            return tallyThen(options, readRecord, streams, prepareNothing,
                             [&](const RecordTally& tally, std::string_view) {
                                 streams.exactOutput.write(csvText(tally));
                             });
        case Output::Pool:
            return tallyThen(options, readRecord, streams, prepareNothing,
                             [&](const RecordTally& tally, std::string_view) {
                                 streams.output.write(poolText(tally));
                             });
        case Output::ReportWithCounts:
        case Output::Report:
            return tallyThen(options, readRecord, streams, prepareNothing,
                             [&](const RecordTally& tally, std::string_view shownName) {
                                 streams.output.write(reportText(
                                     tally, shownName, options.output == Output::ReportWithCounts));
                             });
    }
    return kFailure;
}

}  // namespace karunemo::tally

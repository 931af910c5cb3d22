#include "tally/tally_program.h"

#include <cstdint>
#include <functional>
#include <optional>

#include "results_log/results_log.h"
#include "tally/record/record_vocabulary.h"
#include "tally/report/collection_pictures.h"
#include "tally/report/record_pool.h"
#include "tally/report/runs_list.h"
#include "tally/report/shown_text.h"
#include "tally/report/tally_csv.h"
#include "tally/report/tally_report.h"
#include "tally/report/tally_texts.h"
#include "tally/stats/player_curve.h"
#include "tally/stats/record_runs.h"
#include "tally/stats/record_tally.h"
#include "tally/tally_options.h"
#include "text/number_text.h"

namespace karunemo::tally {
namespace {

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

std::u8string recordNameOf(const TallyOptions& options) {
    return options.recordName.empty() ? std::u8string(results_log::kResultsFileNameOnDisk)
                                      : options.recordName;
}

// Reads the record that the options name, once, counting the run they select, and hands the
// tally to `write`; `prepare` sees the tally before the reading starts. Returns the exit status.
int tallyThen(const TallyOptions& options, const RecordReader& readRecord,
              const TallyStreams& streams, const std::function<void(RecordTally&)>& prepare,
              const std::function<void(const RecordTally&, std::string_view)>& write) {
    const std::u8string recordName = recordNameOf(options);
    std::string shownName;
    appendShownArgument(shownName, recordName);
    RecordTally tally(RecordVocabulary::ofCatalogue(), options.run);
    prepare(tally);
    if (const std::string failure = tallyRecord(readRecord, recordName, tally); !failure.empty()) {
        return cannotRead(streams, shownName, failure);
    }
    if (!tally.selectedRunFound()) {
        return noSuchRun(streams, options.runValue, tally.runsInRecord());
    }
    write(tally, shownName);
    return finishOutput(streams);
}

void prepareNothing(RecordTally&) {}

// --chart and --svg: the player's curves are taken from the packs as they are read.
int drawPicture(const TallyOptions& options, const RecordReader& readRecord,
                const TallyStreams& streams) {
    // The picture would take the record's place, and the record would be lost.
    if (options.pictureFile == recordNameOf(options)) {
        std::string message(kSvgOverRecord);
        appendShownArgument(message, options.pictureFile);
        return usageError(streams, message);
    }
    SelectedPlayerCurves selected(RecordVocabulary::ofCatalogue(), options.run);
    const auto prepare = [&](RecordTally& tally) {
        tally.setPackListener([&](const PackRead& read) { selected.addPack(read); });
    };
    std::string failure;
    const int status = tallyThen(
        options, readRecord, streams, prepare, [&](const RecordTally& tally, std::string_view) {
            const PlayerCurves& curves = selected.of(tally.selectedRun());
            if (options.output == Output::Chart) {
                streams.output.write(chartText(tally, curves, streams.chartWidth));
            } else if (options.pictureFile == u8"-") {
                streams.exactOutput.write(svgText(tally, curves));
            } else {
                failure = streams.replaceFile(options.pictureFile, svgText(tally, curves));
            }
        });
    if (failure.empty()) {
        return status;
    }
    std::string shownName;
    appendShownArgument(shownName, options.pictureFile);
    writeError(streams, shownName + std::string(kCannotWriteFile) + failure);
    streams.errors.flush();
    return kFailure;
}

// --runs: with no run selected, each run's line goes out as soon as the run has ended, so memory
// stays the same however many runs the record holds; a selected run is known only once the
// record has been read. The heading comes before the first line, or alone.
int listRuns(const TallyOptions& options, const RecordReader& readRecord,
             const TallyStreams& streams) {
    bool headingShown = false;
    const auto showHeading = [&](const RecordTally& tally) {
        if (headingShown) {
            return;
        }
        headingShown = true;
        std::string heading;
        if (!options.run && tally.linesBeforeFirstRun() != 0) {
            text::appendFilled(heading, kLinesBeforeFirstRun, tally.linesBeforeFirstRun());
        }
        appendRunsHeading(heading);
        streams.output.write(heading);
    };
    std::string runLine;
    const auto showRun = [&](const RecordTally& tally, const RunSummary& run) {
        showHeading(tally);
        runLine.clear();
        appendRunLine(runLine, run, tally.vocabulary());
        streams.output.write(runLine);
    };
    const auto prepare = [&](RecordTally& tally) {
        if (!options.run) {
            tally.setRunListener([&](const RunSummary& run) { showRun(tally, run); });
        }
    };
    return tallyThen(options, readRecord, streams, prepare,
                     [&](const RecordTally& tally, std::string_view) {
                         if (options.run) {
                             showRun(tally, tally.selectedRunSummary());
                         }
                         showHeading(tally);
                     });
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
        case Output::PoolCsv:
            return tallyThen(options, readRecord, streams, prepareNothing,
                             [&](const RecordTally& tally, std::string_view) {
                                 streams.exactOutput.write(csvText(tally, CsvRows::CardsHeld));
                             });
        case Output::Pool:
            return tallyThen(options, readRecord, streams, prepareNothing,
                             [&](const RecordTally& tally, std::string_view) {
                                 streams.output.write(poolText(tally));
                             });
        case Output::Chart:
        case Output::Svg:
            return drawPicture(options, readRecord, streams);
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

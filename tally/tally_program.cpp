#include "tally/tally_program.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/platform.h"
#include "results_log/results_log.h"
#include "tally/record/record_vocabulary.h"
#include "tally/report/collection_pictures.h"
#include "tally/report/dating_report.h"
#include "tally/report/dating_texts.h"
#include "tally/report/record_pool.h"
#include "tally/report/runs_list.h"
#include "tally/report/shown_text.h"
#include "tally/report/tally_csv.h"
#include "tally/report/tally_report.h"
#include "tally/report/tally_texts.h"
#include "tally/stats/player_curve.h"
#include "tally/stats/record_dating.h"
#include "tally/stats/record_dating_feed.h"
#include "tally/stats/record_runs.h"
#include "tally/stats/record_tally.h"
#include "tally/stats/time_selection.h"
#include "tally/tally_options.h"
#include "tally/time/time_argument.h"
#include "text/number_text.h"

namespace karunemo::tally {
namespace {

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
// tally to `write`; `prepare` sees the tally before the reading starts, and `dating`, when there
// is one, takes the packs in the same reading. Returns the exit status.
int tallyThen(const TallyOptions& options, const RecordReader& readRecord,
              const TallyStreams& streams, const std::function<void(RecordTally&)>& prepare,
              const std::function<void(const RecordTally&, std::string_view)>& write,
              RecordDating* dating = nullptr) {
    const std::u8string recordName = recordNameOf(options);
    std::string shownName;
    appendShownArgument(shownName, recordName);
    RecordTally tally(RecordVocabulary::ofCatalogue(), options.run);
    prepare(tally);
    const RecordPieces pieces = [&](const std::function<void(std::string_view)>& consume) {
        return readRecord(recordName, consume);
    };
    if (const std::string failure = dating != nullptr ? tallyAndDateRecord(pieces, tally, *dating)
                                                      : tallyRecord(pieces, tally);
        !failure.empty()) {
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

// The seconds a pack of the record can have been opened at: from 2000-01-01 up to the present
// moment, or to the record's last write and its margin when that is later (a clock stepped back).
// The last write itself is evidence of when the last pack was opened.
DatingRange datingRange(const TallyOptions& options, const TallyClock& clock) {
    const std::int64_t earliest =
        *parseTimeArgument(u8"2000-01-01", TimeEnd::First, clock.localOffsetAt);
    std::int64_t latest = clock.now();
    const std::optional<std::int64_t> written = clock.modificationTime(recordNameOf(options));
    if (written) {
        latest = std::max(latest, *written + kModificationMargin);
    }
    const auto seed = [](std::int64_t second) {
        return static_cast<std::uint32_t>(std::clamp<std::int64_t>(second, 0, kLastSeed));
    };
    DatingRange range;
    range.first = seed(earliest);
    range.last = seed(latest);
    if (written) {
        range.written = seed(*written);
    }
    range.maxGap = options.maxGap;
    return range;
}

UtcOffsetAt shownZone(const TallyOptions& options, const TallyClock& clock) {
    if (options.utc) {
        return [](std::int64_t) { return std::int32_t{0}; };
    }
    return clock.localOffsetAt;
}

// Dates the record and hands each run's dating to `each`, showing the search's progress on
// standard error when it is a terminal and the search has taken more than a second.
void dateRecord(const RecordDating& dating, const TallyStreams& streams, const TallyClock& clock,
                const std::function<void(const RunDating&)>& each) {
    using Steady = std::chrono::steady_clock;
    const Steady::time_point start = Steady::now();
    bool shown = false;
    std::string line;
    const auto progress = [&](double share) {
        if (Steady::now() - start < std::chrono::seconds(1)) {
            return;
        }
        shown = true;
        line.clear();
        text::appendFilled(line, kProgress, static_cast<int>(share * 100));
        streams.errors.write(line);
        streams.errors.flush();
    };
    bool cleared = false;
    const auto clearProgress = [&] {
        if (shown && !cleared) {
            streams.errors.write(kProgressDone);
            streams.errors.flush();
            cleared = true;
        }
    };
    dating.date(
        [&](const RunDating& run) {
            clearProgress();
            each(run);
        },
        0,
        clock.errorsAreATerminal ? std::function<void(double)>(progress)
                                 : std::function<void(double)>());
    clearProgress();
}

// Whether a run's dating is among those the options select: --run's, and by --since and --until.
TimeChoice chosenBy(const TallyOptions& options, std::optional<std::uint64_t> selectedRun,
                    const RunDating& dating) {
    if (selectedRun && dating.run != *selectedRun) {
        return TimeChoice::LeftOut;
    }
    return chooseByTime(dating, options.since, options.until);
}

// --audit, and --audit --csv: exit status 0 when every pack of the runs chosen is explained, 1
// when not, 2 on any trouble, as cmp and diff. Each run is written as soon as it is dated.
int audit(const TallyOptions& options, const RecordReader& readRecord, const TallyStreams& streams,
          const TallyClock& clock) {
    const DatingRange range = datingRange(options, clock);
    RecordDating dating(range);
    const UtcOffsetAt zone = shownZone(options, clock);
    AuditText audit(zone);
    bool passes = true;
    const int status = tallyThen(
        options, readRecord, streams, prepareNothing,
        [&](const RecordTally& tally, std::string_view shownName) {
            if (options.auditAsCsv) {
                streams.exactOutput.write(auditCsvHeading());
            } else {
                streams.output.write(audit.heading(shownName, range));
            }
            dateRecord(dating, streams, clock, [&](const RunDating& run) {
                const TimeChoice choice = chosenBy(options, tally.selectedRun(), run);
                if (choice == TimeChoice::LeftOut) {
                    return;
                }
                const std::string part = audit.run(run, choice == TimeChoice::Chosen);
                if (options.auditAsCsv) {
                    if (choice == TimeChoice::Chosen) {
                        streams.exactOutput.write(auditCsvRows(run, zone));
                    }
                } else {
                    streams.output.write(part);
                }
            });
            passes = audit.passes(dating.strayLines());
            if (!options.auditAsCsv) {
                streams.output.write(audit.verdict(dating.strayLines()));
            }
        },
        &dating);
    if (status != kSuccess) {
        return kUsageError;
    }
    return passes ? kSuccess : kFailure;
}

// --runs: each run's line and, under it, the times of its first and last pack. The times need the
// whole record, so the lines wait for its end; what is kept meanwhile is the summary of each run
// with lines, and of the others whether they ended.
int listRuns(const TallyOptions& options, const RecordReader& readRecord,
             const TallyStreams& streams, const TallyClock& clock) {
    RecordDating dating(datingRange(options, clock));
    std::vector<RunSummary> runsWithLines;
    std::vector<bool> ended;
    const auto prepare = [&](RecordTally& tally) {
        tally.setRunListener([&](const RunSummary& run) {
            ended.push_back(run.ended);
            if (run.resultLines != 0) {
                runsWithLines.push_back(run);
            }
        });
    };
    const auto write = [&](const RecordTally& tally, std::string_view) {
        std::string lines;
        if (!tally.selectedRun() && tally.linesBeforeFirstRun() != 0) {
            text::appendFilled(lines, kLinesBeforeFirstRun, tally.linesBeforeFirstRun());
        }
        appendRunsHeading(lines);
        streams.output.write(lines);
        const UtcOffsetAt zone = shownZone(options, clock);
        std::size_t withLines = 0;
        std::uint64_t undecided = 0;
        dateRecord(dating, streams, clock, [&](const RunDating& dated) {
            const bool hasLines =
                withLines < runsWithLines.size() && runsWithLines[withLines].number == dated.run;
            RunSummary run;
            if (hasLines) {
                run = std::move(runsWithLines[withLines++]);
            } else {
                run.number = dated.run;
                run.startLine = dated.startLine;
                run.packsOpened.assign(tally.vocabulary().packs().size(), 0);
                run.ended = dated.run >= 1 && dated.run <= ended.size() && ended[dated.run - 1];
            }
            const TimeChoice choice = chosenBy(options, tally.selectedRun(), dated);
            undecided += choice == TimeChoice::Undecided ? 1 : 0;
            if (choice != TimeChoice::Chosen) {
                return;
            }
            lines.clear();
            appendRunLine(lines, run, tally.vocabulary());
            appendRunTimes(lines, dated, zone);
            streams.output.write(lines);
        });
        if (undecided != 0) {
            lines.clear();
            text::appendFilled(lines, kUndecidedRuns, undecided);
            streams.output.write(lines);
        }
    };
    return tallyThen(options, readRecord, streams, prepare, write, &dating);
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

int runTally(const std::vector<std::u8string>& arguments, const RecordReader& readRecord,
             const TallyStreams& streams, std::string_view version, const TallyClock& clock) {
    const ParsedOptions parsed = parseTallyOptions(arguments, clock.localOffsetAt);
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
        case Output::Audit:
            return audit(options, readRecord, streams, clock);
        case Output::Runs:
            return listRuns(options, readRecord, streams, clock);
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

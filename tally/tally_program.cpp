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
#include "tally/tally_options.h"
#include "tally/time_argument.h"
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

// The seconds a pack of the record can have been opened at: --since and --until, or from
// 2000-01-01 up to the earlier of the record's last write and the present moment. The file
// system rounds a file's time and clocks step, so the last write is given a minute.
constexpr std::int64_t kModificationMargin = 60;

DatingRange datingRange(const TallyOptions& options, const TallyClock& clock) {
    const std::int64_t earliest = options.since.value_or(
        *parseTimeArgument(u8"2000-01-01", TimeEnd::First, clock.localOffsetAt));
    std::int64_t latest = clock.now();
    if (const std::optional<std::int64_t> written = clock.modificationTime(recordNameOf(options))) {
        latest = std::min(latest, *written + kModificationMargin);
    }
    latest = options.until.value_or(latest);
    DatingRange range;
    range.first = static_cast<std::uint32_t>(std::clamp<std::int64_t>(earliest, 0, kLastSeed));
    range.last = static_cast<std::uint32_t>(std::clamp<std::int64_t>(latest, 0, kLastSeed));
    range.maxGap = options.maxGap;
    return range;
}

UtcOffsetAt shownZone(const TallyOptions& options, const TallyClock& clock) {
    if (options.utc) {
        return [](std::int64_t) { return std::int32_t{0}; };
    }
    return clock.localOffsetAt;
}

// Dates the record, showing the search's progress on standard error when it is a terminal and
// the search has taken more than a second.
std::vector<RunDating> dateRecord(const RecordDating& dating, const TallyStreams& streams,
                                  const TallyClock& clock) {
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
    std::vector<RunDating> datings =
        dating.date(0, clock.errorsAreATerminal ? std::function<void(double)>(progress)
                                                : std::function<void(double)>());
    if (shown) {
        streams.errors.write(kProgressDone);
        streams.errors.flush();
    }
    return datings;
}

// The datings that the options select: every run's, or the one --run names.
std::vector<RunDating> selectedDatings(std::vector<RunDating> datings,
                                       std::optional<std::uint64_t> selectedRun) {
    if (!selectedRun) {
        return datings;
    }
    std::vector<RunDating> selected;
    for (RunDating& dating : datings) {
        if (dating.run == *selectedRun) {
            selected.push_back(std::move(dating));
        }
    }
    return selected;
}

// --audit, and --audit --csv: exit status 0 when every pack shown is explained, 1 when not, 2 on
// any trouble, as cmp and diff.
int audit(const TallyOptions& options, const RecordReader& readRecord, const TallyStreams& streams,
          const TallyClock& clock) {
    const DatingRange range = datingRange(options, clock);
    RecordDating dating(range);
    bool passes = true;
    const int status = tallyThen(
        options, readRecord, streams, prepareNothing,
        [&](const RecordTally& tally, std::string_view shownName) {
            const std::vector<RunDating> datings =
                selectedDatings(dateRecord(dating, streams, clock), tally.selectedRun());
            passes = auditPasses(datings);
            if (options.auditAsCsv) {
                streams.exactOutput.write(auditCsv(datings, shownZone(options, clock)));
            } else {
                streams.output.write(
                    auditText(datings, shownName, range, shownZone(options, clock)));
            }
        },
        &dating);
    if (status != kSuccess) {
        return kUsageError;
    }
    return passes ? kSuccess : kFailure;
}

// --runs: each run's line and, under it, the times of its first and last pack. The times need the
// whole record, so the lines wait for its end; what is kept is a line's worth per run.
int listRuns(const TallyOptions& options, const RecordReader& readRecord,
             const TallyStreams& streams, const TallyClock& clock) {
    RecordDating dating(datingRange(options, clock));
    std::vector<RunSummary> runs;
    const auto prepare = [&](RecordTally& tally) {
        tally.setRunListener([&runs](const RunSummary& run) { runs.push_back(run); });
    };
    const auto write = [&](const RecordTally& tally, std::string_view) {
        const std::vector<RunDating> datings = dateRecord(dating, streams, clock);
        std::string lines;
        if (!tally.selectedRun() && tally.linesBeforeFirstRun() != 0) {
            text::appendFilled(lines, kLinesBeforeFirstRun, tally.linesBeforeFirstRun());
        }
        appendRunsHeading(lines);
        const UtcOffsetAt zone = shownZone(options, clock);
        for (const RunSummary& run : runs) {
            if (tally.selectedRun() && run.number != *tally.selectedRun()) {
                continue;
            }
            appendRunLine(lines, run, tally.vocabulary());
            if (run.number >= 1 && run.number <= datings.size()) {
                appendRunTimes(lines, datings[run.number - 1], zone);
            }
            streams.output.write(lines);
            lines.clear();
        }
        streams.output.write(lines);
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

// The outputs of the dating: --audit, as text or as CSV, and --runs, each written once every run
// of the record is dated.
#include <string>
#include <vector>

#include "tally/pipe_status.h"
#include "tally/record_selection.h"
#include "tally/report/cover_text.h"
#include "tally/report/dating_report.h"
#include "tally/report/dating_texts.h"
#include "tally/report/runs_list.h"
#include "tally/report/tally_csv.h"
#include "tally/report/tally_texts.h"
#include "tally/stats/audit_count.h"
#include "tally/stats/cover.h"
#include "tally/stats/record_dating_feed.h"
#include "tally/stats/record_runs.h"
#include "tally/tally_outputs.h"
#include "text/number_text.h"

namespace karunemo::tally {
namespace {

// Reads and dates the record, for --runs and --audit, resolving --run; `write` is handed the tally
// and the dating. Returns the exit status of the reading, or of `write`.
int readAndDate(const Pipe& pipe, RecordTally& tally, RecordDating& dating,
                const std::function<int()>& write) {
    DatingFeed feed(dating, tally.vocabulary());
    if (const std::string failure = tallyRecord(pipe.pieces(), tally, feed); !failure.empty()) {
        return cannotRead(pipe.streams, pipe.shownName, failure);
    }
    if (!tally.selectedRunFound()) {
        return noSuchRun(pipe, tally);
    }
    return write();
}

// --audit, and --audit --csv: exit status 0 when every pack of the runs chosen is explained, 1
// when not, 2 on any trouble, as cmp and diff. The cover is known once every run is dated; each
// run is written after it. One of several records adds its line to the table after them all.
int auditOf(const Pipe& pipe, bool asCsv) {
    const TallyOptions& options = pipe.options;
    const TallyStreams& streams = pipe.streams;
    const DatingRange range = datingRange(pipe);
    const AuditRange searched = auditRange(range);
    RecordDating dating(range);
    RecordTally tally(RecordVocabulary::ofCatalogue(), options.run);
    const UtcOffsetAt zone = shownZone(options, pipe.clock);
    AuditText audit(zone);
    AuditCount count;
    bool passes = true;
    RecordAudit tableLine{.shownName = pipe.shownName};
    const std::string rowStart = pipe.several == nullptr ? "" : csvRowStart(pipe.shownName);
    const int status = readAndDate(pipe, tally, dating, [&] {
        CoverCount cover(coveredBy(options), tally.selectedRun().value_or(0));
        bool nothingChosen = false;
        const auto look = [&](const RunDating& run) {
            cover.addDating(run, chosenBy(options, tally.selectedRun(), run));
        };
        const auto each = [&](const RunDating& run) {
            if (nothingChosen) {
                return;
            }
            const TimeChoice choice = chosenBy(options, tally.selectedRun(), run);
            if (choice == TimeChoice::LeftOut) {
                return;
            }
            count.addRun(run, choice == TimeChoice::Chosen);
            const std::string part = audit.run(run, choice == TimeChoice::Chosen);
            if (asCsv) {
                if (choice == TimeChoice::Chosen) {
                    streams.exactOutput.write(auditCsvRows(run, zone, rowStart));
                }
            } else {
                streams.output.write(part);
            }
        };
        // Once every run is dated, before the first is written; or at the end, for a record with
        // no run at all.
        bool headed = false;
        const auto head = [&] {
            if (headed) {
                return;
            }
            headed = true;
            cover.finishDating(dating.strayLines());
            nothingChosen = choosesNothing(cover.figures());
            if (asCsv) {
                streams.exactOutput.write(
                    pipe.several == nullptr ? auditCsvHeading()
                                            : pipe.several->csvHeadingOnce(auditCsvHeading(true)));
            } else if (nothingChosen) {
                streams.output.write(pipe.coverOf(cover.figures()));
            } else {
                streams.output.write(audit.heading(pipe.coverOf(cover.figures()), searched));
            }
        };
        dateRecord(dating, pipe, look, [&](const RunDating& run) {
            head();
            each(run);
        });
        head();
        const AuditFigures verdict = count.figures(dating.strayLines());
        passes = nothingChosen || verdict.passes;
        tableLine.audited = true;
        tableLine.runsChosen = cover.figures().runsChosen;
        tableLine.packs = cover.figures().packsOpened;
        tableLine.packsDated = verdict.packsDated;
        tableLine.passes = passes;
        if (!asCsv && !nothingChosen) {
            streams.output.write(audit.verdict(verdict));
        }
        return finishOutput(streams);
    });
    if (pipe.several != nullptr) {
        pipe.several->audits.push_back(std::move(tableLine));
    }
    if (status != kSuccess) {
        return kUsageError;
    }
    return passes ? kSuccess : kFailure;
}

}  // namespace

int writeAudit(const Pipe& pipe) {
    return auditOf(pipe, false);
}

int writeAuditCsv(const Pipe& pipe) {
    return auditOf(pipe, true);
}

// --runs: each run's line and, under it, the times of its first and last pack. The times need the
// whole record, so the lines wait for its end; what is kept meanwhile is the summary of each run
// with lines, and of the others whether they ended.
int listRuns(const Pipe& pipe) {
    const TallyOptions& options = pipe.options;
    const TallyStreams& streams = pipe.streams;
    RecordDating dating(datingRange(pipe));
    RecordTally tally(RecordVocabulary::ofCatalogue(), options.run);
    tally.keepRunFacts();
    return readAndDate(pipe, tally, dating, [&] {
        RunFacts facts = tally.takeRunFacts();
        std::vector<RunSummary>& runsWithLines = facts.withLines;
        const std::vector<bool>& ended = facts.ended;
        CoverCount cover(coveredBy(options), tally.selectedRun().value_or(0));
        const auto look = [&](const RunDating& run) {
            cover.addDating(run, chosenBy(options, tally.selectedRun(), run));
        };
        const UtcOffsetAt zone = shownZone(options, pipe.clock);
        std::string lines;
        bool headed = false;
        bool nothingChosen = false;
        const auto head = [&] {
            if (headed) {
                return;
            }
            headed = true;
            cover.finishDating(dating.strayLines());
            nothingChosen = choosesNothing(cover.figures());
            lines = pipe.coverOf(cover.figures());
            if (!nothingChosen) {
                if (tally.countsWholeRecord() && tally.linesBeforeFirstRun() != 0) {
                    text::appendFilled(lines, kLinesBeforeFirstRun, tally.linesBeforeFirstRun());
                }
                appendRunsHeading(lines);
            }
            streams.output.write(lines);
        };
        std::size_t withLines = 0;
        std::uint64_t undecided = 0;
        dateRecord(dating, pipe, look, [&](const RunDating& dated) {
            head();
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
            if (choice != TimeChoice::Chosen || nothingChosen) {
                return;
            }
            lines.clear();
            appendRunLine(lines, run, tally.vocabulary());
            appendRunTimes(lines, dated, zone);
            streams.output.write(lines);
        });
        head();
        if (undecided != 0 && !nothingChosen) {
            lines.clear();
            text::appendFilled(lines, kUndecidedRuns, undecided);
            streams.output.write(lines);
        }
        return finishOutput(streams);
    });
}

}  // namespace karunemo::tally

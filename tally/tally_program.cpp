#include "tally/tally_program.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/platform.h"
#include "results_log/record_failure_reasons.h"
#include "results_log/record_reading.h"
#include "results_log/results_log.h"
#include "tally/record/deck_list.h"
#include "tally/record/record_vocabulary.h"
#include "tally/report/collection_pictures.h"
#include "tally/report/cover_text.h"
#include "tally/report/dating_report.h"
#include "tally/report/dating_texts.h"
#include "tally/report/deck_report.h"
#include "tally/report/deck_texts.h"
#include "tally/report/missing_cards.h"
#include "tally/report/record_pool.h"
#include "tally/report/runs_list.h"
#include "tally/report/shown_text.h"
#include "tally/report/tally_csv.h"
#include "tally/report/tally_report.h"
#include "tally/report/tally_texts.h"
#include "tally/stats/audit_count.h"
#include "tally/stats/collection.h"
#include "tally/stats/cover.h"
#include "tally/stats/deck_check.h"
#include "tally/stats/player_curve.h"
#include "tally/stats/record_dating.h"
#include "tally/stats/record_dating_feed.h"
#include "tally/stats/record_runs.h"
#include "tally/stats/record_tally.h"
#include "tally/stats/time_selection.h"
#include "tally/tally_options.h"
#include "tally/tally_outputs.h"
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

// A CSV's heading, where the rows of this record are the first of several records' to go out.
std::string csvHeadingOnce(SeveralRecords& several, std::string heading) {
    if (several.csvHeaded) {
        return {};
    }
    several.csvHeaded = true;
    return heading;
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

// The seconds a pack of the record can have been opened at: from the earliest day up to the
// present moment, or to the record's last write and its margin when that is later (a clock stepped
// back). The last write itself is evidence of when the last pack was opened.
DatingRange datingRange(const Pipe& pipe) {
    const std::int64_t earliest = *parseTimeArgument(kEarliestDay, TimeEnd::First,
                                                     {pipe.clock.localOffsetAt, pipe.clock.now});
    std::int64_t latest = pipe.clock.now();
    const std::optional<std::int64_t> written = pipe.clock.modificationTime(pipe.recordName);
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
    range.maxGap = pipe.options.maxGap;
    return range;
}

UtcOffsetAt shownZone(const TallyOptions& options, const TallyClock& clock) {
    if (options.utc) {
        return [](std::int64_t) { return std::int32_t{0}; };
    }
    return clock.localOffsetAt;
}

// Dates the record and hands each run's dating to `look` and then to `each`, showing the search's
// progress on standard error when it is a terminal and the search has taken more than a second.
void dateRecord(const RecordDating& dating, const Pipe& pipe,
                const std::function<void(const RunDating&)>& look,
                const std::function<void(const RunDating&)>& each) {
    using Steady = std::chrono::steady_clock;
    const TallyStreams& streams = pipe.streams;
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
    const auto clearingFirst = [&](const std::function<void(const RunDating&)>& to) {
        return std::function<void(const RunDating&)>([&, to](const RunDating& run) {
            clearProgress();
            to(run);
        });
    };
    dating.dateLookingFirst(look ? clearingFirst(look) : look, clearingFirst(each), 0,
                            pipe.clock.errorsAreATerminal ? std::function<void(double)>(progress)
                                                          : std::function<void(double)>());
    clearProgress();
}

// Whether a run's dating is among those the options select: --run's, or by --since and --until.
TimeChoice chosenBy(const TallyOptions& options, std::optional<std::uint64_t> selectedRun,
                    const RunDating& dating) {
    if (selectedRun && dating.run != *selectedRun) {
        return TimeChoice::LeftOut;
    }
    return chooseByTime(dating, options.since, options.until);
}

CoveredRuns coveredBy(const TallyOptions& options) {
    if (options.run) {
        return CoveredRuns::One;
    }
    return options.choosesByTime() ? CoveredRuns::ByTime : CoveredRuns::Whole;
}

// The runs an output counts, read from the record: the tally of the selection, the player's curves
// of its packs when asked for, and its cover.
using CountedWriter =
    std::function<void(const RecordTally&, const PlayerCurves&, const CoverFigures&)>;

// What an output of the counts needs beyond the tally.
struct SelectionNeeds {
    // The player's curves, for the pictures.
    bool curves = false;
    // A cover with the chosen runs' times and the audit's verdict, for --counts and the pictures:
    // the record is dated as --audit dates it, whatever the selection.
    bool datedCover = false;
};

// Runs chosen by time are known only once the whole record is dated: the record is read once to
// date it, and again to count the runs chosen. A pipe cannot be read again: its bytes are kept from
// the first reading. Otherwise the record is read once, and dated in the same reading where the
// cover asks for it.
int countSelection(const Pipe& pipe, SelectionNeeds needs, const CountedWriter& write) {
    const TallyOptions& options = pipe.options;
    const RecordVocabulary& vocabulary = RecordVocabulary::ofCatalogue();
    std::optional<std::vector<std::uint64_t>> chosenRuns;
    CoverCount cover(coveredBy(options));
    RecordPieces pieces = pipe.pieces();
    std::string keptBytes;
    bool readsKeptBytes = false;
    if (options.choosesByTime()) {
        const bool readsAgain = pipe.clock.modificationTime(pipe.recordName).has_value();
        readsKeptBytes = !readsAgain;
        const RecordPieces keeping = [&](const std::function<void(std::string_view)>& consume) {
            return pipe.pieces()([&](std::string_view piece) {
                keptBytes.append(piece);
                consume(piece);
            });
        };
        RecordDating dating(datingRange(pipe));
        DatingFeed feed(dating, vocabulary);
        EventSinks<DatingFeed> sinks(feed);
        if (const std::string failure =
                readRecordInto(readsAgain ? pipe.pieces() : keeping, vocabulary, sinks);
            !failure.empty()) {
            return cannotRead(pipe.streams, pipe.shownName, failure);
        }
        chosenRuns.emplace();
        dateRecord(dating, pipe, {}, [&](const RunDating& run) {
            const TimeChoice choice = chooseByTime(run, options.since, options.until);
            cover.addDating(run, choice);
            if (choice == TimeChoice::Chosen) {
                chosenRuns->push_back(run.run);
            }
        });
        cover.finishDating(dating.strayLines());
    }
    RecordTally tally =
        chosenRuns ? RecordTally(vocabulary, *chosenRuns) : RecordTally(vocabulary, options.run);
    SelectedPlayerCurves curves = chosenRuns ? SelectedPlayerCurves(vocabulary, *chosenRuns)
                                             : SelectedPlayerCurves(vocabulary, options.run);
    if (readsKeptBytes) {
        pieces = [&](const std::function<void(std::string_view)>& consume) {
            consume(keptBytes);
            return std::string();
        };
    }
    std::optional<RecordDating> dating;
    std::optional<DatingFeed> feed;
    if (needs.datedCover && !chosenRuns) {
        dating.emplace(datingRange(pipe));
        feed.emplace(*dating, vocabulary);
    }
    const std::string failure = needs.curves ? (feed ? tallyRecord(pieces, tally, curves, *feed)
                                                     : tallyRecord(pieces, tally, curves))
                                : feed       ? tallyRecord(pieces, tally, *feed)
                                             : tallyRecord(pieces, tally);
    if (!failure.empty()) {
        return cannotRead(pipe.streams, pipe.shownName, failure);
    }
    if (!tally.selectedRunFound()) {
        return noSuchRun(pipe, tally);
    }
    if (!chosenRuns) {
        cover = CoverCount(coveredBy(options), tally.selectedRun().value_or(0));
        if (dating) {
            dateRecord(*dating, pipe, {}, [&](const RunDating& run) {
                cover.addDating(run, chosenBy(options, tally.selectedRun(), run));
            });
            cover.finishDating(dating->strayLines());
        } else {
            cover.setUndated(tally.runsInRecord(), tally.selectedRun() ? 1 : tally.runsInRecord(),
                             tally.packsCounted());
        }
    }
    write(tally, curves.of(tally.selectedRun()), cover.figures());
    return finishOutput(pipe.streams);
}

int reportOf(const Pipe& pipe, bool withCounts) {
    return countSelection(
        pipe, {.datedCover = withCounts},
        [&](const RecordTally& tally, const PlayerCurves&, const CoverFigures& cover) {
            const std::string coverLines = pipe.coverOf(cover);
            pipe.streams.output.write(
                choosesNothing(cover)
                    ? coverLines
                    : reportText(collectionFigures(
                                     tally, {.completionOdds = true, .fairness = withCounts}),
                                 coverLines, withCounts,
                                 pipe.options.allPacks ? PacksInFull::Every : PacksInFull::Opened));
        });
}

int csvOf(const Pipe& pipe, CsvRows rows) {
    const auto write = [&](const RecordTally& tally, const PlayerCurves&, const CoverFigures&) {
        const CollectionFigures figures = collectionFigures(tally);
        if (pipe.several == nullptr) {
            pipe.streams.exactOutput.write(csvText(figures, rows));
            return;
        }
        pipe.streams.exactOutput.write(csvHeadingOnce(*pipe.several, csvHeading(kCsvHeader, true)) +
                                       csvRows(figures, rows, csvRowStart(pipe.shownName)));
    };
    return countSelection(pipe, {}, write);
}

// The pool's cover is a comment line, which a deck tool skips.
int poolOf(const Pipe& pipe) {
    return countSelection(
        pipe, {}, [&](const RecordTally& tally, const PlayerCurves&, const CoverFigures& cover) {
            std::string out(kPoolComment);
            out += pipe.coverOf(cover);
            if (!choosesNothing(cover)) {
                out += poolText(collectionFigures(tally));
            }
            pipe.streams.output.write(out);
        });
}

// --missing: what the report lists as not held, under each pack opened; the cover a comment line
// as the pool's.
int missingOf(const Pipe& pipe, bool asCsv) {
    return countSelection(
        pipe, {}, [&](const RecordTally& tally, const PlayerCurves&, const CoverFigures& cover) {
            const CollectionFigures figures = collectionFigures(tally);
            if (asCsv) {
                pipe.streams.exactOutput.write(missingCsv(figures));
                return;
            }
            std::string out(kPoolComment);
            out += pipe.coverOf(cover);
            if (!choosesNothing(cover)) {
                out += missingText(figures);
            }
            pipe.streams.output.write(out);
        });
}

int chartOf(const Pipe& pipe) {
    return countSelection(
        pipe, {.curves = true, .datedCover = true},
        [&](const RecordTally& tally, const PlayerCurves& curves, const CoverFigures& cover) {
            if (choosesNothing(cover)) {
                pipe.streams.output.write(pipe.coverOf(cover));
                return;
            }
            std::string line;
            appendCover(line, pipe.shownName, cover, shownZone(pipe.options, pipe.clock));
            pipe.streams.output.write(chartText(
                collectionFigures(tally, {.curvesOfEveryPack = pipe.options.allPacks}, &curves),
                {line, cover}, pipe.streams.chartWidth));
        });
}

int svgOf(const Pipe& pipe) {
    const TallyOptions& options = pipe.options;
    // The picture would take the record's place, and the record would be lost: under the same
    // name, or under another that leads to the same file.
    const bool toFile = options.pictureFile != u8"-";
    if (toFile && (options.pictureFile == pipe.recordName ||
                   pipe.streams.sameFile(options.pictureFile, pipe.recordName))) {
        std::string message(kSvgOverRecord);
        appendShownArgument(message, options.pictureFile);
        return usageError(pipe.streams, message);
    }
    std::string failure;
    const int status = countSelection(
        pipe, {.curves = true, .datedCover = true},
        [&](const RecordTally& tally, const PlayerCurves& curves, const CoverFigures& cover) {
            std::string line;
            appendCover(line, pipe.shownName, cover, shownZone(options, pipe.clock));
            const std::string svg = svgText(
                collectionFigures(
                    tally,
                    {.fairness = true, .countRanges = true, .curvesOfEveryPack = options.allPacks},
                    &curves),
                {line, cover});
            if (options.pictureFile == u8"-") {
                pipe.streams.exactOutput.write(svg);
            } else {
                failure = pipe.streams.replaceFile(options.pictureFile, svg, pipe.recordName);
            }
        });
    if (failure.empty()) {
        // A picture written to a file shows nothing else: the player is told where it went.
        if (toFile && status == kSuccess) {
            std::string message(kSvgWritten);
            appendShownArgument(message, options.pictureFile);
            writeError(pipe.streams, message.append(kSvgWrittenEnd));
            pipe.streams.errors.flush();
        }
        return status;
    }
    std::string shownName;
    appendShownArgument(shownName, options.pictureFile);
    writeError(pipe.streams, shownName + std::string(kCannotWriteFile) + failure);
    pipe.streams.errors.flush();
    return kFailure;
}

// The deck list of --deck, from its file or from standard input; returns why it could not be read.
std::string readDeckList(const std::u8string& deckFile, DeckListReader& reader) {
    const auto feed = [&](std::string_view piece) { reader.feed(piece); };
    if (deckFile != u8"-") {
        return results_log::readRecordInPieces(deckFile, feed);
    }
    std::array<char, 64 * 1024> buffer;
    for (std::size_t read = 0;
         (read = platform::readStandardInput(buffer.data(), buffer.size())) != 0;) {
        feed({buffer.data(), read});
    }
    return {};
}

int checkDeckOf(const Pipe& pipe, const DeckList& list, bool asCsv);

// --deck, and --deck --csv: exit status 0 when every card of the list fits the pool, 1 when one
// is short or no pack holds it, 2 on any trouble, as --audit. The list is read before the record,
// so that a list that cannot be used is told at once; once for all the records named.
int deckOf(const Pipe& pipe, bool asCsv) {
    const TallyStreams& streams = pipe.streams;
    const DeckNames& names = DeckNames::ofCatalogue();
    if (pipe.several == nullptr || !pipe.several->deck) {
        DeckListReader reader(names);
        if (const std::string failure = readDeckList(pipe.options.deckFile, reader);
            !failure.empty()) {
            std::string shownDeck;
            appendShownArgument(shownDeck, pipe.options.deckFile);
            cannotRead(streams, shownDeck, failure);
            return kUsageError;
        }
        if (pipe.several != nullptr) {
            pipe.several->deck = reader.finish();
        } else {
            return checkDeckOf(pipe, reader.finish(), asCsv);
        }
    }
    return checkDeckOf(pipe, *pipe.several->deck, asCsv);
}

// The deck's lines against the selection's pool: exit status 0 when every card fits, 1 when not,
// 2 for a list with a wrong count or a record that cannot be read.
int checkDeckOf(const Pipe& pipe, const DeckList& list, bool asCsv) {
    const TallyStreams& streams = pipe.streams;
    const DeckNames& names = DeckNames::ofCatalogue();
    if (list.fault != DeckListFault::None) {
        std::string message;
        text::appendFilled(message,
                           list.fault == DeckListFault::CountWithoutName ? kDeckCountWithoutName
                                                                         : kDeckCountOutOfRange,
                           list.faultLine);
        return usageError(streams, message);
    }
    bool fits = true;
    const int status = countSelection(
        pipe, {}, [&](const RecordTally& tally, const PlayerCurves&, const CoverFigures& cover) {
            const DeckFigures figures = checkDeck(list, names, tally);
            fits = figures.fits();
            if (asCsv) {
                streams.exactOutput.write(deckCsv(figures));
            } else {
                streams.output.write(pipe.coverOf(cover) + deckText(figures));
            }
        });
    if (status != kSuccess) {
        return kUsageError;
    }
    return fits ? kSuccess : kFailure;
}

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
                                            : csvHeadingOnce(*pipe.several, auditCsvHeading(true)));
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

// --runs: each run's line and, under it, the times of its first and last pack. The times need the
// whole record, so the lines wait for its end; what is kept meanwhile is the summary of each run
// with lines, and of the others whether they ended.
int runsOf(const Pipe& pipe) {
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

std::string Pipe::coverOf(const CoverFigures& cover) const {
    return coverLines(shownName, cover, shownZone(options, clock));
}

int showHelp(const Pipe& pipe) {
    pipe.streams.output.write(helpText());
    return finishOutput(pipe.streams);
}

int showVersion(const Pipe& pipe) {
    pipe.streams.output.write(std::string(kProgramName) + " " + std::string(pipe.version) + "\n");
    return finishOutput(pipe.streams);
}

int writeReport(const Pipe& pipe) {
    return reportOf(pipe, false);
}
int writeCounts(const Pipe& pipe) {
    return reportOf(pipe, true);
}
int writeCsv(const Pipe& pipe) {
    return csvOf(pipe, CsvRows::EveryCard);
}
int writePoolCsv(const Pipe& pipe) {
    return csvOf(pipe, CsvRows::CardsHeld);
}
int writePool(const Pipe& pipe) {
    return poolOf(pipe);
}
int writeMissing(const Pipe& pipe) {
    return missingOf(pipe, false);
}
int writeMissingCsv(const Pipe& pipe) {
    return missingOf(pipe, true);
}
int drawChart(const Pipe& pipe) {
    return chartOf(pipe);
}
int drawSvg(const Pipe& pipe) {
    return svgOf(pipe);
}
int writeAudit(const Pipe& pipe) {
    return auditOf(pipe, false);
}
int writeAuditCsv(const Pipe& pipe) {
    return auditOf(pipe, true);
}
int writeDeck(const Pipe& pipe) {
    return deckOf(pipe, false);
}
int writeDeckCsv(const Pipe& pipe) {
    return deckOf(pipe, true);
}
int listRuns(const Pipe& pipe) {
    return runsOf(pipe);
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

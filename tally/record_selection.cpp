#include "tally/record_selection.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tally/pipe_status.h"
#include "tally/record/event_sinks.h"
#include "tally/record/record_vocabulary.h"
#include "tally/report/cover_text.h"
#include "tally/report/dating_texts.h"
#include "tally/stats/cover.h"
#include "tally/stats/record_dating_feed.h"
#include "tally/time/time_argument.h"
#include "text/number_text.h"

namespace karunemo::tally {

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

std::string Pipe::coverOf(const CoverFigures& cover) const {
    return coverLines(shownName, cover, shownZone(options, clock));
}

}  // namespace karunemo::tally

/*
 * Counts the reader's events into two places: run_ holds the facts of the run being read, whatever
 * is selected, and counted_ the figures of the selection. counting_ is settled at each run's
 * start, so that a line costs one test. A run's end must come before the next run's start: the end
 * copies run_ into counted_, and the start may move those counts on into keptRuns_. For a run
 * counted back from the latest, onRecordEnd puts the kept counts back into counted_, where the
 * getters read.
 */
#include "tally/stats/record_tally.h"

#include <algorithm>
#include <numeric>

#include "packs/pack_spec.h"

namespace karunemo::tally {

RecordTally::RecordTally(const RecordVocabulary& vocabulary, std::optional<RunChoice> run)
    : vocabulary_(vocabulary) {
    if (run && run->fromLatest) {
        // 0 counted back is no run: it stays unresolved, and is not found.
        latest_ = run->number;
        // Reads as not found until onRecordEnd puts the real number here.
        selectedRun_ = 0;
    } else if (run) {
        selectedRun_ = run->number;
        filter_ = RunFilter::ofNumber(run->number);
    }
    counting_ = filter_.takes(kBeforeFirstRun);
    run_.packsOpened.assign(vocabulary.packs().size(), 0);
    counted_.cardCopies.assign(vocabulary.cards().size(), 0);
    counted_.nameCopies.assign(vocabulary.nameCount(), 0);
    counted_.run = run_;
}

RecordTally::RecordTally(const RecordVocabulary& vocabulary, std::vector<std::uint64_t> chosenRuns)
    : RecordTally(vocabulary) {
    filter_ = RunFilter::ofChosen(std::move(chosenRuns));
    // Settled again, since the constructor called first used a filter that takes every run.
    counting_ = filter_.takes(kBeforeFirstRun);
}

void RecordTally::onPackRead(const PackRead& read) {
    ++run_.packsOpened[read.pack];
    counted_.packs += counts() ? 1 : 0;
}

void RecordTally::onRunStart(const RunStart& start) {
    // Lines before the first run count towards no run.
    run_.resultLines = 0;
    run_.ended = false;
    std::fill(run_.packsOpened.begin(), run_.packsOpened.end(), 0);
    // Must come before run_.number changes: keepRunCounted still needs the number of the run that
    // ended, to leave out the lines before the first marker.
    if (latest_ != 0) {
        startCountingRun();
    }
    run_.number = start.run;
    run_.startLine = start.line;
    counting_ = filter_.takes(run_.number);
    if (counts()) {
        countForm(start.form);
        ++counted_.runsStarted;
    }
}

void RecordTally::keepRunCounted() {
    if (run_.number == kBeforeFirstRun || counted_.resultLines == 0) {
        return;
    }
    KeptRun run;
    for (std::size_t card = 0; card < counted_.cardCopies.size(); ++card) {
        if (counted_.cardCopies[card] != 0) {
            run.cardCopies.emplace_back(card, counted_.cardCopies[card]);
        }
    }
    // Kept without the copies' vectors, which stay to be counted into.
    std::vector<std::uint64_t> cardCopies = std::move(counted_.cardCopies);
    // With both vectors moved out, the copy of counted_ below takes only the small figures; the
    // copies travel as the pairs above.
    std::vector<std::uint64_t> nameCopies = std::move(counted_.nameCopies);
    run.counts = counted_;
    counted_.cardCopies = std::move(cardCopies);
    counted_.nameCopies = std::move(nameCopies);
    keptRuns_.push_back(std::move(run));
    // Counting back 2, a third run with lines pushes out the oldest, so two stay.
    if (keptRuns_.size() > latest_) {
        keptRuns_.pop_front();
    }
}

void RecordTally::startCountingRun() {
    keepRunCounted();
    // Only the cards the run holds are set back to 0: a run of one pack clears five, not every
    // card of the catalogue. The copies' vectors stay, so that a run costs no allocation of them.
    for (std::size_t card = 0; counted_.resultLines != 0 && card < counted_.cardCopies.size();
         ++card) {
        if (counted_.cardCopies[card] != 0) {
            counted_.cardCopies[card] = 0;
            counted_.nameCopies[vocabulary_.cards()[card].nameId] = 0;
        }
    }
    // Counts{} would leave these vectors empty, and the next result line would index past their
    // end.
    std::vector<std::uint64_t> cardCopies = std::move(counted_.cardCopies);
    std::vector<std::uint64_t> nameCopies = std::move(counted_.nameCopies);
    counted_ = Counts{};
    counted_.cardCopies = std::move(cardCopies);
    counted_.nameCopies = std::move(nameCopies);
}

void RecordTally::onRecordEnd() {
    // Too few runs with lines: selectedRun_ stays 0, which selectedRunFound reports as not there.
    if (latest_ == 0 || latest_ > runsWithLines_) {
        return;
    }
    if (latest_ == 1 && run_.number != kBeforeFirstRun && counted_.resultLines != 0) {
        // The run counted last is the latest with lines.
        selectedRun_ = run_.number;
        return;
    }
    keepRunCounted();
    // Counting back 2 where runs 3, 5 and 6 have lines, 5 and 6 are kept, and index 2 - 2 = 0
    // gives run 5.
    KeptRun& kept = keptRuns_[keptRuns_.size() - latest_];
    selectedRun_ = kept.counts.run.number;
    std::vector<std::uint64_t> cardCopies = std::move(counted_.cardCopies);
    std::vector<std::uint64_t> nameCopies = std::move(counted_.nameCopies);
    std::fill(cardCopies.begin(), cardCopies.end(), 0);
    std::fill(nameCopies.begin(), nameCopies.end(), 0);
    counted_ = std::move(kept.counts);
    counted_.cardCopies = std::move(cardCopies);
    counted_.nameCopies = std::move(nameCopies);
    for (const auto& [card, copies] : kept.cardCopies) {
        counted_.cardCopies[card] = copies;
        // Added up, not set, because cards of several packs can share one name.
        counted_.nameCopies[vocabulary_.cards()[card].nameId] += copies;
    }
    keptRuns_.clear();
}

void RecordTally::countForm(LineForm form) {
    counted_.utf8Lines += form == LineForm::Utf8 ? 1 : 0;
    counted_.utf16Lines += form == LineForm::Utf16 ? 1 : 0;
}

// Does not mark the run as ended: the marker may belong to the run before, which onRunEnd is told.
void RecordTally::onEndMarker(const EndMarkerRead& marker) {
    if (marker.run == kBeforeFirstRun) {
        ++linesBeforeFirstRun_;
    }
    if (counts()) {
        countForm(marker.form);
    }
}

void RecordTally::onUnknownLine(const UnknownLineRead& unknown) {
    if (unknown.run == kBeforeFirstRun) {
        ++linesBeforeFirstRun_;
    }
    if (!counts()) {
        return;
    }
    // The count goes on when the list is full: 7 unknown lines give a count of 7 and 5 kept.
    ++counted_.unknownLineCount;
    if (counted_.unknownLines.size() < kUnknownLinesKept) {
        counted_.unknownLines.push_back(
            {unknown.line.number, std::string(unknown.line.text), unknown.line.cut});
    }
}

void RecordTally::onRunEnd(const RunEnd& end) {
    // Comes before counted_.run is overwritten below, as that may still be the summary of the run
    // before.
    if (end.endsRunBefore) {
        countEndOfRunBefore();
    }
    // The held run goes into the facts before the current one, which keeps them in run order.
    if (runIsOpen_) {
        openRun_.ended = end.endsRunBefore;
        runIsOpen_ = false;
        keepRunFact(openRun_);
    }
    run_.ended = end.endMarkerRead;
    runsWithLines_ += run_.resultLines != 0 ? 1 : 0;
    if (counts()) {
        counted_.run = run_;
        counted_.runsEnded += end.endMarkerRead ? 1 : 0;
    }
    if (!keepsRunFacts_) {
        return;
    }
    if (end.endedOpen) {
        openRun_ = run_;
        runIsOpen_ = true;
    } else {
        keepRunFact(run_);
    }
}

void RecordTally::keepRunFact(const RunSummary& run) {
    // Has no number beside it, so its place alone tells the run; withLines may skip runs, and its
    // summaries carry their number.
    runFacts_.ended.push_back(run.ended);
    if (run.resultLines != 0) {
        runFacts_.withLines.push_back(run);
    }
}

void RecordTally::countEndOfRunBefore() {
    const std::uint64_t before = run_.number - 1;
    Counts* counts = nullptr;
    if (latest_ != 0) {
        // A run without lines was not kept. If run 5 holds the end marker of such a run 4, the
        // last kept is an earlier run and must not be marked.
        if (!keptRuns_.empty() && keptRuns_.back().counts.run.number == before) {
            counts = &keptRuns_.back().counts;
        }
    } else if (filter_.takes(before)) {
        counts = &counted_;
    }
    if (counts == nullptr) {
        return;
    }
    ++counts->runsEnded;
    if (counts->run.number == before) {
        counts->run.ended = true;
    }
}

// A view into counted_, not a copy; it relies on a slot's cards standing side by side in the
// vocabulary.
std::span<const std::uint64_t> RecordTally::slotCopies(std::size_t pack, std::size_t slot) const {
    return std::span<const std::uint64_t>(counted_.cardCopies)
        .subspan(vocabulary_.firstCardOfSlot(pack, slot), vocabulary_.slotCards(pack, slot).size());
}

std::uint64_t RecordTally::drawsOfSlot(std::size_t pack, std::size_t slot) const {
    const std::span<const std::uint64_t> copies = slotCopies(pack, slot);
    // The start value sets the type of the sum: a plain 0 would add up in int.
    return std::accumulate(copies.begin(), copies.end(), std::uint64_t{0});
}

std::size_t RecordTally::kindsOwned(std::size_t pack) const {
    const std::span<const std::size_t> kinds = vocabulary_.kindsOfPack(pack);
    // A kind is an index into cards(), and its nameId leads to the copies from every pack.
    return static_cast<std::size_t>(std::ranges::count_if(
        kinds, [&](std::size_t kind) { return ownsName(vocabulary_.cards()[kind].nameId); }));
}

}  // namespace karunemo::tally

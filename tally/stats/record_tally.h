// The statistics room (tally/stats/) turns the record room's events into numbers: the counts,
// the runs, the odds of completing a pack and its completion curve (both stepped by one chain),
// the player's own curve, chi-square, each slot's fairness and the range of a card's copies. It
// writes no text: what an output shows, it hands over as plain figures (the *_figures.h headers).
//
// What a record says, counted from the pack reader's events: the runs, the copies of every card,
// and the lines that the program does not write; for the whole record or for one run of it.
// Numbers only: the report's room writes them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tally/record/event_sinks.h"
#include "tally/record/line_splitter.h"
#include "tally/record/pack_reader.h"
#include "tally/record/record_vocabulary.h"
#include "tally/stats/record_figures.h"
#include "tally/stats/record_runs.h"
#include "tally/stats/run_figures.h"

namespace karunemo::tally {

// A consumer of the pack reader's events.
class RecordTally {
  public:
    static constexpr std::size_t kUnknownLinesKept = 5;

    // `vocabulary` must outlive this object. Counts the run that `run` names alone, or the whole
    // record when there is none; the runs are told apart either way. A run counted back from the
    // latest counts only runs with result lines, and is known only at the record's end: until then
    // the last such runs are each counted apart, as many as it counts back.
    explicit RecordTally(const RecordVocabulary& vocabulary,
                         std::optional<RunChoice> run = std::nullopt);
    // Counts the runs numbered in `chosenRuns` (ascending) and nothing else.
    RecordTally(const RecordVocabulary& vocabulary, std::vector<std::uint64_t> chosenRuns);

    // Keeps every run's facts as runFacts() gives them. Each run is kept as soon as it is known
    // whether it ended: a run that ended open once the next run has ended too, since its end
    // marker may stand there; the last one at the record's end.
    void keepRunFacts() { keepsRunFacts_ = true; }
    const RunFacts& runFacts() const { return runFacts_; }
    // The facts kept, taken out: a long record's are too many to copy.
    RunFacts takeRunFacts() { return std::move(runFacts_); }

    // The pack reader's events.
    void onResultLine(const ResultLineRead& read) {
        ++run_.resultLines;
        if (read.run == kBeforeFirstRun) {
            ++linesBeforeFirstRun_;
        }
        if (!counts()) {
            return;
        }
        if (read.form != LineForm::Cp932) {
            countForm(read.form);
        }
        ++counted_.resultLines;
        ++counted_.nameCopies[read.nameId];
        ++counted_.cardCopies[read.card];
    }
    void onPackRead(const PackRead& read);
    void onRunStart(const RunStart& start);
    void onEndMarker(const EndMarkerRead& marker);
    void onUnknownLine(const UnknownLineRead& unknown);
    void onRunEnd(const RunEnd& end);
    // After the last event, when the whole record was read: settles a run counted back from the
    // latest. tallyRecord calls it.
    void onRecordEnd();

    // The run counted, or nothing for the whole record or chosen runs; a number past the
    // record's runs, or 0, when the run asked for is not there.
    std::optional<std::uint64_t> selectedRun() const { return selectedRun_; }
    bool selectedRunFound() const {
        return !selectedRun_ || (*selectedRun_ != 0 && *selectedRun_ <= runsInRecord());
    }
    // Whether it counts the whole record: neither one run nor chosen runs.
    bool countsWholeRecord() const { return !selectedRun_ && filter_.takesEveryRun(); }
    // The runs with at least one result line: those a run counted back from the latest is
    // counted among.
    std::uint64_t runsWithLines() const { return runsWithLines_; }
    // The selected run's line in --runs, once it was found.
    const RunSummary& selectedRunSummary() const { return counted_.run; }
    // The line of the selected run's start marker, or 0.
    std::uint64_t selectedRunStartLine() const { return counted_.run.startLine; }
    // Every run of the record, selected or not.
    std::uint64_t runsInRecord() const { return run_.number; }
    // Lines, other than empty ones, that stand before the first start marker: no run has them.
    std::uint64_t linesBeforeFirstRun() const { return linesBeforeFirstRun_; }
    // The lines counted that the record holds in UTF-8, and in UTF-16.
    std::uint64_t utf8Lines() const { return counted_.utf8Lines; }
    std::uint64_t utf16Lines() const { return counted_.utf16Lines; }

    const RecordVocabulary& vocabulary() const { return vocabulary_; }
    std::uint64_t runsStarted() const { return counted_.runsStarted; }
    // The runs counted that ended, each once however many end markers it has.
    std::uint64_t runsEnded() const { return counted_.runsEnded; }
    std::uint64_t resultLines() const { return counted_.resultLines; }
    std::uint64_t packsCounted() const { return counted_.packs; }
    std::uint64_t unknownLineCount() const { return counted_.unknownLineCount; }
    // The first kUnknownLinesKept of them.
    const std::vector<UnknownLine>& unknownLines() const { return counted_.unknownLines; }

    // The copies credited to card `card` for the counts of its slot.
    std::uint64_t copiesOfCard(std::size_t card) const { return counted_.cardCopies[card]; }
    // The copies of the name, whichever pack it came from: what the player owns.
    std::uint64_t copiesOfName(std::size_t nameId) const { return counted_.nameCopies[nameId]; }
    // The copies of each card of one slot, beside vocabulary().slotCards(pack, slot).
    std::span<const std::uint64_t> slotCopies(std::size_t pack, std::size_t slot) const;
    // The draws the record shows for one slot: the copies of all its cards.
    std::uint64_t drawsOfSlot(std::size_t pack, std::size_t slot) const;

    // Owned for the report: the name was drawn, from whichever pack, so a kind of one pack is
    // owned when another pack gave it.
    bool ownsName(std::size_t nameId) const { return counted_.nameCopies[nameId] != 0; }
    // Held in the pool: this card, of this pack and slot, was drawn.
    bool holdsCard(std::size_t card) const { return counted_.cardCopies[card] != 0; }
    // The kinds of pack `pack` whose names are owned.
    std::size_t kindsOwned(std::size_t pack) const;

  private:
    // What the selection counts.
    struct Counts {
        std::vector<std::uint64_t> cardCopies;
        std::vector<std::uint64_t> nameCopies;
        std::uint64_t runsStarted = 0;
        std::uint64_t runsEnded = 0;
        std::uint64_t resultLines = 0;
        std::uint64_t packs = 0;
        std::uint64_t utf8Lines = 0;
        std::uint64_t utf16Lines = 0;
        std::uint64_t unknownLineCount = 0;
        std::vector<UnknownLine> unknownLines;
        // The selected run as --runs shows it.
        RunSummary run;
    };
    // One of the latest runs, kept while a run counted back from the latest is not yet known:
    // its counts with only the cards it holds.
    struct KeptRun {
        Counts counts;
        std::vector<std::pair<std::size_t, std::uint64_t>> cardCopies;
    };

    bool counts() const { return counting_; }
    // Out of the per-line path, which meets it only for a line an editor saved again.
    void countForm(LineForm form);
    // The run before the current one ended among the current run's lines: counted where the
    // selection counts that run.
    void countEndOfRunBefore();
    // Counts from nothing again, keeping the run counted so far when it is one of the latest with
    // result lines.
    void startCountingRun();
    // Keeps the counts of the run that has just ended, when it has result lines.
    void keepRunCounted();
    void keepRunFact(const RunSummary& run);

    const RecordVocabulary& vocabulary_;
    std::optional<std::uint64_t> selectedRun_;
    // The runs whose lines are counted: a run counted back from the latest counts them all, each
    // apart.
    RunFilter filter_;
    // Whether the lines of the run being read are counted.
    bool counting_ = true;
    std::uint64_t runsWithLines_ = 0;
    // For a run counted back from the latest: how far back, from 1; else 0.
    std::uint64_t latest_ = 0;
    std::deque<KeptRun> keptRuns_;
    bool keepsRunFacts_ = false;
    RunFacts runFacts_;
    // A run that ended open, held back from the facts until the next run's end says whether it
    // ended.
    RunSummary openRun_;
    bool runIsOpen_ = false;
    // The run the lines belong to; number 0 before the first start marker.
    RunSummary run_;
    std::uint64_t linesBeforeFirstRun_ = 0;
    Counts counted_;
};

// Counts the record that `pieces` hands over into `tally`, cut into lines, and finishes the tally;
// `others` take the same events in the same reading (record/event_sinks.h). Returns what `pieces`
// returns.
template <typename... Others>
std::string tallyRecord(const RecordPieces& pieces, RecordTally& tally, Others&... others) {
    EventSinks<RecordTally, Others...> sinks(tally, others...);
    std::string failure = readRecordInto(pieces, tally.vocabulary(), sinks);
    if (failure.empty()) {
        tally.onRecordEnd();
    }
    return failure;
}

}  // namespace karunemo::tally

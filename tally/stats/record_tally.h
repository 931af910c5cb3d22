// The statistics room (tally/stats/) turns the record room's events into numbers: the counts,
// the runs, the odds of completing a pack, chi-square and each slot's fairness. It writes no text.
//
// What a record says, counted from the pack reader's events: the runs, the copies of every card,
// and the lines that the program does not write; for the whole record or for one run of it.
// Numbers only: the report's room writes them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tally/record/line_splitter.h"
#include "tally/record/pack_reader.h"
#include "tally/record/record_vocabulary.h"
#include "tally/stats/record_runs.h"

namespace karunemo::tally {

struct UnknownLine {
    std::uint64_t number;
    std::string text;  // as the record holds it, at most LineSplitter::kKeptBytes bytes
    bool cut;          // the line was longer than `text`
};

// A consumer of the pack reader's events.
class RecordTally {
  public:
    static constexpr std::size_t kUnknownLinesKept = 5;

    // `vocabulary` must outlive this object. Counts the run numbered `selectedRun` alone, or the
    // whole record when there is none; the runs are told apart either way.
    explicit RecordTally(const RecordVocabulary& vocabulary,
                         std::optional<std::uint64_t> selectedRun = std::nullopt);

    // `onRun` is called with each run as soon as it has ended, the last one at the record's end.
    void setRunListener(std::function<void(const RunSummary&)> onRun) { onRun_ = std::move(onRun); }

    // The pack reader's events.
    void onResultLine(const ResultLineRead& read) {
        ++run_.resultLines;
        if (read.run == kBeforeFirstRun) {
            ++linesBeforeFirstRun_;
        }
        if (!counts()) {
            return;
        }
        if (read.utf8) {
            ++utf8Lines_;
        }
        ++resultLines_;
        ++nameCopies_[read.nameId];
        ++cardCopies_[read.card];
    }
    void onPackRead(const PackRead& read);
    void onRunStart(const RunStart& start);
    void onEndMarker(const EndMarkerRead& marker);
    void onUnknownLine(const UnknownLineRead& unknown);
    void onRunEnd(const RunEnd& end);

    std::optional<std::uint64_t> selectedRun() const { return selectedRun_; }
    // The line of the selected run's start marker, or 0.
    std::uint64_t selectedRunStartLine() const { return selectedRunStartLine_; }
    // Every run of the record, selected or not.
    std::uint64_t runsInRecord() const { return run_.number; }
    // Lines, other than empty ones, that stand before the first start marker: no run has them.
    std::uint64_t linesBeforeFirstRun() const { return linesBeforeFirstRun_; }
    // The lines counted that the record holds in UTF-8.
    std::uint64_t utf8Lines() const { return utf8Lines_; }

    const RecordVocabulary& vocabulary() const { return vocabulary_; }
    std::uint64_t runsStarted() const { return runsStarted_; }
    std::uint64_t runsEnded() const { return runsEnded_; }
    std::uint64_t resultLines() const { return resultLines_; }
    std::uint64_t unknownLineCount() const { return unknownLineCount_; }
    // The first kUnknownLinesKept of them.
    const std::vector<UnknownLine>& unknownLines() const { return unknownLines_; }

    // The copies credited to card `card` for the counts of its slot.
    std::uint64_t copiesOfCard(std::size_t card) const { return cardCopies_[card]; }
    // The copies of the name, whichever pack it came from: what the player owns.
    std::uint64_t copiesOfName(std::size_t nameId) const { return nameCopies_[nameId]; }
    // The copies of each card of one slot, beside vocabulary().slotCards(pack, slot).
    std::span<const std::uint64_t> slotCopies(std::size_t pack, std::size_t slot) const;
    // The draws the record shows for one slot: the copies of all its cards.
    std::uint64_t drawsOfSlot(std::size_t pack, std::size_t slot) const;

    // Owned for the report: the name was drawn, from whichever pack, so a kind of one pack is
    // owned when another pack gave it.
    bool ownsName(std::size_t nameId) const { return nameCopies_[nameId] != 0; }
    // Held in the pool: this card, of this pack and slot, was drawn.
    bool holdsCard(std::size_t card) const { return cardCopies_[card] != 0; }
    // The kinds of pack `pack` whose names are owned.
    std::size_t kindsOwned(std::size_t pack) const;

  private:
    bool counts() const { return !selectedRun_ || *selectedRun_ == run_.number; }

    const RecordVocabulary& vocabulary_;
    std::optional<std::uint64_t> selectedRun_;
    std::function<void(const RunSummary&)> onRun_;
    // The run the lines belong to; number 0 before the first start marker.
    RunSummary run_;
    std::uint64_t selectedRunStartLine_ = 0;
    std::uint64_t linesBeforeFirstRun_ = 0;
    std::uint64_t utf8Lines_ = 0;
    std::vector<std::uint64_t> cardCopies_;
    std::vector<std::uint64_t> nameCopies_;
    std::uint64_t runsStarted_ = 0;
    std::uint64_t runsEnded_ = 0;
    std::uint64_t resultLines_ = 0;
    std::uint64_t unknownLineCount_ = 0;
    std::vector<UnknownLine> unknownLines_;
};

// Counts the record that `pieces` hands over into `tally`, cut into lines, and finishes the tally.
// Returns what `pieces` returns.
std::string tallyRecord(const RecordPieces& pieces, RecordTally& tally);

}  // namespace karunemo::tally

// What a record says, counted line by line: the runs, the copies of every card, and the lines that
// the program does not write; for the whole record or for one run of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tally/record/line_splitter.h"
#include "tally/record/record_line_decoding.h"
#include "tally/record/record_vocabulary.h"
#include "tally/stats/record_runs.h"

namespace karunemo::tally {

struct UnknownLine {
    std::uint64_t number;
    std::string text;  // as the record holds it, at most LineSplitter::kKeptBytes bytes
    bool cut;          // the line was longer than `text`
};

class RecordTally {
  public:
    static constexpr std::size_t kUnknownLinesKept = 5;

    // `vocabulary` must outlive this object. Counts the run numbered `selectedRun` alone, or the
    // whole record when there is none; the runs are told apart either way.
    explicit RecordTally(const RecordVocabulary& vocabulary,
                         std::optional<std::uint64_t> selectedRun = std::nullopt);

    // `onRun` is called with each run as soon as it has ended, the last one at finish().
    void setRunListener(std::function<void(const RunSummary&)> onRun) { onRun_ = std::move(onRun); }

    void addLine(const Line& line) {
        const DecodedLine decoded =
            line.cut ? DecodedLine{LineKind::Unknown} : decoder_->decode(line.text);
        // Nearly every line is a result line in code page 932 inside a run: here, in full.
        if (decoded.kind == LineKind::Result && !decoded.utf8 && run_.number != 0) {
            addResultLine(decoded.nameId, counts());
            return;
        }
        addOtherLine(line, decoded);
    }
    // After the last line: ends the last run.
    void finish();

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
    // The draws the record shows for one slot: the copies of all its cards.
    std::uint64_t drawsOfSlot(std::size_t pack, std::size_t slot) const;

  private:
    // No pack, no card: for a name that stands in several packs, and before a run's first line.
    static constexpr std::size_t kNoPack = static_cast<std::size_t>(-1);

    void addResultLine(std::size_t nameId, bool counted) {
        const std::size_t sole = soleCard_[nameId];
        const std::size_t card = sole != kNoPack ? sole : creditedCard(nameId);
        const std::size_t pack = packOfCard_[card];
        // A pack writes its five lines in a row: the first of them opens it.
        if (resultLinesInRun_ % packs::kSlotsPerPack == 0) {
            ++run_.packsOpened[pack];
        }
        ++run_.resultLines;
        ++resultLinesInRun_;
        lastPack_ = pack;
        if (counted) {
            ++resultLines_;
            ++nameCopies_[nameId];
            ++cardCopies_[card];
        }
    }
    void addOtherLine(const Line& line, const DecodedLine& decoded);
    // For a name of more than one card; addResultLine takes the sole card of the others itself.
    std::size_t creditedCard(std::size_t nameId) const;
    bool counts() const { return !selectedRun_ || *selectedRun_ == run_.number; }
    void endRun();
    void addUnknownLine(const Line& line);

    const RecordVocabulary& vocabulary_;
    // The catalogue's own, or one made for `vocabulary` and held apart, since its name table points
    // into it and a tally can be moved.
    std::unique_ptr<const RecordLineDecoder> ownDecoder_;
    const RecordLineDecoder* decoder_;
    std::optional<std::uint64_t> selectedRun_;
    std::function<void(const RunSummary&)> onRun_;
    // The run the lines belong to; number 0 before the first start marker.
    RunSummary run_;
    std::uint64_t selectedRunStartLine_ = 0;
    std::uint64_t linesBeforeFirstRun_ = 0;
    std::uint64_t utf8Lines_ = 0;
    // By name id, the one card of a name that stands once in the catalogue, else npos; and by
    // card, its pack: flat, for the line that every result line takes.
    std::vector<std::size_t> soleCard_;
    std::vector<std::size_t> packOfCard_;
    std::vector<std::uint64_t> cardCopies_;
    std::vector<std::uint64_t> nameCopies_;
    std::uint64_t runsStarted_ = 0;
    std::uint64_t runsEnded_ = 0;
    std::uint64_t resultLines_ = 0;
    std::uint64_t unknownLineCount_ = 0;
    std::vector<UnknownLine> unknownLines_;
    // The result lines since the last marker: a pack writes its five slots in order, so this
    // says which slot the next line belongs to.
    std::uint64_t resultLinesInRun_ = 0;
    // The pack of the last result line in this run, or kNoPack.
    std::size_t lastPack_ = kNoPack;
};

// Hands a record to something that takes its bytes piece by piece, in order; returns an empty
// string when the whole record was handed over, otherwise why not.
using RecordPieces = std::function<std::string(const std::function<void(std::string_view)>&)>;

// Counts the record that `pieces` hands over into `tally`, cut into lines, and finishes the tally.
// Returns what `pieces` returns.
std::string tallyRecord(const RecordPieces& pieces, RecordTally& tally);

}  // namespace karunemo::tally

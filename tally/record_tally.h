// What a record says, counted line by line: the runs, the copies of every card, and the lines that
// the program does not write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tally/line_splitter.h"
#include "tally/record_vocabulary.h"

namespace karunemo::tally {

struct UnknownLine {
    std::uint64_t number;
    std::string text;  // as the record holds it, at most LineSplitter::kKeptBytes bytes
    bool cut;          // the line was longer than `text`
};

class RecordTally {
  public:
    static constexpr std::size_t kUnknownLinesKept = 5;

    // `vocabulary` must outlive this object.
    explicit RecordTally(const RecordVocabulary& vocabulary);

    void addLine(const Line& line);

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
    std::size_t creditedCard(std::size_t nameId) const;

    const RecordVocabulary& vocabulary_;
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
    static constexpr std::size_t kNoPack = static_cast<std::size_t>(-1);
    std::size_t lastPack_ = kNoPack;
};

// Reads the record file named `utf8Name` into `tally`. Returns an empty string on success,
// otherwise the reason it could not be read, in ASCII.
std::string tallyRecordFile(std::u8string_view utf8Name, RecordTally& tally);

}  // namespace karunemo::tally

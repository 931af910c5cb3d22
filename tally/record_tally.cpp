#include "tally/record_tally.h"

#include <string_view>

#include "packs/pack_spec.h"
#include "platform/platform.h"

namespace karunemo::tally {

RecordTally::RecordTally(const RecordVocabulary& vocabulary)
    : vocabulary_(vocabulary),
      cardCopies_(vocabulary.cards().size()),
      nameCopies_(vocabulary.nameCount()) {}

void RecordTally::addLine(const Line& line) {
    if (!line.cut) {
        if (line.text.empty()) {
            // The empty line before each marker; it says nothing of its own.
            return;
        }
        if (const auto nameId = vocabulary_.nameIdOf(line.text)) {
            ++resultLines_;
            ++nameCopies_[*nameId];
            const std::size_t card = creditedCard(*nameId);
            ++cardCopies_[card];
            lastPack_ = vocabulary_.cards()[card].pack;
            ++resultLinesInRun_;
            return;
        }
        const bool startsRun = line.text == startMarkerLine();
        if (startsRun || line.text == endMarkerLine()) {
            ++(startsRun ? runsStarted_ : runsEnded_);
            resultLinesInRun_ = 0;
            lastPack_ = kNoPack;
            return;
        }
    }
    ++unknownLineCount_;
    if (unknownLines_.size() < kUnknownLinesKept) {
        unknownLines_.push_back({line.number, std::string(line.text), line.cut});
    }
}

// A name that stands in more than one pack (クリッター is slot 3 of pack 3 and slot 4 of pack 4)
// goes to the one whose slot matches the line's place among its pack's five lines. A record that
// has been edited by hand may have lost that order; then the pack of the line before decides,
// and failing that the first pack in menu order.
std::size_t RecordTally::creditedCard(std::size_t nameId) const {
    const auto cards = vocabulary_.cardsNamed(nameId);
    if (cards.size() == 1) {
        return cards.front();
    }
    const std::size_t place = resultLinesInRun_ % packs::kSlotsPerPack;
    for (std::size_t card : cards) {
        if (vocabulary_.cards()[card].slot == place) {
            return card;
        }
    }
    for (std::size_t card : cards) {
        if (vocabulary_.cards()[card].pack == lastPack_) {
            return card;
        }
    }
    return cards.front();
}

std::uint64_t RecordTally::drawsOfSlot(std::size_t pack, std::size_t slot) const {
    std::uint64_t draws = 0;
    const std::size_t first = vocabulary_.firstCardOfSlot(pack, slot);
    for (std::size_t card = first; card < first + vocabulary_.slotCards(pack, slot).size();
         ++card) {
        draws += cardCopies_[card];
    }
    return draws;
}

std::string tallyRecordFile(std::u8string_view utf8Name, RecordTally& tally) {
    LineSplitter splitter;
    const auto addLine = [&tally](const Line& line) { tally.addLine(line); };
    std::string failure = platform::readFileInPieces(
        utf8Name, [&](std::string_view piece) { splitter.feed(piece, addLine); });
    if (failure.empty()) {
        splitter.finish(addLine);
    }
    return failure;
}

}  // namespace karunemo::tally

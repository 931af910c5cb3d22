#include "tally/stats/record_tally.h"

#include <algorithm>
#include <string_view>

#include "packs/pack_spec.h"

namespace karunemo::tally {

RecordTally::RecordTally(const RecordVocabulary& vocabulary,
                         std::optional<std::uint64_t> selectedRun)
    : vocabulary_(vocabulary),
      ownDecoder_(&vocabulary == &RecordVocabulary::ofCatalogue()
                      ? nullptr
                      : std::make_unique<const RecordLineDecoder>(vocabulary)),
      decoder_(ownDecoder_ ? ownDecoder_.get() : &RecordLineDecoder::ofCatalogue()),
      selectedRun_(selectedRun),
      cardCopies_(vocabulary.cards().size()),
      nameCopies_(vocabulary.nameCount()) {
    run_.packsOpened.assign(vocabulary.packs().size(), 0);
    for (std::size_t nameId = 0; nameId < vocabulary.nameCount(); ++nameId) {
        const auto cards = vocabulary.cardsNamed(nameId);
        soleCard_.push_back(cards.size() == 1 ? cards.front() : kNoPack);
        for (std::size_t card : cards) {
            packOfCard_.resize(std::max(packOfCard_.size(), card + 1));
            packOfCard_[card] = vocabulary.cards()[card].pack;
        }
    }
}

void RecordTally::addOtherLine(const Line& line, const DecodedLine& decoded) {
    if (decoded.kind == LineKind::Empty) {
        // The empty line before each marker; it says nothing of its own.
        return;
    }
    if (decoded.kind == LineKind::StartMarker) {
        endRun();
        run_.number += 1;
        run_.startLine = line.number;
        if (selectedRun_ == run_.number) {
            selectedRunStartLine_ = line.number;
        }
    } else if (run_.number == 0) {
        ++linesBeforeFirstRun_;
    }
    const bool counted = counts();
    if (counted && decoded.utf8) {
        ++utf8Lines_;
    }
    switch (decoded.kind) {
        case LineKind::Result:
            addResultLine(decoded.nameId, counted);
            return;
        case LineKind::StartMarker:
        case LineKind::EndMarker:
            if (decoded.kind == LineKind::EndMarker && run_.number != 0) {
                run_.ended = true;
            }
            if (counted) {
                ++(decoded.kind == LineKind::StartMarker ? runsStarted_ : runsEnded_);
            }
            resultLinesInRun_ = 0;
            lastPack_ = kNoPack;
            return;
        case LineKind::Empty:
        case LineKind::Unknown:
            if (counted) {
                addUnknownLine(line);
            }
            return;
    }
}

void RecordTally::addUnknownLine(const Line& line) {
    ++unknownLineCount_;
    if (unknownLines_.size() < kUnknownLinesKept) {
        unknownLines_.push_back({line.number, std::string(line.text), line.cut});
    }
}

void RecordTally::endRun() {
    if (run_.number != 0 && onRun_) {
        onRun_(run_);
    }
    run_.startLine = 0;
    run_.resultLines = 0;
    run_.ended = false;
    std::fill(run_.packsOpened.begin(), run_.packsOpened.end(), 0);
}

void RecordTally::finish() {
    endRun();
}

// A name that stands in more than one pack (クリッター is slot 3 of pack 3 and slot 4 of pack 4)
// goes to the one whose slot matches the line's place among its pack's five lines. A record that
// has been edited by hand may have lost that order; then the pack of the line before decides,
// and failing that the first pack in menu order.
std::size_t RecordTally::creditedCard(std::size_t nameId) const {
    const auto cards = vocabulary_.cardsNamed(nameId);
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

std::string tallyRecord(const RecordPieces& pieces, RecordTally& tally) {
    LineSplitter splitter;
    const auto addLine = [&tally](const Line& line) { tally.addLine(line); };
    std::string failure = pieces([&](std::string_view piece) { splitter.feed(piece, addLine); });
    if (failure.empty()) {
        splitter.finish(addLine);
        tally.finish();
    }
    return failure;
}

}  // namespace karunemo::tally

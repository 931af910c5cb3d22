#include "tally/stats/record_tally.h"

#include <algorithm>
#include <numeric>

#include "packs/pack_spec.h"

namespace karunemo::tally {

RecordTally::RecordTally(const RecordVocabulary& vocabulary,
                         std::optional<std::uint64_t> selectedRun)
    : vocabulary_(vocabulary),
      selectedRun_(selectedRun),
      cardCopies_(vocabulary.cards().size()),
      nameCopies_(vocabulary.nameCount()) {
    run_.packsOpened.assign(vocabulary.packs().size(), 0);
}

void RecordTally::onPackRead(const PackRead& read) {
    ++run_.packsOpened[read.pack];
}

void RecordTally::onRunStart(const RunStart& start) {
    // Lines before the first run count towards no run.
    run_.resultLines = 0;
    run_.ended = false;
    std::fill(run_.packsOpened.begin(), run_.packsOpened.end(), 0);
    run_.number = start.run;
    run_.startLine = start.line;
    if (selectedRun_ == run_.number) {
        selectedRunStartLine_ = start.line;
    }
    if (counts()) {
        utf8Lines_ += start.utf8 ? 1 : 0;
        ++runsStarted_;
    }
}

void RecordTally::onEndMarker(const EndMarkerRead& marker) {
    if (marker.run == kBeforeFirstRun) {
        ++linesBeforeFirstRun_;
    }
    if (counts()) {
        utf8Lines_ += marker.utf8 ? 1 : 0;
        ++runsEnded_;
    }
}

void RecordTally::onUnknownLine(const UnknownLineRead& unknown) {
    if (unknown.run == kBeforeFirstRun) {
        ++linesBeforeFirstRun_;
    }
    if (!counts()) {
        return;
    }
    ++unknownLineCount_;
    if (unknownLines_.size() < kUnknownLinesKept) {
        unknownLines_.push_back(
            {unknown.line.number, std::string(unknown.line.text), unknown.line.cut});
    }
}

void RecordTally::onRunEnd(const RunEnd& end) {
    run_.ended = end.endMarkerRead;
    if (onRun_) {
        onRun_(run_);
    }
}

std::span<const std::uint64_t> RecordTally::slotCopies(std::size_t pack, std::size_t slot) const {
    return std::span<const std::uint64_t>(cardCopies_)
        .subspan(vocabulary_.firstCardOfSlot(pack, slot), vocabulary_.slotCards(pack, slot).size());
}

std::uint64_t RecordTally::drawsOfSlot(std::size_t pack, std::size_t slot) const {
    const std::span<const std::uint64_t> copies = slotCopies(pack, slot);
    return std::accumulate(copies.begin(), copies.end(), std::uint64_t{0});
}

std::size_t RecordTally::kindsOwned(std::size_t pack) const {
    const std::span<const std::size_t> kinds = vocabulary_.kindsOfPack(pack);
    return static_cast<std::size_t>(std::ranges::count_if(
        kinds, [&](std::size_t kind) { return ownsName(vocabulary_.cards()[kind].nameId); }));
}

std::string tallyRecord(const RecordPieces& pieces, RecordTally& tally) {
    return readRecord(pieces, tally.vocabulary(), tally);
}

}  // namespace karunemo::tally
